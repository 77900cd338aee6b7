// Regular levels of the ingredients opened by one gesture, the scoop level and the revenge levels,
// played whole by the built-in player through the finger: each level is recorded, pays its coins
// and logs no error, with the stars, the mission and the steps its row expects.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RealGame.h"
#include "RegularStore.h"
#include "ServedDessert.h"
#include "app/autoplay/GameState.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/CuttingManager.h"
#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/LiquidManager.h"
#include "game/catalogues/ScoopManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/progression/DailyUnlockManager.h"

namespace autoplay::testing {
namespace {

using game::LevelType;

// A player `count` levels in, whose next level is a regular one, with every ingredient, liquid,
// cut, topping and flavour unlocked and the day's unlock already seen.
std::function<void()> Store(int count) {
  return [count] {
    game::LevelManager::LEVELCOUNT.Set(count);
    game::LevelManager::LEVELDATASET.Set(1);
    game::DailyUnlockManager::DAILYITEMINDEX.Set(1000);  // far past the last daily item
    game::PlayerData::TOPPINGSUNLOCKED.Set(1);
    UnlockEvery<game::IngredientProperties>("Ingredient_");
    UnlockEvery<game::LiquidProperties>("Liquid_");
    UnlockEvery<game::CutTypeProperties>("");
    UnlockEvery<game::ToppingProperties>("Topping_");
    UnlockEvery<game::ScoopProperties>("Scoop_");
  };
}

// The third day's third level, a revenge level, whose customer asks for the entry of the revenge
// list given (0: the poop as the ingredient; 3: the hot pepper as a topping).
std::function<void()> RevengeStore(int entry) {
  return [entry] {
    Store(9)();
    game::LevelManager::CURRENTDAY.Set(2);
    game::LevelManager::DAYCOUNT.Set(2);
    game::LevelManager::CURRENTLEVEL.Set(2);
    game::LevelManager::REVENGELEVELCOUNT.Set(entry);
  };
}

struct Row {
  const char* id;
  std::function<void()> store;
  std::vector<std::string> picks;  // asked for by name; the seed chooses the rest
  int stars = 3;
  const char* mission = "regular";  // the type of the level's "missionComplete"
  unsigned seed = 7;                // the player's choices and the game's random numbers
};

// clang-format off
const Row kRows[] = {
    {"CandyButtonsStar",  Store(3), {"Candy Buttons", "Milk", "Star Cut", "Gems"}},
    {"PizzaRoll",         Store(3), {"Pizza", "Orange", "Roll Cut", "Sprinkles"}},
    {"DonutFlower",       Store(3), {"Donut", "Bubblegum", "Flower Cut", "Nuts"}},
    {"CakeHeart",         Store(3), {"Cake", "Strawberry Milk", "Heart Cut", "Strawberries"}},
    {"CandyButtonsPoop",  Store(3), {"Candy Buttons", "Grape", "Poop Cut", "Pretzels"}},
    {"PizzaDiamond",      Store(3), {"Pizza", "Milk", "Diamond Cut", "Petals"}},
    {"DonutFidgetPop",    Store(3), {"Donut", "Blueberry", "Fidget Pop Cut", "Marshmallows"}},
    // The forced scoop level: the upgrade shop opens by itself on the way, and a flavour is picked.
    {"ScoopLevel",        Store(6), {"Chocolate", "Milk", "Grid Cut", "Gems"}, 3, "scoop"},
    {"HotDogGrid",        Store(3), {"Hot Dog", "Mango", "Grid Cut", "Cherries"}},
    // A revenge ingredient picked on an ordinary level: the customer is not pleased.
    {"PoopOnAnOrdinaryLevel", Store(3), {"Poop", "Milk", "Grid Cut", "Gems"}, 2},
    {"PoopRevenge",       RevengeStore(0), {"Poop", "Chocolate Milk", "Poop Cut", "Wafer Sticks"}, 3, "revenge"},
    // The peppers dropped on the board: with these seeds a shard of a broken pepper throws its
    // neighbour off the board or across it out of the blades' reach, or the last whole pepper
    // lies between the blades where only the farther one can reach.
    {"HotPepperKnockedOff", RevengeStore(3), {"Hot Pepper", "Rainbow", "Roll Cut", "Hot Pepper"}, 3, "revenge", 4},
    {"HotPepperKnockedAcross", RevengeStore(3), {"Hot Pepper", "Rainbow", "Roll Cut", "Hot Pepper"}, 3, "revenge",
     61},
    {"HotPepperBetweenTheBlades", RevengeStore(3), {"Hot Pepper", "Rainbow", "Roll Cut", "Hot Pepper"}, 3, "revenge",
     42},
    // A hit pepper is held where it is; with these seeds one is held standing on its end, up
    // inside the blade's box even between blows, where no blow counts until the blade leaves it.
    {"HotPepperHeldUpInTheBlade", RevengeStore(3), {"Hot Pepper", "Rainbow", "Flower Cut", "Hot Pepper"}, 3, "revenge",
     359},
    {"HotPepperHeldUpInTheBladeTwice", RevengeStore(3), {"Hot Pepper", "Rainbow", "Flower Cut", "Hot Pepper"}, 3,
     "revenge", 458},
};
// clang-format on

std::vector<std::string> Missions() {
  std::vector<std::string> out;
  for (const auto& e : engine::services::Analytics::Events())
    if (e.name == "missionComplete") out.push_back(e.params.value("missionType", ""));
  return out;
}

int ClosedSteps(const std::string& name) {
  int n = 0;
  for (const auto& e : engine::services::Analytics::Events())
    n += e.name == "miniLevelCompleted" && e.params.value("miniMissionName", "") == name;
  return n;
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.id; }

class OpeningRowTest : public WholeLevelGame, public ::testing::WithParamInterface<Row> {};

TEST_P(OpeningRowTest, PlaysTheLevelFromThePickToTheNextCustomer) {
  const Row& row = GetParam();
  engine::LogCapture log;
  RunOptions options;
  options.levels = 1;
  options.road.kind = LevelType::Regular;
  options.picks = row.picks;
  int countBefore = 0, coinsBefore = 0;
  ASSERT_TRUE(PlayRow(row.id, options, row.store, row.seed, [&] {
    countBefore = GameState::LevelCount();
    coinsBefore = GameState::Coins();
  }));
  ASSERT_TRUE(run->succeeded()) << run->failure();
  ASSERT_EQ(run->levels().size(), 1u);
  const LevelReport& level = run->levels()[0];
  SCOPED_TRACE(level.Line());
  EXPECT_EQ(level.stars, row.stars);
  EXPECT_GT(level.coins, 0);
  EXPECT_GT(GameState::Coins(), coinsBefore);
  EXPECT_EQ(GameState::LevelCount(), countBefore + 1);
  ASSERT_FALSE(level.picks.empty());
  EXPECT_EQ(level.picks[0], row.picks[0]);
  EXPECT_EQ(Missions(), std::vector<std::string>{row.mission});
  EXPECT_EQ(ClosedSteps("regular_ingredient"), 1);
  EXPECT_EQ(log.Errors(), 0);
}

auto RowName = [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.id); };
INSTANTIATE_TEST_SUITE_P(Rows, OpeningRowTest, ::testing::ValuesIn(kRows), RowName);

}  // namespace
}  // namespace autoplay::testing
