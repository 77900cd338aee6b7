// Where the interface meets the localization components, which come with the localization
// tables. Until they land, these stand-ins record the English label texts and wire the
// development buttons straight to the localization manager.
#pragma once
#include <set>
#include <string>

#include "game/core/LocalizationManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace content::ui {

// A fixed English text that its label translates.
void Translated(engine::Text* text);
// A development button that switches to language.
void LanguageButton(engine::Button* button, game::LocalizationLanguageEnum language);
// The text that names the current language.
void SystemLanguageText(engine::Text* text);

// Every English text marked Translated so far (the keys the tables need, lower-cased).
const std::set<std::string>& TranslatedTexts();

}  // namespace content::ui
