// The text tables of the twelve languages: one table loaded at a time, looked up by key or by
// English text. English at every start; only the development buttons (and --lang) change it.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/LocalizationConfig.h"
#include "game/core/LocalizationLanguage.h"
#include "game/core/Singleton.h"

namespace engine {
class Font;
}

namespace game {

struct LocalizationItem {
  std::string key;
  std::string value;
};

// A table file: {"items": [{"key": ..., "value": ...}, ...]}.
struct LocalizationData {
  std::vector<LocalizationItem> items;

  // The items of a parsed table in file order; an entry without string "key" and "value" is
  // skipped with a log line. None (logged) when the document has no "items" list.
  static std::optional<LocalizationData> FromJson(const nlohmann::json& json, std::string_view source);
};

class LocalizationManager : public engine::Component, public Singleton<LocalizationManager> {
 public:
  static inline engine::Event<> onLanguageChanged;
  static constexpr const char* kFileNameFormat = "localization_{0}";
  static constexpr const char* kResourceFolder = "localization/";

  // Editor data, set before creation; without it fonts come from the texts themselves.
  std::shared_ptr<const LocalizationConfig> _localizationConfig;

  void OnCreated() override;

  LocalizationLanguageEnum Language() const { return language_; }
  // The current language's font, set by Debug_ChangeLanguage; none until then.
  std::shared_ptr<engine::Font> Font() const { return font_; }
  // The table asked for last, and the one whose texts are in the map (the English one when the
  // asked-for table was missing or unreadable; "" when even that failed).
  const std::string& localizationFileName() const { return _localizationFileName; }
  const std::string& loadedJsonFileName() const { return _loadedJsonFileName; }
  // The last key GetLocalizedValueByEnglishTextAsKey made.
  const std::string& tempLocalizationKey() const { return _tempLocalizationKey; }

  // The table of the language's short form (English for any value outside 1 to 11).
  void LoadLocalizationText(LocalizationLanguageEnum language);
  // Replaces the map with the table of that name; a missing or unreadable table loads
  // "localization_en" instead. A repeated key keeps its first text, with a warning.
  void LoadLocalizedTexts(const std::string& fileName);

  // The text of the exact (lower-case) key; none when the table lacks it or holds an empty
  // text for it, so a caller keeps its English literal rather than blanking the text.
  std::optional<std::string> GetLocalizedValue(const std::string& key) const;
  // The key's text, or englishText when there is none.
  std::string GetLocalizedValueOr(const std::string& key, const std::string& englishText) const;
  // The text whose key is the normalised English text; the English text itself when the table
  // lacks it or holds an empty text, reported to analytics (naming the caller) unless the text
  // has no letter.
  std::string GetLocalizedValueByEnglishTextAsKey(const std::string& englishText,
                                                  const engine::GameObject* object = nullptr,
                                                  std::source_location caller = std::source_location::current());

  // The font of the current language's configuration row (none, logged, when the row has none);
  // the configuration's default font when no row matches.
  std::shared_ptr<engine::Font> GetLocalizedFont() const;
  // The device language when its configuration row is enabled, otherwise English.
  LocalizationLanguageEnum GetSystemLanguage() const;

  // Sets the language and its font, loads its table and tells the labels. A value outside the
  // enum is taken as English.
  void Debug_ChangeLanguage(LocalizationLanguageEnum language);

  // The same value for 1 to 11, otherwise en.
  static LanguageShortForm GetLocalizationShortForm(LocalizationLanguageEnum language);
  // The table name of a language: "localization_" and its short form.
  static std::string FileNameOf(LocalizationLanguageEnum language);
  // One trailing line break removed, white space trimmed, A-Z lowered.
  static std::string NormaliseKey(std::string_view englishText);
  // "/" and the object's name, preceded by "/" and each parent's name up to the root.
  static std::string GetGameObjectPath(const engine::GameObject* object);
  // Whether any character is a letter of some script (digits, marks, symbols and punctuation are not).
  static bool CheckStringContainsLetter(std::string_view text);
  // The format with every "{0}" replaced by the argument; a format without one as it is.
  static std::string Format(std::string_view format, std::string_view argument);

 private:
  void ApplyStartLanguage();
  void Report(const char* eventName, const std::string& text, const engine::GameObject* object,
              const std::source_location& caller) const;

  LocalizationLanguageEnum language_ = LocalizationLanguageEnum::English;
  std::shared_ptr<engine::Font> font_;
  std::map<std::string, std::string> _localizedTexts;
  std::string _localizationFileName;
  std::string _loadedJsonFileName;
  std::string _tempLocalizationKey;
};

}  // namespace game
