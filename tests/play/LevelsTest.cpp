// Whole levels of the real game played by the built-in player from the counter to the next
// customer, through the finger alone, and a saved run replayed without the player.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>
#include <optional>

#include "RealGame.h"
#include "app/autoplay/GameState.h"
#include "app/autoplay/PlaySave.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/store/Random.h"
#include "game/core/InputManager.h"

namespace autoplay::testing {
namespace {

using game::LevelType;

// A row plays `levels` levels on a store that `store` fills before the first frame (nothing: a
// new player's), choosing `kind` wherever the kind menu offers a choice. It ends with the error
// line `failure`, or, without one, with every level played: each recorded (the count one up),
// three stars, coins paid, and nothing logged as an error. Each row is a test of its own, named
// by its id: with DESSERT_PLAY_SAVE=D, `--gtest_filter='Rows/*/FirstLevel'` keeps that row's start
// store and pointer script in D for a replay.
struct LevelRow {
  const char* id;
  const char* name;
  std::function<void()> store;
  int levels = 1;
  std::optional<LevelType> kind;
  const char* failure = nullptr;
  unsigned seed = 7;  // the player's choices, the picks among them
};

// Every record of a catalogue file unlocked, under its unlock key.
void UnlockEvery(const char* file, const char* records, const std::string& prefix) {
  std::ifstream in(std::string(DESSERT_DATA_DIR) + "/catalogues/" + file);
  nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded() || !data.contains(records)) {
    ADD_FAILURE() << "cannot read " << file;
    return;
  }
  for (const auto& record : data[records]) engine::Prefs::SetInt(prefix + record.value("name", ""), 1);
}

// A player past the first levels (the regular rows' store) with the kind and its items unlocked,
// and the cone's dip and the toppings stage locked or not.
std::function<void()> KindStore(const char* unlockKey, bool dip, bool toppings) {
  return [unlockKey, dip, toppings] {
    engine::Prefs::SetInt("NlevelCount", 3);
    engine::Prefs::SetInt("LevelDataSet", 1);
    engine::Prefs::SetInt("DailyItemIndex", 1000);
    engine::Prefs::SetInt(unlockKey, 1);
    engine::Prefs::SetInt("dipUnlocked", dip ? 1 : 0);
    engine::Prefs::SetInt("NToppingsUnlocked", toppings ? 1 : 0);
    UnlockEvery("ice_cream_cones.json", "coneProperties", "Ice Cream Cone_");
    UnlockEvery("ice_cream_liquids.json", "liquidProperties", "Ice Cream Liquid_");
    UnlockEvery("ice_cream_fillings.json", "fillingProperties", "Ice Cream Filling_");
    UnlockEvery("toppings.json", "toppingProperties", "Topping_");
  };
}

// A level kind gets its rows here as its strategy learns to play it.
const LevelRow kLevelRows[] = {
    {"FirstLevel", "a new player's first level starts by itself as a popsicle level", nullptr, 1, std::nullopt,
     "autoplay cannot play popsicle levels yet, at level 1 of 1 (day 1, count 0, popsicle)"},
    {"ConeDipAndToppings", "a cone dipped and topped", KindStore("ConeUnlocked", true, true), 1,
     LevelType::IceCreamCone, nullptr, 7},
    {"ConePlain", "a cone neither dipped nor topped", KindStore("ConeUnlocked", false, false), 1,
     LevelType::IceCreamCone, nullptr, 8},
    {"ConeDipped", "a dipped cone", KindStore("ConeUnlocked", true, false), 1, LevelType::IceCreamCone, nullptr, 9},
    {"ConeTopped", "a topped cone", KindStore("ConeUnlocked", false, true), 1, LevelType::IceCreamCone, nullptr, 10},
    {"WaffleTopped", "a waffle with toppings", KindStore("WaffleUnlocked", false, true), 1, LevelType::Waffle, nullptr,
     7},
    {"WafflePlain", "a waffle without toppings", KindStore("WaffleUnlocked", false, false), 1, LevelType::Waffle,
     nullptr, 8},
};

class LevelRowTest : public RealGame, public ::testing::WithParamInterface<LevelRow> {};

TEST_P(LevelRowTest, PlaysItsLevelsFromTheCounterToTheNextCustomer) {
  const LevelRow& row = GetParam();
  SCOPED_TRACE(row.name);
  engine::LogCapture log;
  RunOptions options;
  options.levels = row.levels;
  options.road.kind = row.kind;
  Start(options, dir / "row", row.store, row.seed);
  const int countBefore = GameState::LevelCount();
  ASSERT_TRUE(PlayToTheEnd());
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
  EXPECT_EQ(GameState::LevelCount(), countBefore + row.levels);
  EXPECT_EQ(log.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelRowTest, ::testing::ValuesIn(kLevelRows),
                         [](const ::testing::TestParamInfo<LevelRow>& info) { return std::string(info.param.id); });

class LevelsTest : public RealGame {};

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

TEST_F(LevelsTest, ASavedRunReplayedWithoutThePlayerMeetsTheSameGame) {
  const std::filesystem::path played = dir / "played", save = dir / "save";
  RunOptions options;
  options.strategies = {{LevelType::Popsicle, Fiddles}};
  options.road.endTimeout = 2;
  std::string error;
  // As DESSERT_PLAY_SAVE does: the store before the first frame.
  Start(options, played, [&] { ASSERT_TRUE(PlaySave::SaveStore(session->storeFile(), save, error)) << error; });
  ASSERT_TRUE(PlayToTheEnd());
  ASSERT_NE(run->failure().find("waited 2.0 s for the level to be recorded"), std::string::npos) << run->failure();
  const long frames = run->frames();
  ASSERT_TRUE(PlaySave::SaveScript(run->recorder(), save, 7, frames, {}, error)) << error;
  EXPECT_GT(run->recorder().events().size(), 20u);
  const std::string playedGame = GameDigest(played / "prefs.db");
  Stop();

  // dessert --headless --data-dir save --seed 7 --script save/play.txt --frames F
  SessionOptions start;
  start.seed = 7;
  start.dataDir = save.string();
  session = std::make_unique<Session>(start);
  ASSERT_TRUE(engine::Input::LoadScriptFile((save / "play.txt").string()));
  engine::SceneManager::LoadScene("Boot");
  session->engine().RunFrames(static_cast<int>(frames));
  const std::string replayedGame = GameDigest(save / "prefs.db");
  EXPECT_EQ(replayedGame, playedGame);
}

}  // namespace
}  // namespace autoplay::testing
