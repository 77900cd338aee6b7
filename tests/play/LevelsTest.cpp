// Whole levels of the real game played by the built-in player from the counter to the next
// customer, through the finger alone, and a saved run replayed without the player.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RealGame.h"
#include "RegularStore.h"
#include "ServedDessert.h"
#include "app/autoplay/GameState.h"
#include "app/autoplay/PlaySave.h"
#include "engine/input/Input.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/store/Random.h"
#include "game/core/InputManager.h"
#include "game/ui/UIController.h"

namespace autoplay::testing {
namespace {

using game::LevelType;

// A row plays `levels` levels on a store that `store` fills before the first frame (nothing: a
// new player's), choosing `kind` wherever the kind menu offers a choice and, in the item panels,
// the `picks` it names (the seed chooses the rest). It ends with the error line `failure`, or,
// without one, with every level played: each recorded (the count one up), three stars, coins
// paid, and nothing logged as an error; a row that names its `steps` also finds the level's
// steps closed in that order and the level's completion sent for its kind. Each row is a test of
// its own, named by its id: with DESSERT_PLAY_SAVE=D, `--gtest_filter='Rows/*/FirstLevel'` keeps
// that row's start store and pointer script in D for a replay.
struct LevelRow {
  const char* id;
  const char* name;
  std::function<void()> store;
  int levels = 1;
  std::optional<LevelType> kind;
  const char* failure = nullptr;
  std::vector<std::string> picks = {};
  std::vector<std::string> steps = {};
  unsigned seed = 7;  // the player's own choices, its picks among them where none are asked for
  // With the window's advertisement cards in place of instant ads: the interstitials whose card
  // must have come up (and been answered) on the way, often under a finger still held.
  std::vector<std::string> cards = {};
  int fps = 60;  // of the simulated clock
};

// A player past the first levels with the kind and its items unlocked, and the cone's dip and the
// toppings stage locked or not.
std::function<void()> KindStore(const char* unlockKey, bool dip, bool toppings) {
  return [unlockKey, dip, toppings] {
    engine::Prefs::SetInt("NlevelCount", 3);
    engine::Prefs::SetInt("LevelDataSet", 1);
    engine::Prefs::SetInt("DailyItemIndex", 1000);
    engine::Prefs::SetInt(unlockKey, 1);
    engine::Prefs::SetInt("dipUnlocked", dip ? 1 : 0);
    engine::Prefs::SetInt("NToppingsUnlocked", toppings ? 1 : 0);
    UnlockEvery<game::IceCreamConeProperties>("Ice Cream Cone_");
    UnlockEvery<game::IceCreamLiquidProperties>("Ice Cream Liquid_");
    UnlockEvery<game::IceCreamFillingProperties>("Ice Cream Filling_");
    UnlockEvery<game::ToppingProperties>("Topping_");
  };
}

// A cone or waffle row: its picks by the seed.
LevelRow Kind(const char* id, const char* name, LevelType kind, std::function<void()> store, unsigned seed) {
  return {id, name, std::move(store), 1, kind, nullptr, {}, {}, seed};
}

// The regular level's steps, by its road: the cutter and its scraping, or the roll; toppings.
std::vector<std::string> RegularSteps(bool roll, bool toppings = true) {
  std::vector<std::string> steps = {"regular_ingredient", "regular_pour", "regular_smash", "regular_spread"};
  if (roll)
    steps.push_back("regular_roll");
  else
    steps.insert(steps.end(), {"regular_cut", "regular_scrape"});
  if (toppings) steps.push_back("regular_topping");
  return steps;
}

// The analytics steps closed so far, in order.
std::vector<std::string> ClosedSteps() {
  std::vector<std::string> out;
  for (const auto& e : engine::services::Analytics::Events())
    if (e.name == "miniLevelCompleted") out.push_back(e.params.value("miniMissionName", ""));
  return out;
}

// A regular row: the picks in panel order (a fourth is the topping; three: no topping stage),
// by the cutter or the roll.
LevelRow Regular(const char* id, const char* name, std::vector<std::string> picks, bool roll,
                 std::function<void()> store = RegularStore()) {
  const bool toppings = picks.size() > 3;
  return {id, name, std::move(store), 1, LevelType::Regular, nullptr, std::move(picks), RegularSteps(roll, toppings)};
}

// A store whose first run is still to come: it brings the count of 2 on to 3, where the kind menu
// offers a choice, and unlocks the catalogues' first items. Every daily reward is taken; then the
// keys given.
std::function<void()> AtCountThree(std::vector<std::pair<const char*, int>> keys) {
  return [keys] {
    engine::Prefs::SetInt("NlevelCount", 2);
    engine::Prefs::SetInt("DailyItemIndex", 1000);
    for (const auto& [key, value] : keys) engine::Prefs::SetInt(key, value);
  };
}

// A row with the window's cards.
LevelRow WithCards(LevelRow row, std::vector<std::string> cards) {
  row.cards = std::move(cards);
  return row;
}

// A level kind gets its rows here as its strategy learns to play it. The regular rows take each
// ingredient and each cut (those without a cutter of their own cut with the grid) once at least,
// and the level without toppings and with Done in place of the topping bar.
const LevelRow kLevelRows[] = {
    Regular("RegularJellyRoll", "jelly in milk, rolled", {"Jelly", "Milk", "Roll Cut", "Sprinkles"}, true),
    Regular("RegularWatermelonStar", "watermelon in mango, star cutter", {"Watermelon", "Mango", "Star Cut", "Gems"},
            false),
    Regular("RegularBananaPoop", "banana in chocolate milk, poop cutter",
            {"Banana", "Chocolate Milk", "Poop Cut", "Nuts"}, false),
    Regular("RegularCookieGrid", "cookie in milk, grid cutter", {"Cookie", "Milk", "Grid Cut", "Choco Chips"}, false),
    Regular("RegularChipsFlower", "tortilla chips in kiwi juice, flower cutter",
            {"Tortilla Chips", "Kiwi Juice", "Flower Cut", "Cherries"}, false),
    Regular("RegularChocolateFidgetPop", "chocolate in strawberry milk, fidget pop cutter",
            {"Chocolate", "Strawberry Milk", "Fidget Pop Cut", "Marshmallows"}, false),
    Regular("RegularCookieDiamond", "cookie in grape, diamond cutter",
            {"Cookie", "Grape", "Diamond Cut", "Wafer Sticks"}, false),
    Regular("RegularBananaHeart", "banana in blueberry, heart cutter", {"Banana", "Blueberry", "Heart Cut", "Petals"},
            false),
    Regular("RegularToppingsLocked", "cookie by the grid a level before toppings unlock: served after the scraping",
            {"Cookie", "Milk", "Grid Cut"}, false, RegularStore(1)),
    Regular("RegularBarDisabled", "chocolate, rolled, Done in place of the topping bar",
            {"Chocolate", "Orange", "Roll Cut", "Sprinkles"}, true, RegularStore(3, 1)),
    Kind("ConeDipAndToppings", "a cone dipped and topped", LevelType::IceCreamCone,
         KindStore("ConeUnlocked", true, true), 7),
    Kind("ConePlain", "a rolled cone neither dipped nor topped", LevelType::IceCreamCone,
         KindStore("ConeUnlocked", false, false), 8),
    Kind("ConeDipped", "a dipped cone", LevelType::IceCreamCone, KindStore("ConeUnlocked", true, false), 9),
    Kind("ConeTopped", "a topped cone", LevelType::IceCreamCone, KindStore("ConeUnlocked", false, true), 10),
    Kind("WaffleTopped", "a waffle with toppings", LevelType::Waffle, KindStore("WaffleUnlocked", false, true), 7),
    Kind("WafflePlain", "a waffle without toppings", LevelType::Waffle, KindStore("WaffleUnlocked", false, false), 8),
    WithCards({"CardsPopsicleFirst", "a new player's first popsicle, the mold full under the held finger", nullptr, 1,
               LevelType::Popsicle},
              {"post_mold_popsicle", "post_ingredient_popsicle", "post_syrup_pour_popsicle"}),
    WithCards({"CardsPopsicleToppings", "a popsicle with toppings, the shaker done under the held finger",
               AtCountThree({{"PopsicleUnlocked", 1}, {"NToppingsUnlocked", 1}}), 1, LevelType::Popsicle},
              {"post_syrup_pour_popsicle", "post_topping"}),
    WithCards(Kind("CardsConeDipAndToppings", "a cone dipped and topped", LevelType::IceCreamCone,
                   KindStore("ConeUnlocked", true, true), 7),
              {"post_syrup_cone", "post_cream_cone", "post_topping"}),
    WithCards(Kind("CardsWaffleTopped", "a waffle with toppings", LevelType::Waffle,
                   KindStore("WaffleUnlocked", false, true), 7),
              {"post_topping"}),
    WithCards({"CardsSnowCone", "a snow cone", AtCountThree({{"SnowConeUnlocked", 1}}), 1, LevelType::SnowCone},
              {"post_snowcone_scoop", "post_snowcone_blend"}),
    WithCards(Regular("CardsRegularCookieGrid", "cookie in milk, grid cutter",
                      {"Cookie", "Milk", "Grid Cut", "Choco Chips"}, false),
              {"post_syrup_pour_regular", "post_smashing_regular", "post_spreading_regular", "post_topping"}),
};

void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.id; }

class LevelRowTest : public WholeLevelGame, public ::testing::WithParamInterface<LevelRow> {};

TEST_P(LevelRowTest, PlaysItsLevelsFromTheCounterToTheNextCustomer) {
  const LevelRow& row = GetParam();
  SCOPED_TRACE(row.name);
  engine::LogCapture log;
  RunOptions options;
  options.levels = row.levels;
  options.road.kind = row.kind;
  options.picks = row.picks;
  std::function<void()> store = row.store;
  if (!row.cards.empty())
    store = [&row] {
      if (row.store) row.store();
      engine::services::Config cards = engine::services::CurrentConfig();
      cards.ads = engine::services::AdsMode::Window;
      engine::services::Configure(cards);
    };
  fps = row.fps;
  ASSERT_TRUE(PlayRow(row.id, options, store, row.seed));
  if (row.failure) {
    EXPECT_FALSE(run->succeeded());
    EXPECT_EQ(run->failure(), row.failure);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), row.failure);
    return;
  }
  EXPECT_TRUE(run->succeeded()) << run->failure();
  ASSERT_EQ(static_cast<int>(run->levels().size()), row.levels);
  for (const LevelReport& level : run->levels()) {
    SCOPED_TRACE(level.Line());
    EXPECT_EQ(level.stars, 3);
    EXPECT_GT(level.coins, 0);
  }
  // From the count the first level began at (a store's first run may bring it on).
  EXPECT_EQ(GameState::LevelCount(), run->levels().front().count + row.levels);
  EXPECT_EQ(log.Errors(), 0);
  for (const std::string& card : row.cards) {
    const auto& shown = engine::services::Ads::History();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&card](const auto& ad) { return ad.placement == card; }))
        << "no card for " << card;
  }
  if (row.steps.empty()) return;
  const LevelReport& level = run->levels().back();
  // What was picked is what the row asked for, in the order the panels came.
  EXPECT_EQ(level.picks, row.picks);
  EXPECT_EQ(ClosedSteps(), row.steps);
  // The coins are the end screen's reward, plain or tripled by a video.
  game::UIController* ui = game::UIController::Instance();
  ASSERT_NE(ui, nullptr);
  const int reward = ui->currentCashAmount;
  EXPECT_GT(reward, 0);
  EXPECT_TRUE(level.coins == reward || level.coins == 3 * reward) << level.coins << " for a reward of " << reward;
  const engine::services::Analytics::Record* complete = engine::services::Analytics::Last("missionComplete");
  ASSERT_NE(complete, nullptr) << "the level's completion is sent";
  EXPECT_EQ(complete->params.value("missionType", ""), "regular");
}

std::string RowName(const ::testing::TestParamInfo<LevelRow>& info) { return std::string(info.param.id); }

INSTANTIATE_TEST_SUITE_P(Rows, LevelRowTest, ::testing::ValuesIn(kLevelRows), RowName);

// Every row at a low and a high frame rate of the simulated clock: each stage keeps time by the
// seconds, not by the frames.
std::vector<LevelRow> AtRate(int fps) {
  std::vector<LevelRow> rows;
  for (LevelRow row : kLevelRows) {
    row.fps = fps;
    rows.push_back(std::move(row));
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Fps15, LevelRowTest, ::testing::ValuesIn(AtRate(15)), RowName);
INSTANTIATE_TEST_SUITE_P(Fps144, LevelRowTest, ::testing::ValuesIn(AtRate(144)), RowName);

// The cutters whose pieces are long for the cup, at rates where their heap once ended with a
// piece across the rim.
std::vector<LevelRow> BigCutsAtRates() {
  std::vector<LevelRow> rows;
  for (int fps : {30, 120, 240})
    for (LevelRow row : kLevelRows) {
      const std::string id = row.id;
      if (id != "RegularCookieDiamond" && id != "RegularBananaHeart" && id != "RegularChipsFlower") continue;
      row.fps = fps;
      rows.push_back(std::move(row));
    }
  return rows;
}

std::string RowAtRateName(const ::testing::TestParamInfo<LevelRow>& info) {
  return std::string(info.param.id) + "At" + std::to_string(info.param.fps);
}

INSTANTIATE_TEST_SUITE_P(BigCuts, LevelRowTest, ::testing::ValuesIn(BigCutsAtRates()), RowAtRateName);

class LevelsTest : public RealGame {
 protected:
  void PlayThenReplay(RunOptions options, const std::function<void()>& store,
                      const std::function<void(const Autoplay&)>& played);
};

engine::Routine PlaysNothing(Player*, LevelReport* report) {
  report->picks.push_back("nothing");
  co_return;
}

TEST_F(LevelsTest, ALevelItsStrategyLeavesUnservedFailsTheRunNamingTheEndScreen) {
  RunOptions options;
  options.strategies = {{LevelType::Popsicle, PlaysNothing}};
  options.road.endTimeout = 3;
  Start(options, dir / "game");
  ASSERT_TRUE(PlayToTheEnd());
  EXPECT_EQ(run->exitCode(), 1);
  EXPECT_EQ(run->failure(),
            "autoplay failed at level 1 of 1 (day 1, count 0, popsicle): waited 3.0 s for the level to be recorded "
            "(the end screen)");
  EXPECT_TRUE(run->levels().empty());
  EXPECT_NE(run->Summary().find("autoplay: 0 of 1 levels played"), std::string::npos) << run->Summary();
}

// Plays with the finger over whatever the level shows, then leaves the level to the road.
engine::Routine Fiddles(Player* p, LevelReport*) {
  co_await p->Tap(Spot::Screen({270, 480}));
  co_await p->Hold(Spot::Screen({100, 300}), 0.5f);
  std::vector<Spot> path = {Spot::Screen({50, 100}), Spot::Screen({500, 900}), Spot::Screen({270, 200})};
  co_await p->Drag(path, 1);
  co_await p->Swipe(Spot::Screen({270, 480}), Direction::Down);
}

// Where every object of the game is, what its input made of the finger, the next of its random
// numbers (the player draws its own) and its store's keys: what a replay must meet again.
std::string GameDigest(const std::filesystem::path& store) {
  std::string out;
  char line[256];
  if (game::InputManager* input = game::InputManager::Instance()) {
    std::snprintf(line, sizeof line, "input %.5f %.5f %.5f to %.5f %.5f %.5f tapped %d still %d swipes %d%d%d%d\n",
                  input->startPos.x, input->startPos.y, input->startPos.z, input->endPos.x, input->endPos.y,
                  input->endPos.z, input->IsTapped, input->isStationary, input->swipeLeft, input->swipeRight,
                  input->swipeDown, input->swipeUp);
    out += line;
  }
  out += "random " + std::to_string(engine::Random::Range(0, 1 << 30)) + "\n";
  for (engine::GameObject* go : engine::Engine::Get().objects()) {
    if (!go || go->destroyRequested() || go->name == "Autoplay") continue;
    engine::Vec3 p = go->transform()->position();
    std::snprintf(line, sizeof line, "%s %d %.5f %.5f %.5f\n", go->name.c_str(), go->activeInHierarchy() ? 1 : 0, p.x,
                  p.y, p.z);
    out += line;
  }
  for (const auto& [key, value] : StoreKeys(store)) out += key + "=" + value + "\n";
  return out + "frame " + std::to_string(engine::Time::frameCount());
}

// Plays a run on a store that `store` fills, keeping its start store and pointer script as
// DESSERT_PLAY_SAVE does; `played` checks the run. Then, as `dessert --headless --data-dir save
// --seed 7 --script save/play.txt --frames F`, the script alone plays the saved store again: the
// game it meets must be the one the player left.
void LevelsTest::PlayThenReplay(RunOptions options, const std::function<void()>& store,
                                const std::function<void(const Autoplay&)>& played) {
  const std::filesystem::path playedDir = dir / "played", save = dir / "save";
  std::string error;
  Start(options, playedDir, [&] {
    if (store) store();
    ASSERT_TRUE(PlaySave::SaveStore(session->storeFile(), save, error)) << error;
  });
  ASSERT_TRUE(PlayToTheEnd());
  played(*run);
  const long frames = run->frames();
  ASSERT_TRUE(PlaySave::SaveScript(run->recorder(), save, 7, frames, {}, error)) << error;
  EXPECT_GT(run->recorder().events().size(), 20u);
  const std::string playedGame = GameDigest(playedDir / "prefs.db");
  Stop();

  SessionOptions start;
  start.seed = 7;
  start.dataDir = save.string();
  session = std::make_unique<Session>(start);
  ASSERT_TRUE(engine::Input::LoadScriptFile((save / "play.txt").string()));
  engine::SceneManager::LoadScene("Boot");
  session->engine().RunFrames(static_cast<int>(frames));
  EXPECT_EQ(GameDigest(save / "prefs.db"), playedGame);
}

TEST_F(LevelsTest, ASavedRunReplayedWithoutThePlayerMeetsTheSameGame) {
  RunOptions options;
  options.strategies = {{LevelType::Popsicle, Fiddles}};
  options.road.endTimeout = 2;
  PlayThenReplay(options, nullptr, [](const Autoplay& run) {
    ASSERT_NE(run.failure().find("waited 2.0 s for the level to be recorded"), std::string::npos) << run.failure();
  });
}

// A whole regular level, with every stage's drags and holds: the replay ends it the same way,
// the level recorded.
TEST_F(LevelsTest, ASavedRegularLevelReplayedWithoutThePlayerMeetsTheSameGame) {
  RunOptions options;
  options.road.kind = LevelType::Regular;
  options.picks = {"Cookie", "Milk", "Grid Cut", "Choco Chips"};
  PlayThenReplay(options, RegularStore(), [](const Autoplay& run) {
    ASSERT_TRUE(run.succeeded()) << run.failure();
    EXPECT_EQ(GameState::LevelCount(), 4);
  });
}

}  // namespace
}  // namespace autoplay::testing
