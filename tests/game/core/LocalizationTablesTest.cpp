// The game's twelve text tables: the same keys in every language, each text really translated,
// formats keeping their placeholder, and every character drawable with the language's font.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "engine/core/Assets.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"
#include "engine/ui/Font.h"
#include "game/core/LocalizationManager.h"

namespace game::testing {
namespace {

using L = LocalizationLanguageEnum;

// The keys are kept as a list besides the map, so that two tables can be compared in file order
// and a repeated key still shows up twice.
struct Table {
  std::vector<std::string> keys;  // in file order
  std::map<std::string, std::string> values;
};

// Each failed step records a test failure and returns what has been read so far, at first an empty
// table. The caller goes on with that, so one broken file doesn't hide the results of the other
// languages.
Table ReadTable(L language) {
  Table table;
  std::string name = LocalizationManager::FileNameOf(language);
  auto text = engine::DataPaths::ReadTextResource(LocalizationManager::kResourceFolder + name);
  EXPECT_TRUE(text) << name;
  if (!text) return table;
  auto json = engine::ParseJson(*text, 64, name);
  EXPECT_TRUE(json) << name;
  if (!json) return table;
  // Capturing starts just before the entries are read, so the error count covers what FromJson
  // logs about them.
  engine::LogCapture log;
  auto data = LocalizationData::FromJson(*json, name);
  EXPECT_TRUE(data) << name;
  EXPECT_EQ(log.Errors(), 0) << name << ": every entry has a string key and value";
  if (!data) return table;
  for (auto& item : data->items) {
    EXPECT_TRUE(table.values.emplace(item.key, item.value).second) << name << ": key repeated: " << item.key;
    table.keys.push_back(item.key);
  }
  return table;
}

// Decodes UTF-8 and expects well-formed text. For É, bytes C3 89, the lead byte gives n = 2 and
// the mask 0xFF >> 3 = 0x1F leaves 3; then (3 << 6) | 9 is U+00C9. A sequence cut off at the end
// of the text stops at the last byte instead of reading past it.
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Both ends of a range count as inside. One matching character is enough, and an empty text has
// none.
bool HasAny(const std::string& text, std::initializer_list<std::pair<char32_t, char32_t>> ranges) {
  for (char32_t c : CodePoints(text))
    for (auto [lo, hi] : ranges)
      if (c >= lo && c <= hi) return true;
  return false;
}

// The search resumes 3 bytes on, the length of the placeholder, so "{0} x {0}" counts 2. Other
// numbers such as {1} are not counted.
int Placeholders(const std::string& text) {
  int n = 0;
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + 3)) ++n;
  return n;
}

// Keys the screen controller asks for by name; every other key is an English text lower-cased.
const std::set<std::string> kNamedKeys = {
    "general_days",      "unlock_day",   "available",        "internet_connection", "sound",       "vibration",
    "settings_on",       "settings_off", "get_coin",         "a_dessert",           "sweet_tooth", "something_tasty",
    "dessert_for_my_ex", "my_boss",      "dessert_for_them", "surprise_me",         "levelnum"};
// Texts that stay as they are in every language.
const std::set<std::string> kSameEverywhere = {"vip"};
// Words a language writes like English.
const std::set<std::pair<L, std::string>> kSameWord = {
    {L::German, "vibration"}, {L::Italian, "waffle"}, {L::Portuguese_Brazil, "waffle"}, {L::Turkish, "waffle"}};

class LocalizationTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::DataPaths::SetGameDataDir(DESSERT_DATA_DIR); }
};

// The key lists are compared as vectors, so a table with the same keys in another order fails too.
// The loop starts at 1 because English is the table the others are measured against.
TEST_F(LocalizationTablesTest, EveryTableHoldsExactlyTheEnglishKeys) {
  Table english = ReadTable(L::English);
  ASSERT_FALSE(english.keys.empty());
  for (const std::string& key : kNamedKeys) EXPECT_TRUE(english.values.count(key)) << key;
  for (const std::string& key : english.keys) {
    // Lookup by English text normalises the text first, so a key with a capital letter or outer
    // blanks could not be reached that way.
    EXPECT_EQ(LocalizationManager::NormaliseKey(key), key) << "a lookup by English text never finds " << key;
    if (!kNamedKeys.count(key)) {
      EXPECT_EQ(LocalizationManager::NormaliseKey(english.values[key]), key) << "the English text of " << key;
    }
  }
  for (int i = 1; i < kLanguageCount; ++i) {
    Table table = ReadTable(static_cast<L>(i));
    EXPECT_EQ(table.keys, english.keys) << LanguageName(static_cast<L>(i));
  }
}

// A key that English lacks gets an empty source here, because operator[] adds it. Such a key
// passes the comparison with English and is left to the key test above to catch.
TEST_F(LocalizationTablesTest, EveryTextIsTranslatedAndKeepsItsPlaceholder) {
  Table english = ReadTable(L::English);
  for (int i = 1; i < kLanguageCount; ++i) {
    auto language = static_cast<L>(i);
    Table table = ReadTable(language);
    for (const auto& [key, value] : table.values) {
      SCOPED_TRACE(std::string(LanguageName(language)) + " " + key);
      const std::string& source = english.values[key];
      EXPECT_FALSE(value.empty());
      EXPECT_EQ(Placeholders(value), Placeholders(source));
      if (kSameEverywhere.count(key)) {
        EXPECT_EQ(value, source);
        continue;
      }
      // The exemption covers this comparison alone; the script check below still runs for the
      // entry.
      if (!kSameWord.count({language, key})) {
        EXPECT_NE(value, source) << "left in English";
      }
      // Differing from English doesn't prove the right language, so languages with their own
      // script must show at least one character of it. Chinese shares one ideograph range between
      // both forms, and Japanese may use kana or ideographs, so this can't tell those languages
      // apart.
      switch (language) {
        case L::Chinese_Traditional:
        case L::Chinese_Simplified: EXPECT_TRUE(HasAny(value, {{0x4E00, 0x9FFF}})) << value; break;
        case L::Japanese: EXPECT_TRUE(HasAny(value, {{0x3040, 0x30FF}, {0x4E00, 0x9FFF}})) << value; break;
        case L::Korean: EXPECT_TRUE(HasAny(value, {{0xAC00, 0xD7A3}})) << value; break;
        case L::Russian: EXPECT_TRUE(HasAny(value, {{0x0400, 0x04FF}})) << value; break;
        default: break;
      }
    }
  }
}

TEST_F(LocalizationTablesTest, EveryCharacterIsDrawnByItsLanguagesOwnFace) {
  auto config = engine::Assets<LocalizationConfig>::Find("Localization/LocalizationConfig");
  ASSERT_TRUE(config);
  ASSERT_EQ(config->arrayOfSupportedLanguages.size(), static_cast<size_t>(kLanguageCount));
  bool nanum = std::ifstream(engine::Fonts::kNanumGothic).good();
  for (const LanguageInfo& row : config->arrayOfSupportedLanguages) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.isEnabled);
    ASSERT_TRUE(row.font);
    // The row's enabled flag and font have been checked by now; the skip leaves out just the
    // glyphs.
    if (row.longLanForm == L::Korean && !nanum) continue;  // the Korean font is not installed here
    // The loop binds to a member of the returned Table, which keeps the whole temporary alive
    // until the loop ends.
    for (const auto& [key, value] : ReadTable(row.longLanForm).values)
      for (char32_t c : CodePoints(value)) {
        if (c == ' ') continue;
        engine::GlyphRef glyph = row.font->FindGlyph(c);
        // Glyph index 0 is the font's missing-glyph box, so finding a face isn't enough.
        EXPECT_TRUE(glyph && glyph.index != 0) << key << ": U+" << std::hex << static_cast<unsigned>(c);
        // The language's own letters from a fallback face would look out of place in the word
        // (ASCII may come from the Latin face).
        if (c >= 0x80) {
          EXPECT_EQ(glyph.face, row.font->MetricsFace()) << key << ": U+" << std::hex << static_cast<unsigned>(c);
        }
      }
  }
}

}  // namespace
}  // namespace game::testing
