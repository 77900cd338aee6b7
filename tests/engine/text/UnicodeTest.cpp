#include <gtest/gtest.h>

#include "engine/text/Unicode.h"

namespace engine {
namespace {

TEST(UnicodeTest, MalformedUtf8DecodesAsReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"aé");
  EXPECT_EQ(DecodeUtf8("\xE6\x97\xA5"), U"日");
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x8D\xA8"), U"\U0001F368");
  EXPECT_EQ(DecodeUtf8("x\xC3"), U"x\uFFFD");                              // cut short
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");                      // overlong
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");            // a surrogate
  EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80"), U"\uFFFD\uFFFD\uFFFD\uFFFD");  // past U+10FFFF
  EXPECT_EQ(DecodeUtf8("\xFF!"), U"\uFFFD!");
}

// Letters are Unicode's, wherever a script's letters, marks and digits sit side by side.
TEST(UnicodeTest, LettersAreThoseOfEveryScriptAndNothingElse) {
  struct Case {
    char32_t c;
    bool letter;
  } cases[] = {
      // clang-format off
      // ASCII and Latin-1: a, Z, @, [, 5, ª, ¿, À, ×, ÷
      {U'a', true}, {U'Z', true}, {U'@', false}, {U'[', false}, {U'5', false},
      {0xAA, true}, {0xBF, false}, {0xC0, true}, {0xD7, false}, {0xF7, false},
      // ı, a combining accent, Ж, a Cyrillic combining mark
      {0x131, true}, {0x301, false}, {0x416, true}, {0x483, false},
      // Arabic alef, a vowel mark, an Arabic-Indic 3; Devanagari a, a vowel sign, a 3
      {0x627, true}, {0x64B, false}, {0x663, false}, {0x905, true}, {0x93F, false}, {0x969, false},
      // あ, the kana voicing mark, 、, 一, 가, 힣, full-width ０ and Ａ
      {0x3042, true}, {0x3099, false}, {0x3001, false}, {0x4E00, true}, {0xAC00, true}, {0xD7A3, true},
      {0xFF10, false}, {0xFF21, true},
      // a rare ideograph, an emoji, the replacement character, the last code point
      {0x20000, true}, {0x1F368, false}, {0xFFFD, false}, {0x10FFFF, false},
      // clang-format on
  };
  for (const Case& c : cases) EXPECT_EQ(IsLetter(c.c), c.letter) << std::hex << static_cast<unsigned>(c.c);
}

}  // namespace
}  // namespace engine
