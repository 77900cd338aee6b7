/*
 * Fills three optional texts with the current level number through localized formats. UpdateTexts
 * runs at start and, while the component is enabled, at each language change.
 */
#include "game/core/UI_Controller.h"

#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"

namespace game {

void UI_Controller::OnEnabled() { LocalizationManager::onLanguageChanged.Subscribe(this, &UI_Controller::UpdateTexts); }

void UI_Controller::OnDisabled() {
  LocalizationManager::onLanguageChanged.Unsubscribe(this, &UI_Controller::UpdateTexts);
}

void UI_Controller::UpdateTexts() {
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!manager) return;
  std::string level = std::to_string(_currentLevel);
  // The English format doubles as the lookup key; the number replaces {0} after translation, so
  // "Day {0} complete!" becomes "Day 1 complete!" in English.
  auto write = [&](engine::Ref<engine::Text>& text, const char* englishFormat) {
    if (text)
      text->text =
          LocalizationManager::Format(manager->GetLocalizedValueByEnglishTextAsKey(englishFormat, gameObject()), level);
  };
  write(Level, "Level {0}");
  write(DayComplete, "Day {0} complete!");
  write(LevelTMP, "Level {0}");
}

}  // namespace game
