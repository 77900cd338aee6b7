// Caps the largest size of its object's auto-sized text in the languages listed, on its first
// frame (long translations need a smaller cap than the English text).
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/LocalizationLanguage.h"

namespace game {

class ResizeLocalizedLabel final : public engine::Component {
 public:
  // Its own list, without English and Turkish; matched to the game's languages by name.
  enum class Language {
    Chinese_Trad = 0,
    Chinese_Simp = 1,
    French = 2,
    German = 3,
    Italian = 4,
    Japanese = 5,
    Korean = 6,
    Portugese = 7,
    Russian = 8,
    Spanish = 9,
  };

  int MaxSize = 0;
  std::vector<Language> resizeList;

  void OnStart() override;

  // The game's language of the same name; none for a value outside the list.
  static std::optional<LocalizationLanguageEnum> ToLocalizationLanguage(Language language);
};

}  // namespace game
