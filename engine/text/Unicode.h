// UTF-8 decoding and the letter test of every script, for the text layout and the translations.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// The code point of utf8 at i, with i moved past it. A malformed sequence (cut short, overlong,
// a surrogate or past U+10FFFF) reads as U+FFFD and moves i by one byte.
char32_t NextCodePoint(std::string_view utf8, size_t& i);
// Malformed sequences decode as U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view utf8);

// Whether the code point is a letter of some script (Unicode's general category L): digits of
// any script, combining marks, punctuation, symbols and emoji are not.
bool IsLetter(char32_t c);
// Whether any character of the UTF-8 text is a letter.
bool ContainsLetter(std::string_view utf8);

}  // namespace engine
