/*
 * Each function adds one localization component to the game object of the text or button it is
 * given and fills in that component's fields.
 */
#include "content/ui/Localized.h"

#include "engine/ui/UI.h"
#include "game/core/Debug_LocaliziationButton.h"
#include "game/core/LocalizedLabel.h"
#include "game/core/SystemLanguageScript.h"

namespace content::ui {

void Translated(engine::Text* text) {
  // The English text itself becomes the key, so it must be set before this call.
  text->gameObject()->AddComponent<game::LocalizedLabelCanvasText>()->labelKey = text->text;
}

void LanguageButton(engine::Button* button, game::LocalizationLanguageEnum language) {
  auto* debug = button->gameObject()->AddComponent<game::Debug_LocaliziationButton>();
  debug->localizationLanguage = language;
  debug->btn = button;
}

void SystemLanguageText(engine::Text* text) {
  text->gameObject()->AddComponent<game::SystemLanguageScript>()->systemLanguage = text;
}

}  // namespace content::ui
