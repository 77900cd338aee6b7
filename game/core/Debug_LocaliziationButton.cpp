/*
 * Makes a click on the button ask the LocalizationManager of that moment for this component's
 * language.
 */
#include "game/core/Debug_LocaliziationButton.h"

#include "engine/ui/Button.h"
#include "game/core/LocalizationManager.h"

namespace game {

void Debug_LocaliziationButton::OnCreated() {
  if (!btn) btn = GetComponent<engine::Button>();
  if (!btn) {
    engine::Log::Error("Debug_LocaliziationButton on " + gameObject()->name + " has no button");
    return;
  }
  // localizationLanguage is read at each click, not when the listener is added.
  btn->onClick.AddListener(this, [this] {
    if (LocalizationManager* manager = LocalizationManager::Instance())
      manager->Debug_ChangeLanguage(localizationLanguage);
  });
}

}  // namespace game
