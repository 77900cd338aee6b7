/*
 * Turns languages into names and outside text back into languages. Two tables indexed by enum
 * value serve the outward direction, with a range check before each access. Inward, both parsers
 * first bring the text to one spelling through Canonical; one compares it with the short forms,
 * the other splits it into language and country. Text that matches nothing gives nullopt, so the
 * caller picks the fallback.
 */
#include "game/core/LocalizationLanguage.h"

#include <array>
#include <string>

namespace game {

namespace {

// The position is the enum value, so a new language must take the same place here, in kShortForms
// and in both enums. A missing entry still compiles and leaves an empty view at the end.
constexpr std::array<std::string_view, kLanguageCount> kNames = {"English",
                                                                 "Chinese_Traditional",
                                                                 "Chinese_Simplified",
                                                                 "French",
                                                                 "German",
                                                                 "Italian",
                                                                 "Japanese",
                                                                 "Korean",
                                                                 "Portuguese_Brazil",
                                                                 "Russian",
                                                                 "Spanish_Spain",
                                                                 "Turkish"};

constexpr std::array<std::string_view, kLanguageCount> kShortForms = {"en", "zh_TW", "zh_CN", "fr", "de",    "it",
                                                                      "ja", "kr",    "pt_BR", "ru", "es_ES", "tr"};

// Gives "pt-BR" and "PT_br" the one form "pt_br".
std::string Canonical(std::string_view text) {
  std::string out = ToLowerAscii(text);
  for (char& c : out)
    if (c == '-') c = '_';
  return out;
}

}  // namespace

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsKnownLanguage(LocalizationLanguageEnum language) {
  int v = static_cast<int>(language);
  return v >= 0 && v < kLanguageCount;
}

std::string_view LanguageName(LocalizationLanguageEnum language) {
  return IsKnownLanguage(language) ? kNames[static_cast<int>(language)] : std::string_view();
}

std::string_view ShortFormName(LanguageShortForm shortForm) {
  int v = static_cast<int>(shortForm);
  return v >= 0 && v < kLanguageCount ? kShortForms[v] : std::string_view();
}

std::optional<LocalizationLanguageEnum> LanguageFromShortForm(std::string_view text) {
  std::string wanted = Canonical(text);
  // The table entry is canonicalised too: "zh_TW" holds capitals and would otherwise never equal
  // the lowered text.
  for (int i = 0; i < kLanguageCount; ++i)
    if (Canonical(kShortForms[i]) == wanted) return static_cast<LocalizationLanguageEnum>(i);
  return std::nullopt;
}

std::optional<LocalizationLanguageEnum> LanguageFromDeviceName(std::string_view text) {
  using L = LocalizationLanguageEnum;
  std::string name = Canonical(text);
  // Without an underscore split is npos and the code is the whole text. "zh_hant_tw" splits at the
  // first one, leaving the country "hant_tw", which matches no case.
  size_t split = name.find('_');
  std::string code = name.substr(0, split);
  std::string country = split == std::string::npos ? "" : name.substr(split + 1);
  if (code == "en") return L::English;
  if (code == "fr") return L::French;
  if (code == "de") return L::German;
  if (code == "it") return L::Italian;
  if (code == "ja") return L::Japanese;
  if (code == "ko" || code == "kr") return L::Korean;
  if (code == "ru") return L::Russian;
  if (code == "tr") return L::Turkish;
  // From here the country decides: a bare "zh" or "es_MX" gives nullopt, while "fr_CA" has already
  // returned French.
  if (code == "zh" && country == "tw") return L::Chinese_Traditional;
  if (code == "zh" && country == "cn") return L::Chinese_Simplified;
  if (code == "pt" && country == "br") return L::Portuguese_Brazil;
  if (code == "es" && country == "es") return L::Spanish_Spain;
  return std::nullopt;
}

}  // namespace game
