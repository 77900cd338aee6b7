// Every record of each kind's main choice met in a whole level, and each revenge level with its
// goal picked and avoided: played by the built-in player through the finger alone from the
// counter to the next customer. Records a long run meets only rarely are met here every time.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RealGame.h"
#include "RegularStore.h"
#include "ServedDessert.h"
#include "app/autoplay/GameState.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamDipManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/catalogues/SnowConeSyrupManager.h"
#include "game/catalogues/WaffleIngredientManager.h"
#include "game/catalogues/WaffleMoldManager.h"
#include "game/catalogues/WaffleSpreadManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"

namespace autoplay::testing {
namespace {

using game::LevelType;

struct RecordRow {
  std::string id;
  std::function<void()> store;
  std::optional<LevelType> kind;   // chosen on the kind menu; a revenge level brings its own
  std::vector<std::string> picks;  // asked for by name; the seed chooses the rest
  unsigned seed = 7;
  int stars = 3;
  // A revenge row: the road's note on the goal ("goal Poop", "not the goal Poop").
  std::string goalNote = {};
};

void PrintTo(const RecordRow& row, std::ostream* os) { *os << row.id; }

// Every catalogue of the kinds without a gesture opening, unlocked: whatever a row asks for is
// on the strip, behind no day lock.
void UnlockKindCatalogues() {
  UnlockEvery<game::MoldProperties>("Mold_");
  UnlockEvery<game::PopsicleIngredientProperties>("Popsicle Ingredient_");
  UnlockEvery<game::PopsicleLiquidProperties>("Popsicle Syrup_");
  UnlockEvery<game::PopsicleToppingProperties>("Popsicle Topping_");
  UnlockEvery<game::IceCreamConeProperties>("Ice Cream Cone_");
  UnlockEvery<game::IceCreamLiquidProperties>("Ice Cream Liquid_");
  UnlockEvery<game::IceCreamFillingProperties>("Ice Cream Filling_");
  UnlockEvery<game::IceCreamDipProperties>("Ice Cream Dip_");
  UnlockEvery<game::SnowConeSyrupProperties>("Snow Cone Syrup_");
  UnlockEvery<game::WaffleIngredientProperties>("Waffle Ingredient_");
  UnlockEvery<game::WaffleMoldProperties>("Waffle Mold_");
  UnlockEvery<game::WaffleSpreadProperties>("Waffle Spread_");
}

// A player past the first levels (toppings open with the second level's unlock), the kind
// unlocked and every record of every catalogue with it; the cone's dip stays locked, to keep rows
// short.
std::function<void()> KindStore(const char* unlockKey) {
  return [unlockKey] {
    RegularStore()();
    UnlockKindCatalogues();
    engine::Prefs::SetInt(unlockKey, 1);
    engine::Prefs::SetInt("dipUnlocked", 0);
    game::PlayerData::TOPPINGSUNLOCKED.Set(1);
  };
}

// The third day's third level is a revenge level: which one is the set's `index`-th, of the
// ordinary set or of the narrative one. Its goal is still locked (`goalKey` 0), as it is the first
// time a player meets it: it costs a video.
std::function<void()> RevengeStore(int index, bool narrative, std::string goalKey) {
  return [index, narrative, goalKey] {
    RegularStore(9)();
    UnlockKindCatalogues();
    engine::Prefs::SetInt(goalKey, 0);
    game::PlayerData::TOPPINGSUNLOCKED.Set(1);
    engine::Prefs::SetInt("NDay", 2);
    engine::Prefs::SetInt("NDayCount", 2);
    engine::Prefs::SetInt("NLevel", 2);
    game::LevelManager::REVENGECOUNTSET.Set(1);
    game::LevelManager::REVENGELEVELCOUNT.Set(index);
    game::PlayerData::ONGOINGNARRATIVE.Set(narrative ? 1 : 0);
  };
}

// A test name from a record's name: "Mouse Ears" gives "MouseEars".
std::string IdOf(const std::string& prefix, const std::string& name) {
  std::string out = prefix;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
  return out;
}

// One row per record of a catalogue file: `make` builds it from the record's name and its place.
template <class Make>
void EachRecord(std::vector<RecordRow>& rows, const char* file, const char* records, Make make) {
  std::ifstream in(std::string(DESSERT_DATA_DIR) + "/catalogues/" + file);
  nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded() || !data.contains(records) || data[records].empty()) {
    // Fails the suite's instantiation visibly rather than leaving the kind without rows.
    rows.push_back({std::string("Unreadable_") + IdOf("", file), nullptr});
    return;
  }
  unsigned place = 0;
  for (const auto& record : data[records]) rows.push_back(make(record.value("name", ""), place++));
}

// Each record of the kinds' main choice, the rest of the level by a seed of its own.
std::vector<RecordRow> MainChoiceRows() {
  std::vector<RecordRow> rows;
  EachRecord(rows, "popsicle_molds.json", "moldProperties", [](const std::string& name, unsigned i) {
    return RecordRow{IdOf("PopsicleMold", name), KindStore("PopsicleUnlocked"), LevelType::Popsicle, {name}, 20 + i};
  });
  EachRecord(rows, "ice_cream_cones.json", "coneProperties", [](const std::string& name, unsigned i) {
    return RecordRow{IdOf("Cone", name), KindStore("ConeUnlocked"), LevelType::IceCreamCone, {name}, 40 + i};
  });
  EachRecord(rows, "waffle_molds.json", "moldProperties", [](const std::string& name, unsigned i) {
    return RecordRow{IdOf("WaffleMold", name), KindStore("WaffleUnlocked"), LevelType::Waffle, {name}, 60 + i};
  });
  EachRecord(rows, "snow_cone_syrups.json", "properties", [](const std::string& name, unsigned i) {
    return RecordRow{IdOf("SnowConeSyrup", name), KindStore("SnowConeUnlocked"), LevelType::SnowCone, {name}, 80 + i};
  });
  return rows;
}

// Each revenge level of both sets, its goal picked (the customer pleased) and avoided (two stars).
// Seed 7 draws the road's goal, seed 1 its one-in-four avoidance.
std::vector<RecordRow> RevengeRows() {
  struct Level {
    const char* id;
    int index;
    bool narrative;
    const char* goal;
    const char* goalKey;
  };
  // clang-format off
  const Level levels[] = {
      {"RegularPoopIngredient",       0, false, "Poop",       "Ingredient_Poop"},
      {"PopsicleHotSauce",            1, false, "Hot Sauce",  "Popsicle Syrup_Hot Sauce"},
      {"ConePoopFilling",             2, false, "Poop",       "Ice Cream Filling_Poop"},
      {"RegularHotPepperTopping",     3, false, "Hot Pepper", "Topping_Hot Pepper"},
      {"NarrativeConeFire",           1, true,  "Fire",       "Ice Cream Filling_Fire"},
      {"NarrativePopsicleDisgusting", 2, true,  "Disgusting", "Popsicle Syrup_Disgusting"},
      {"NarrativeRegularHotPepper",   3, true,  "Hot Pepper", "Ingredient_Hot Pepper"},
  };
  // clang-format on
  std::vector<RecordRow> rows;
  for (const Level& l : levels)
    for (const bool picked : {true, false}) {
      RecordRow row{std::string("Revenge") + l.id + (picked ? "GoalPicked" : "GoalAvoided"),
                    RevengeStore(l.index, l.narrative, l.goalKey)};
      row.seed = picked ? 7 : 1;
      row.stars = picked ? 3 : 2;
      row.goalNote = (picked ? "goal " : "not the goal ") + std::string(l.goal);
      rows.push_back(std::move(row));
    }
  return rows;
}

// A revenge topping shaken on an ordinary waffle leaves it its three stars: only a revenge
// customer minds what is on top.
std::vector<RecordRow> OtherRows() {
  return {{"WaffleWithARevengeTopping", KindStore("WaffleUnlocked"), LevelType::Waffle, {"Ants"}, 7, 3}};
}

// The steps a level of the kind closes, in order, the cone's dip locked: each road the kind may
// take. The snow cone reports none.
std::vector<std::vector<std::string>> StepsOf(LevelType kind) {
  switch (kind) {
    case LevelType::Regular: {
      const std::vector<std::string> start = {"regular_ingredient", "regular_pour", "regular_smash", "regular_spread"};
      std::vector<std::string> roll = start, cut = start;
      roll.insert(roll.end(), {"regular_roll", "regular_topping"});
      cut.insert(cut.end(), {"regular_cut", "regular_scrape", "regular_topping"});
      return {roll, cut};
    }
    case LevelType::Popsicle: return {{"popsicle_mold", "popsicle_ingredient", "popsicle_pour", "popsicle_topping"}};
    // Only the plain cone's mold is rolled.
    case LevelType::IceCreamCone:
      return {{"cone_pour", "cone_roll", "cone_cream", "cone_topping"}, {"cone_pour", "cone_cream", "cone_topping"}};
    case LevelType::Waffle:
      return {{"waffle_ingredient", "waffle_mix", "waffle_pour", "waffle_spread", "waffle_cream", "waffle_topping"}};
    default: return {{}};
  }
}

// The analytics steps closed so far, in order.
std::vector<std::string> ClosedSteps() {
  std::vector<std::string> out;
  for (const auto& e : engine::services::Analytics::Events())
    if (e.name == "miniLevelCompleted") out.push_back(e.params.value("miniMissionName", ""));
  return out;
}

class RecordRowTest : public WholeLevelGame, public ::testing::WithParamInterface<RecordRow> {};

TEST_P(RecordRowTest, PlaysTheLevelFromTheCounterToTheNextCustomer) {
  const RecordRow& row = GetParam();
  ASSERT_TRUE(row.store) << "the catalogue behind " << row.id << " could not be read";
  engine::LogCapture log;
  RunOptions options;
  options.levels = 1;
  options.road.kind = row.kind;
  options.picks = row.picks;
  ASSERT_TRUE(PlayRow(row.id, options, row.store, row.seed));
  ASSERT_TRUE(run->succeeded()) << run->failure();
  ASSERT_EQ(run->levels().size(), 1u);
  const LevelReport& level = run->levels()[0];
  SCOPED_TRACE(level.Line());
  if (row.kind) {
    EXPECT_EQ(level.kind, *row.kind);
  }
  // What the row asked for is what was picked.
  for (const std::string& pick : row.picks)
    EXPECT_NE(std::find(level.picks.begin(), level.picks.end(), pick), level.picks.end()) << pick << " not picked";
  if (!row.goalNote.empty()) {
    EXPECT_TRUE(level.revenge);
    EXPECT_NE(std::find(level.road.begin(), level.road.end(), row.goalNote), level.road.end());
    const std::string goal = row.goalNote.substr(row.goalNote.rfind("goal ") + 5);
    const bool picked = std::find(level.picks.begin(), level.picks.end(), goal) != level.picks.end();
    EXPECT_EQ(picked, row.stars == 3) << "the goal " << goal;
  }
  EXPECT_EQ(level.stars, row.stars);
  EXPECT_GT(level.coins, 0);
  EXPECT_EQ(GameState::LevelCount(), level.count + 1);
  EXPECT_EQ(log.Errors(), 0);
  const std::vector<std::vector<std::string>> steps = StepsOf(level.kind);
  EXPECT_NE(std::find(steps.begin(), steps.end(), ClosedSteps()), steps.end())
      << "steps closed: " << ::testing::PrintToString(ClosedSteps());
}

auto RowName = [](const ::testing::TestParamInfo<RecordRow>& info) { return info.param.id; };
INSTANTIATE_TEST_SUITE_P(MainChoice, RecordRowTest, ::testing::ValuesIn(MainChoiceRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Revenge, RecordRowTest, ::testing::ValuesIn(RevengeRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Other, RecordRowTest, ::testing::ValuesIn(OtherRows()), RowName);

}  // namespace
}  // namespace autoplay::testing
