/*
 * Gathers the distinct wordings of labels passed in for translation, and makes buttons switch the
 * language.
 */
#include "content/ui/LabelHooks.h"

#include "engine/ui/UI.h"

namespace content::ui {
namespace {
std::set<std::string>& Texts() {
  static std::set<std::string> texts;
  return texts;
}
}  // namespace

void Translated(engine::Text* text) {
  // Records the wording held now; later changes to the label are not followed.
  if (text) Texts().insert(text->text);
}

void LanguageButton(engine::Button* button, game::LocalizationLanguageEnum language) {
  button->onClick.AddListener(button, [language] {
    // Looked up at each press; without a manager the press does nothing.
    if (game::LocalizationManager* l = game::LocalizationManager::Instance()) l->Debug_ChangeLanguage(language);
  });
}

void SystemLanguageText(engine::Text* text) {
  if (text) text->text = "English";
}

const std::set<std::string>& TranslatedTexts() { return Texts(); }

}  // namespace content::ui
