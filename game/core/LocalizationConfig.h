// The localization's configuration asset: one row per language (whether it is offered and the
// font its texts are drawn with), a default font, and the editor's import settings.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/LocalizationLanguage.h"

namespace engine {
class Font;
}

namespace game {

struct LanguageInfo {
  std::string name;
  LocalizationLanguageEnum longLanForm = LocalizationLanguageEnum::English;
  LanguageShortForm shortTextForm = LanguageShortForm::en;
  bool isEnabled = false;
  std::shared_ptr<engine::Font> font;  // none: GetLocalizedFont logs and gives none
};

struct LocalizationFont {
  LocalizationLanguageEnum language = LocalizationLanguageEnum::English;
  std::shared_ptr<engine::Font> font;
};

// Object paths that the editor's label tools leave alone (editor data; nothing reads it in play).
struct IgnoredPathsFromLocalizations {
  std::vector<std::string> listOfIgnoredPathsFromLocalizations;
};

struct LocalizationConfig {
  // One row per language in enum order, named by the enum member, only English enabled, no fonts.
  std::vector<LanguageInfo> arrayOfSupportedLanguages = DefaultLanguages();
  std::string googleSheet_id;   // editor import settings
  std::string googleSheet_gid;  // editor import settings
  LocalizationLanguageEnum editorLanguage = LocalizationLanguageEnum::English;
  std::shared_ptr<engine::Font> defaultFont;  // for a language without a row
  std::shared_ptr<IgnoredPathsFromLocalizations> ignoredPathsFromLocalizations;

  static std::vector<LanguageInfo> DefaultLanguages();
  // The first row of the language, or null.
  const LanguageInfo* Find(LocalizationLanguageEnum language) const;
};

}  // namespace game
