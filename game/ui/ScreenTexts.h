// The texts the screens write: an English literal, or in another language the table's value of a
// key. A key the table lacks never blanks a text; the English literal stays.
#pragma once
#include <string>

namespace game::ScreenTexts {

// No localization manager counts as English.
bool IsEnglish();
// The current table's value of key, or fallback when the table lacks it.
std::string Value(const std::string& key, const std::string& fallback);
// english in English, else Value(key, english).
std::string UnlessEnglish(const std::string& key, const std::string& english);
// english in English, else the table's format of key filled with arg (english when it lacks it).
std::string FormatUnlessEnglish(const std::string& key, const std::string& english, const std::string& arg);

}  // namespace game::ScreenTexts
