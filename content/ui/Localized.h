// The localization components the interface's texts carry.
#pragma once
#include "game/core/LocalizationLanguage.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace content::ui {

// A fixed English text that its label translates, now and at every language change.
void Translated(engine::Text* text);
// A development button that switches to language.
void LanguageButton(engine::Button* button, game::LocalizationLanguageEnum language);
// The text that names the current language.
void SystemLanguageText(engine::Text* text);

}  // namespace content::ui
