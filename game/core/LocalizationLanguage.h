// The game's twelve languages, by enum and by the short form that names their text tables
// ("localization_zh_TW"), and how a language name from outside (the device, --lang) maps to one.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class LocalizationLanguageEnum {
  English = 0,
  Chinese_Traditional = 1,
  Chinese_Simplified = 2,
  French = 3,
  German = 4,
  Italian = 5,
  Japanese = 6,
  Korean = 7,
  Portuguese_Brazil = 8,
  Russian = 9,
  Spanish_Spain = 10,
  Turkish = 11,
};

// Same values as the languages.
enum class LanguageShortForm { en, zh_TW, zh_CN, fr, de, it, ja, kr, pt_BR, ru, es_ES, tr };

inline constexpr int kLanguageCount = 12;

// A-Z to a-z, every other byte as it is, whatever the process locale: a culture-aware conversion
// turns "I" into a dotless i under a Turkish locale, and keys and language names are ASCII.
std::string ToLowerAscii(std::string_view text);

// Whether the value is one of the twelve languages.
bool IsKnownLanguage(LocalizationLanguageEnum language);
// The member's name ("Chinese_Traditional"); "" for a value outside the enum.
std::string_view LanguageName(LocalizationLanguageEnum language);
// The table-name form ("zh_TW"); "" for a value outside the enum.
std::string_view ShortFormName(LanguageShortForm shortForm);
// The language whose short form is text ("pt_BR"; case and "-" for "_" are forgiven).
std::optional<LocalizationLanguageEnum> LanguageFromShortForm(std::string_view text);
// A device language as "ll" or "ll_CC" / "ll-CC": en, fr, de, it, ja, ko, ru, tr, and zh, pt, es
// with the countries TW or CN, BR and ES. Also "kr", the Korean short form. None for the rest.
std::optional<LocalizationLanguageEnum> LanguageFromDeviceName(std::string_view text);

}  // namespace game
