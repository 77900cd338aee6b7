/*
 * Maps each listed language to the game's own enum and, where one equals the current language,
 * sets the text's size cap to MaxSize. This happens once in OnStart, so a later change of language
 * is not followed here.
 */
#include "game/core/ResizeLocalizedLabel.h"

#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"

namespace game {

std::optional<LocalizationLanguageEnum> ResizeLocalizedLabel::ToLocalizationLanguage(Language language) {
  using L = LocalizationLanguageEnum;
  // Without a default case, compilers that check enum switches can warn about a newly added
  // language.
  switch (language) {
    case Language::Chinese_Trad: return L::Chinese_Traditional;
    case Language::Chinese_Simp: return L::Chinese_Simplified;
    case Language::French: return L::French;
    case Language::German: return L::German;
    case Language::Italian: return L::Italian;
    case Language::Japanese: return L::Japanese;
    case Language::Korean: return L::Korean;
    case Language::Portugese: return L::Portuguese_Brazil;
    case Language::Russian: return L::Russian;
    case Language::Spanish: return L::Spanish_Spain;
  }
  return std::nullopt;
}

void ResizeLocalizedLabel::OnStart() {
  LocalizationManager* manager = LocalizationManager::Instance();
  engine::Text* text = GetComponent<engine::Text>();
  if (!manager || !text) return;
  // An unmapped entry gives nullopt and matches no real language; a language listed twice sets the
  // same size again.
  for (Language language : resizeList)
    if (ToLocalizationLanguage(language) == manager->Language()) text->fontSizeMax = static_cast<float>(MaxSize);
}

}  // namespace game
