/*
 * Checks the designed data that LevelData loads from the game's data directory, and how its
 * parsers treat input they cannot use. The first test reads the real files, the next two mainly
 * pass short JSON texts to the parse functions, and the last boots the whole game on a damaged
 * copy of the data. A LogCapture is created before each load whose errors are counted, because the
 * tests expect bad entries to be both dropped and reported.
 */
#include "game/core/LevelData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "game/core/LevelManager.h"
#include "game/progression/RevengeGoal.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

class LevelDataTest : public GameFixture {};

// Declared for the designers, read by nothing: it must stay a plain record.
static_assert(std::is_aggregate_v<RevengeGoal>);

// Guards the content of the data files rather than code. Editing the days or the revenge lists can
// break it even when every file still parses, since it demands that certain level kinds and marks
// occur and that they do not hide each other.
TEST_F(LevelDataTest, TheDesignedProgressionReachesEveryKindAndSpecialLevel) {
  engine::LogCapture log;
  LevelData::Progression p = LevelData::LoadProgression();
  auto normal = LevelData::LoadRevengeLevels("normal");
  auto narrative = LevelData::LoadRevengeLevels("narrative");
  auto carryOver = LevelData::LoadCarryOver();
  EXPECT_EQ(log.Errors(), 0);

  ASSERT_GE(p.days.size(), 2u);
  EXPECT_GE(p.days[0].levels.size(), 2u) << "day 0 needs a second level";
  EXPECT_FALSE(p.regularLevels.empty());
  EXPECT_FALSE(p.popsicleLevels.empty());
  EXPECT_FALSE(p.iceCreamLevels.empty());
  EXPECT_FALSE(carryOver.empty());

  // Slot n is played at completed-level count n; the forced kinds own counts 2, 4, 6 and 8.
  std::vector<Level> slots;
  // Flattening the days gives each level its completed-level count as index: if day 0 has three
  // levels, the first level of day 1 becomes slot 3.
  for (const Days& d : p.days) slots.insert(slots.end(), d.levels.begin(), d.levels.end());
  int vip = 0, revenge = 0;
  for (size_t n = 0; n < slots.size(); ++n) {
    vip += slots[n].isVIP;
    revenge += slots[n].isRevenge;
    // These counts already force a level kind, so a revenge mark on one of them would compete with
    // it for the same level.
    if (n == 2 || n == 4 || n == 6 || n == 8) {
      EXPECT_FALSE(slots[n].isRevenge) << n;
    }
    // A VIP mark on slot n - 1 puts a VIP level where slot n would come next. The n > 0 test keeps
    // slots[n - 1] in range, as slot 0 has nothing before it.
    if (slots[n].isRevenge && n > 0) {
      EXPECT_FALSE(slots[n - 1].isVIP) << "a VIP level would hide revenge slot " << n;
    }
  }
  EXPECT_GT(vip, 0);
  EXPECT_GE(revenge, 3);
  // The last day is the one that repeats once the designed days run out, so it needs both marks
  // itself; those on earlier days are not met again.
  const Days& last = p.days.back();
  EXPECT_TRUE(std::any_of(last.levels.begin(), last.levels.end(), [](const Level& l) { return l.isVIP; }))
      << "the repeating last day keeps VIP levels coming";
  EXPECT_TRUE(std::any_of(last.levels.begin(), last.levels.end(), [](const Level& l) { return l.isRevenge; }));

  for (const auto* set : {&normal, &narrative}) {
    ASSERT_FALSE(set->empty());
    for (LevelType kind : {LevelType::Regular, LevelType::Popsicle, LevelType::IceCreamCone})
      EXPECT_TRUE(
          std::any_of(set->begin(), set->end(), [&](const RevengeLevel& r) { return r.revengeLevelType == kind; }));
    for (const RevengeLevel& r : *set) {
      EXPECT_NE(r.revengeType, RevengeType::None);
      EXPECT_NE(r.goalType, RevengeGoalType::None);
      EXPECT_FALSE(r.goal.empty());
      EXPECT_FALSE(r.requestDialogue.empty());
    }
  }
  // Only the normal set must offer every one of these scenarios; the narrative set is not held to
  // this.
  for (RevengeLevelScenario s : {RevengeLevelScenario::Regular, RevengeLevelScenario::Boss, RevengeLevelScenario::Nerd})
    EXPECT_TRUE(
        std::any_of(normal.begin(), normal.end(), [&](const RevengeLevel& r) { return r.revengeLevelScenario == s; }));
}

TEST_F(LevelDataTest, UnreadableEntriesAreSkippedWithAnError) {
  engine::LogCapture log;
  // Day a shows that an empty object is a valid level. The other failures drop only their own
  // entry, except that day d goes entirely because its single level is unreadable. The errors add
  // up as three days, one regular level and two absent lists, which makes 6.
  auto p = LevelData::ParseProgression(
      R"({"days": [{"name": "a", "levels": [{}, {"isVIP": true}]},
                   {"name": "b", "levels": "many"},
                   {"name": "c", "levels": []},
                   {"name": "d", "levels": [{"isRevenge": "yes"}]},
                   {"name": "e", "levels": [{"isRevenge": true}]}]})",
      R"({"regularLevels": [{"name": "r", "goalProperties": {"ingredient": 2}}, {"goalProperties": {"liquid": -1}}]})");
  ASSERT_EQ(p.days.size(), 2u);
  EXPECT_EQ(p.days[0].name, "a");
  EXPECT_TRUE(p.days[0].levels[1].isVIP);
  EXPECT_EQ(p.days[1].name, "e");
  ASSERT_EQ(p.regularLevels.size(), 1u);
  EXPECT_EQ(p.regularLevels[0].goalProperties.ingredient, IngredientType::Watermelon);
  EXPECT_TRUE(p.popsicleLevels.empty());
  EXPECT_EQ(log.Errors(), 6) << "b, c, d, the bad regular level and the two missing lists";

  // Enum fields accept a name or a number: "Popsicle" is read by name and 2 becomes HotPepper.
  // Both the unknown name "Sundae" and the level type "None" cost the entry its place.
  auto revenge = LevelData::ParseRevengeLevels(
      R"({"normal": [{"revengeLevelType": "Popsicle", "revengeType": 2, "goalType": "Topping", "goal": "x"},
                     {"revengeLevelType": "Sundae"},
                     {"revengeLevelType": "None"}]})",
      "normal");
  ASSERT_EQ(revenge.size(), 1u);
  EXPECT_EQ(revenge[0].revengeLevelType, LevelType::Popsicle);
  EXPECT_EQ(revenge[0].revengeType, RevengeType::HotPepper);
  EXPECT_EQ(revenge[0].goalType, RevengeGoalType::Topping);

  // An empty DefaultKey and an absent one both drop the entry. The one that stays has no string
  // flag, so isString must come out false.
  auto carry = LevelData::ParseCarryOver(
      R"({"playerDataProperties": [{"DefaultKey": "A", "GPKey": "B"}, {"DefaultKey": "", "GPKey": "C"}, {"GPKey": 3}]})");
  ASSERT_EQ(carry.size(), 1u);
  EXPECT_FALSE(carry[0].isString);
}

TEST_F(LevelDataTest, MalformedOrMissingDaysFallBackToADefaultDay) {
  // In turn: text that is not JSON, an empty list, an object where a list belongs, and a top level
  // that is not an object. Each must still yield one playable day with two levels.
  for (const char* text : {"{not json", R"({"days": []})", R"({"days": {"a": 1}})", R"([1, 2])"}) {
    engine::LogCapture log;
    auto p = LevelData::ParseProgression(text, "{}");
    ASSERT_EQ(p.days.size(), 1u) << text;
    EXPECT_EQ(p.days[0].levels.size(), 2u) << text;
    EXPECT_GE(log.Errors(), 1) << text;
  }
  engine::LogCapture log;
  auto p = LevelData::LoadProgression("progression/missing.json", "progression/missing_lists.json");
  EXPECT_EQ(p.days.size(), 1u);
  EXPECT_GE(log.Count("missing"), 1);
  EXPECT_TRUE(LevelData::LoadRevengeLevels("normal", "progression/missing.json").empty());
}

// 1e400 is valid JSON syntax but exceeds the largest double, about 1.8e308. The parser has to
// report it and carry on, so that one such number does not stop the game from starting.
TEST_F(LevelDataTest, ANumberBeyondADoubleInAnyDataFileIsLoggedAndTheGameRuns) {
  namespace fs = std::filesystem;
  // Each file with the name its reader gives it in errors.
  struct File {
    std::string_view path, source;
  };
  for (File f :
       {File{LevelData::kDays, LevelData::kDays}, File{LevelData::kLevelLists, LevelData::kLevelLists},
        File{LevelData::kRevengeLevels, LevelData::kRevengeLevels}, File{LevelData::kCarryOver, LevelData::kCarryOver},
        File{"localization/localization_en.json", "localization_en"}}) {
    std::string_view file = f.path;
    // mkdtemp replaces the X characters in place, so the string must be writable, and dir may be
    // built from it only after the call.
    std::string tmpl = "/tmp/dessert-data-XXXXXX";
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    const fs::path dir = tmpl;
    // The whole directory is copied so that the other files stay intact and any failure points to
    // the one file changed below.
    fs::copy(DESSERT_DATA_DIR, dir, fs::copy_options::recursive);
    const fs::path target = dir / file;
    std::stringstream text;
    text << std::ifstream(target).rdbuf();
    std::string json = text.str();
    // Inserted right after the first brace, the member turns {"days": ...} into {"extra": 1e400,
    // "days": ...}. The trailing comma relies on the object having at least one member already.
    json.insert(json.find('{') + 1, "\"extra\": 1e400, ");
    // The temporary stream closes at the end of this statement, so the full text is on disk before
    // the game reads it.
    std::ofstream(target, std::ios::trunc) << json;
    engine::DataPaths::SetGameDataDir(dir);

    engine::LogCapture log;
    ASSERT_TRUE(BootToLevel()) << file;
    eng->Step();
    // The revenge file is read once per set.
    EXPECT_GE(log.Count(std::string(f.source) + ": number out of range at line"), 1) << file;
    EXPECT_TRUE(LevelManager::Instance()->initComplete) << file;
    EXPECT_EQ(UIController::Instance()->daysText->text, "DAY 1") << file;
    // Stored preferences survive Restart, so they are deleted separately to give the next file a
    // fresh player. The data directory is pointed back before the copy is removed.
    Restart();
    engine::Prefs::DeleteAll();
    engine::DataPaths::SetGameDataDir(DESSERT_DATA_DIR);
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace game::testing
