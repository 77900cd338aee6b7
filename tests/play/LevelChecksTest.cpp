// The rules checked after every level: a level that breaks one fails the run as an unfinished
// level does, naming the rule. Each row plays a new player's first level (a popsicle) with a
// strategy that breaks one rule, as a fault of the game would, then plays on.
#include <filesystem>
#include <fstream>
#include <string>

#include "RealGame.h"
#include "app/autoplay/LevelChecks.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "game/core/LevelManager.h"
#include "engine/store/Prefs.h"
#include "game/core/PlayerData.h"

namespace autoplay::testing {
namespace {

// The extra start event goes in before the real level logs its own, so the events counted for this
// one level come to 2.
engine::Routine StartsASecondLevel(Player* p, LevelReport* r) {
  engine::services::Analytics::Log("missionStarted", {{"missionID", 2}});
  co_await PlayPopsicleLevel(p, r);
}

// Writes the balance under its stored key, holds it at -5 for two frames, then puts the old coins
// back before the level is played. The rule therefore has to notice the dip while the run is
// going, as the balance at the end no longer shows it.
engine::Routine OwesCoins(Player* p, LevelReport* r) {
  const int coins = game::PlayerData::CASHCOUNT.Get();
  engine::Prefs::SetInt("NCashCount", -5);
  co_await p->WaitFrames(2);
  game::PlayerData::CASHCOUNT.Set(coins);
  co_await PlayPopsicleLevel(p, r);
}

// A first popsicle level leaves the day at 0, so this one step makes the day go 0 to 1 beside a
// level count that also goes 0 to 1.
engine::Routine CountsADayTwice(Player* p, LevelReport* r) {
  game::LevelManager::DAYCOUNT.Add(1);
  co_await PlayPopsicleLevel(p, r);
}

engine::Routine RecordsTheLevelTwice(Player* p, LevelReport* r) {
  co_await PlayPopsicleLevel(p, r);
  // Added after the level has recorded itself, so the count goes 0 to 2 while the level of the day
  // goes only 0 to 1.
  game::LevelManager::LEVELCOUNT.Add(1);
}

engine::Routine LogsAnError(Player* p, LevelReport* r) {
  engine::Log::Error("the syrup ran out");
  co_await PlayPopsicleLevel(p, r);
}

struct BrokenRule {
  const char* name;
  Strategy play;
  const char* failure;
};

class LevelChecksTest : public RealGame {};

TEST_F(LevelChecksTest, ALevelThatBreaksARuleFailsTheRunNamingIt) {
  const BrokenRule rows[] = {
      {"two starts", StartsASecondLevel,
       "autoplay failed at level 1 of 1 (day 1, count 0, popsicle): 2 levels started (\"missionStarted\", "
       "\"optionalMissionStarted\") for one level"},
      {"coins below 0", OwesCoins, "the coins went below 0 (-5)"},
      {"a day counted twice", CountsADayTwice,
       "the level's counters do not agree: level count 0 to 1, VIP levels 0 to 0, day 0 to 1, level of the day 0 to 1"},
      {"a level recorded twice", RecordsTheLevelTwice,
       "the level's counters do not agree: level count 0 to 2, VIP levels 0 to 0, day 0 to 0, level of the day 0 to 1"},
      {"an error logged", LogsAnError, "1 errors logged over the level"},
  };
  for (const BrokenRule& row : rows) {
    SCOPED_TRACE(row.name);
    engine::LogCapture quiet;
    RunOptions options;
    options.strategies = {{game::LevelType::Popsicle, row.play}};
    // A folder for each row gives each a new player: the expected messages count from 0, which
    // progress left by an earlier row would shift.
    Start(options, dir / row.name);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(run->exitCode(), 1);
    EXPECT_NE(run->failure().find(row.failure), std::string::npos) << run->failure();
    EXPECT_TRUE(run->levels().empty()) << "a level that broke a rule is not counted as played";
    Stop();
  }
}

TEST(LevelChecks, CountsOnlyWholeLinesOfTheEventsAskedFor) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("dessert-events-" + std::to_string(::getpid()) + ".jsonl");
  {
    // The inner block closes the stream, so the text has reached the file before it is counted.
    std::ofstream out(file);
    out << R"({"event":"missionStarted","params":{}})" << "\n"
        << "not json\n"
        << R"({"event":"missionComplete","params":{}})" << "\n"
        << R"({"event":"optionalMissionStarted","params":{}})" << "\n"
        << R"({"event":"missionStarted","par)";  // still being written
  }
  std::uintmax_t offset = 0;
  const std::vector<std::string> starts = {"missionStarted", "optionalMissionStarted"};
  // One of each start event; the completion, the line that is not JSON and the unended last line
  // add nothing.
  EXPECT_EQ(EventsLoggedSince(file, offset, starts), 2);
  EXPECT_EQ(EventsLoggedSince(file, offset, starts), 0) << "nothing new";
  {
    std::ofstream out(file, std::ios::app);
    out << R"(ams":{}})" << "\n";
  }
  // The offset must have stayed at the start of the unended line: read from its middle, the
  // remainder alone would not parse as an event.
  EXPECT_EQ(EventsLoggedSince(file, offset, starts), 1) << "the line once whole";
  std::filesystem::remove(file);
  std::uintmax_t none = 0;
  EXPECT_EQ(EventsLoggedSince(file, none, starts), 0);
  EXPECT_EQ(none, 0u);
}

}  // namespace
}  // namespace autoplay::testing
