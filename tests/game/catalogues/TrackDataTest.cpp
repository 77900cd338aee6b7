// The track files as they are read: what a damaged entry or grant becomes, and that each failure
// is one error line naming the file, the entry and the field.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/store/DataPaths.h"
#include "game/progression/UnlockTrackData.h"

namespace game::testing {
namespace {

using Grants = std::vector<std::pair<int, int>>;  // type and id of each grant

// A few records by kind and name, each with its own icon.
std::optional<UnlockTrackData::Target> Records(ItemType kind, const std::string& name) {
  // The key is the kind together with the name, so "Cookie" is found as an Ingredient but not as a
  // Topping. Milk's id 0 is a real record; only nullopt means there is none.
  static const std::map<std::pair<ItemType, std::string>, int> ids = {
      {{ItemType::Ingredient, "Cookie"}, 4}, {{ItemType::Topping, "Nails"}, 13}, {{ItemType::LiquidUnlock, "Milk"}, 0}};
  // Static, so a record gives the same sprite on each call. The picture tests rely on this: they
  // compare an entry's itemImage with the icon of a later Records call by pointer.
  static std::map<std::pair<ItemType, std::string>, Icon> icons;
  auto it = ids.find({kind, name});
  if (it == ids.end()) return std::nullopt;
  // The first request for a record inserts an empty icon here, which the next line fills; later
  // requests find it filled.
  Icon& icon = icons[it->first];
  if (!icon) icon = std::make_shared<engine::Sprite>();
  return UnlockTrackData::Target{it->second, icon};
}

// Works for any entry with an unlockItem list, so the level track and the premium tracks share it.
template <class Entry>
Grants GrantsOf(const Entry& e) {
  Grants out;
  // The type becomes a plain int so that a case can write its grants as number pairs: the
  // Ingredient "Cookie" is {0, 4}.
  for (const UnlockItem& g : e.unlockItem) out.push_back({static_cast<int>(g.unlockType), g.unlockID});
  return out;
}

// One damaged track and what must come out of it. The size of grants is also the expected number
// of entries, and levels needs the same length, because the test reads both by entry index.
struct Case {
  const char* label;
  const char* json;
  std::vector<Grants> grants;            // per entry
  std::vector<int> levels = {};          // per entry, level track only
  std::vector<std::string> errors = {};  // each in exactly one error line
};

// Checks both ways: each text is found once, and the total leaves no room for an error that no
// text names. Two texts matching the same line would make the total differ, so write one text for
// each expected line.
void ExpectErrors(const engine::LogCapture& log, const std::vector<std::string>& errors) {
  for (const std::string& e : errors) EXPECT_EQ(log.Count(e), 1) << e;
  EXPECT_EQ(log.Errors(), static_cast<int>(errors.size()));
}

class TrackDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataPaths::SetGameDataDir(DESSERT_DATA_DIR);
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
  }
  // The print level is set through a static call and outlives the test, so it is put back for
  // whatever runs next in the same process.
  void TearDown() override { engine::Log::SetPrintLevel(engine::LogLevel::Info); }
};

// Damage stays local: a bad grant goes, the good ones beside it keep their order, and something
// that is no entry at all still takes a place, so the indices in the error lines match the file.
// Only a missing list or broken JSON gives no entries.
TEST_F(TrackDataTest, BadGrantsAreDroppedAndTheirEntriesKept) {
  // The rising levels, traced: the first four entries are reached at their stored level, the fifth
  // one level earlier. Stored 2, 2 becomes 2, 3. The fifth stores 7, reached at 6, which the
  // fourth already has, so it becomes 8, reached at 7. The text "9" and the -4 are no usable
  // numbers and take the next ones, 9 and 10, while 20 is late enough to stay. The plain 5 in
  // another case gets level 1, as nothing comes before it.
  const Case cases[] = {
      {"an unknown type",
       R"({"unlockProperties": [{"levelToUnlock": 2, "itemImage": "Tracks/Toppings",
           "unlockItem": [{"unlockType": "ToppingsGameplay"}, {"unlockType": "Sprinkles"}]}]})",
       {{{3, 0}}},
       {2},
       {"track.json: unlockProperties[0].unlockItem[1].unlockType \"Sprinkles\" is not one of its names"}},
      {"items by name only",
       R"({"unlockProperties": [{"levelToUnlock": 2, "unlockItem": [{"unlockType": "Ingredient", "item": "Cake"},
           {"unlockType": "Ingredient", "unlockID": 3}, {"unlockType": "Ingredient", "item": 4},
           {"unlockType": "Ingredient", "item": "Cookie"}, {"unlockType": "Topping", "item": "Cookie"}]}]})",
       {{{0, 4}}},
       {2},
       {"unlockProperties[0].unlockItem[0].item 'Cake' is not a record of catalogues/ingredients.json",
        "unlockProperties[0].unlockItem[1].item is missing", "unlockProperties[0].unlockItem[2].item is not a record",
        "unlockProperties[0].unlockItem[4].item 'Cookie' is not a record of catalogues/toppings.json"}},
      {"tool groups",
       R"({"unlockProperties": [{"levelToUnlock": 2, "itemImage": "Tracks/Hands", "unlockItem": [
           {"unlockType": "Upgrades", "unlockID": 7}, {"unlockType": "Upgrades", "unlockID": 2},
           {"unlockType": "Upgrades"}, {"unlockType": "Liquid", "item": "Milk"}, "Upgrades"]}]})",
       {{{4, 2}, {1, 0}}},
       {2},
       {"unlockItem[0].unlockID is not a tool group", "unlockItem[2].unlockID is not a tool group",
        "unlockItem[4] is not a grant"}},
      {"entries that are not entries keep their place",
       R"({"unlockProperties": [5, {"levelToUnlock": 3, "itemImage": "Tracks/Cups", "unlockItem": {"unlockType": "Topping"}},
           {"levelToUnlock": 4, "itemImage": "Tracks/Cups", "unlockItem": [{"unlockType": "WaffleGameplay"}]}]})",
       {{}, {}, {{17, 0}}},
       {1, 3, 4},
       {"unlockProperties[0] is not an entry", "unlockProperties[0].levelToUnlock is not a whole number",
        "unlockProperties[1].unlockItem is not a list of grants"}},
      {"levels rise, the later ones after their shift",
       R"({"unlockProperties": [{"levelToUnlock": 2}, {"levelToUnlock": 2}, {"levelToUnlock": 5},
           {"levelToUnlock": 6}, {"levelToUnlock": 7}, {"levelToUnlock": "9"}, {"levelToUnlock": -4},
           {"levelToUnlock": 20}]})",
       {{}, {}, {}, {}, {}, {}, {}, {}},
       {2, 3, 5, 6, 8, 9, 10, 20},
       {"unlockProperties[1].levelToUnlock 2 is reached at level 2, not after the entry before it (level 2); "
        "it becomes 3",
        "unlockProperties[4].levelToUnlock 7 is reached at level 6, not after the entry before it (level 6); "
        "it becomes 8",
        "unlockProperties[5].levelToUnlock is not a whole number", "unlockProperties[6].levelToUnlock is not a whole",
        "unlockProperties[0] names no picture", "unlockProperties[1] names no picture",
        "unlockProperties[2] names no picture", "unlockProperties[3] names no picture",
        "unlockProperties[4] names no picture", "unlockProperties[5] names no picture",
        "unlockProperties[6] names no picture", "unlockProperties[7] names no picture"}},
      {"names and pictures",
       R"({"unlockProperties": [{"name": 3, "itemName": ["x"], "levelToUnlock": 1, "itemImage": "Tracks/Nothing"}]})",
       {{}},
       {1},
       {"unlockProperties[0].name is not a text", "unlockProperties[0].itemName is not a text",
        "unlockProperties[0].itemImage: no picture at 'Tracks/Nothing'"}},
      {"no list", R"({"entries": []})", {}, {}, {"track.json: no list 'unlockProperties'"}},
      {"not JSON", R"({"unlockProperties": [)", {}, {}, {"track.json"}},
  };
  for (const Case& c : cases) {
    // All cases run in one test, so a failure needs the label to tell which case it belongs to.
    SCOPED_TRACE(c.label);
    // A fresh capture for each case, since ExpectErrors compares the total and must not see the
    // errors of the case before.
    engine::LogCapture log;
    // The text is parsed directly and no file is opened; "track.json" only serves as the name that
    // the error lines begin with.
    auto entries = UnlockTrackData::ParseLevelTrack(c.json, "track.json", Records);
    // ASSERT rather than EXPECT, because the loop below would read past the end of grants and
    // levels if there were too many entries.
    ASSERT_EQ(entries.size(), c.grants.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(GrantsOf(entries[i]), c.grants[i]) << i;
      EXPECT_EQ(entries[i].levelToUnlock, c.levels[i]) << i;
      // Holds for damaged entries too: the one that is just a 5 and the one naming
      // 'Tracks/Nothing' still have a picture, so a caller never meets a null one here.
      EXPECT_TRUE(entries[i].itemImage) << i;
    }
    ExpectErrors(log, c.errors);
  }
}

TEST_F(TrackDataTest, AnEntrysPictureIsItsOwnElseItsFirstItemsIcon) {
  engine::LogCapture log;
  auto entries = UnlockTrackData::ParseLevelTrack(
      R"({"unlockProperties": [
          {"name": "Cookie", "itemName": "Cookie", "levelToUnlock": 2,
           "unlockItem": [{"unlockType": "ToppingsGameplay"}, {"unlockType": "Ingredient", "item": "Cookie"},
                          {"unlockType": "Topping", "item": "Nails"}]},
          {"levelToUnlock": 3, "itemImage": "Tracks/Waffle", "unlockItem": [{"unlockType": "Topping", "item": "Nails"}]}]})",
      "track.json", Records);
  ASSERT_EQ(entries.size(), 2u);
  // The first grant, ToppingsGameplay, has no record and so no icon. It is passed over, and Cookie
  // wins over Nails because it is listed earlier.
  EXPECT_EQ(entries[0].itemImage, Records(ItemType::Ingredient, "Cookie")->icon);
  EXPECT_EQ(entries[0].name, "Cookie");
  EXPECT_EQ(entries[0].itemName, "Cookie");
  // The entry also grants Nails, whose icon must not replace the picture the entry names itself.
  EXPECT_EQ(entries[1].itemImage, engine::Assets<engine::Sprite>::Find("Tracks/Waffle"));
  // Guards the line above: if the lookup gave the fallback picture, both sides would be equal
  // without the named picture having been found.
  EXPECT_NE(entries[1].itemImage, engine::Assets<engine::Sprite>::Fallback());
  EXPECT_EQ(log.Errors(), 0);
}

// The same grants that are valid on the level track, gameplay types and tool groups, are errors
// here and are dropped one by one.
TEST_F(TrackDataTest, OnlyItemGrantsCountOnThePremiumTracks) {
  engine::LogCapture log;
  auto entries = UnlockTrackData::ParsePremiumTrack(
      R"({"unlockProperties": [
          {"name": "Gross", "levelName": "gross", "unlockItem": [{"unlockType": "ToppingsGameplay"},
            {"unlockType": "Topping", "item": "Nails"}, {"unlockType": "Upgrades", "unlockID": 1}]},
          {"name": "Nothing", "levelName": 7, "unlockItem": [{"unlockType": "PopsicleGameplay"}]}]})",
      "vip.json", Records);
  ASSERT_EQ(entries.size(), 2u);
  // Type 11 is Topping and 13 is the id of "Nails"; the grants before and after it are gone.
  EXPECT_EQ(GrantsOf(entries[0]), (Grants{{11, 13}}));
  EXPECT_EQ(entries[0].levelName, "gross");
  EXPECT_EQ(entries[0].itemImage, Records(ItemType::Topping, "Nails")->icon);
  EXPECT_TRUE(entries[1].unlockItem.empty()) << "kept, and owned from the start";
  // The second entry loses its only grant and so has no icon to borrow, which is why it also
  // reports a missing picture. The first borrows the icon of Nails and reports none.
  ExpectErrors(log, {"vip.json: unlockProperties[0].unlockItem[0].unlockType ToppingsGameplay grants no item",
                     "vip.json: unlockProperties[0].unlockItem[2].unlockType Upgrades grants no item",
                     "vip.json: unlockProperties[1].levelName is not a text",
                     "vip.json: unlockProperties[1].unlockItem[0].unlockType PopsicleGameplay grants no item",
                     "vip.json: unlockProperties[1] names no picture"});
}

TEST_F(TrackDataTest, AMissingTrackFileIsAnEmptyTrack) {
  engine::LogCapture log;
  EXPECT_TRUE(UnlockTrackData::LoadLevelTrack("progression/no_such_track.json", Records).empty());
  EXPECT_TRUE(UnlockTrackData::LoadPremiumTrack("progression/no_such_track.json", Records).empty());
  // One capture spans both loads, so this is one error for each missing file.
  EXPECT_EQ(log.Errors(), 2);
}

}  // namespace
}  // namespace game::testing
