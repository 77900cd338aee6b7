// The careless player by the command line: `dessert --headless --autoplay 12 --careless --seed S`
// from a new player's folder taps stray buttons, double-taps, presses early, lifts mid-drag and
// idles, and still plays every level to its end: every kind met, one level started for each
// level line (as the analytics file tells it), nothing logged as an error. And the same run at
// other frame rates takes about the same simulated time for each level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "PrintedRun.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 12;

struct Played {
  PrintedRun printed;
  int status = -1;
  int starts = 0;  // "missionStarted" and "optionalMissionStarted" in the analytics file
};

// One run of `kLevels` levels from a fresh folder with the extra arguments.
Played Play(const std::string& name, std::vector<std::string> extra) {
  const fs::path data = fs::temp_directory_path() / ("dessert-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--autoplay", std::to_string(kLevels)};
  args.insert(args.end(), extra.begin(), extra.end());
  GameProcess game;
  Played played;
  if (!game.Start(args)) return played;
  for (const std::string& line : game.Finish()) played.printed.Read(line);
  played.status = game.Wait();
  std::ifstream analytics(data / "analytics.jsonl");
  for (std::string line; std::getline(analytics, line);) {
    const std::string event = nlohmann::json::parse(line, nullptr, false).value("event", "");
    played.starts += event == "missionStarted" || event == "optionalMissionStarted";
  }
  fs::remove_all(data);
  return played;
}

class CarelessRunTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(CarelessRunTest, PlaysANewPlayersFirstDaysToTheEndWhateverItTaps) {
  const Played run = Play("careless", {"--careless", "--seed", std::to_string(GetParam())});
  const PrintedRun& printed = run.printed;
  ASSERT_EQ(run.status, 0) << printed.Tail();
  EXPECT_EQ(printed.levels, kLevels) << printed.Tail();
  EXPECT_EQ(printed.errorsLogged, 0) << printed.Tail();
  EXPECT_EQ(run.starts, printed.levels) << "one level started for each level line\n" << printed.Tail();
  for (const char* kind : {"regular", "popsicle", "ice-cream cone", "snow cone", "waffle"})
    EXPECT_GT(printed.kinds.count(kind) ? printed.kinds.at(kind) : 0, 0) << "no " << kind << " level";
  for (const char* way : {"stray tap", "double tap", "early press", "lift", "idle"})
    EXPECT_GT(printed.carelessWays.count(way) ? printed.carelessWays.at(way) : 0, 0)
        << "no " << way << " in\n"
        << printed.Tail();
}

// Seeds whose runs meet every careless way; 5, 13 and 16 press early into the cone's liquid
// machine and 5 into the waffle's knife.
INSTANTIATE_TEST_SUITE_P(Seeds, CarelessRunTest, ::testing::Values(2u, 5u, 13u, 16u, 18u, 20u, 22u, 27u));

// The same seed at another frame rate: every level played, each within a quarter of its
// simulated seconds at 60 frames a second.
class FrameRateRunTest : public ::testing::TestWithParam<int> {};

TEST_P(FrameRateRunTest, EachLevelTakesAboutTheTimeItTakesAtSixty) {
  const int fps = GetParam();
  const Played at60 = Play("fps60", {"--seed", "3"});
  const Played other = Play("fps" + std::to_string(fps), {"--seed", "3", "--fps", std::to_string(fps)});
  ASSERT_EQ(at60.status, 0) << at60.printed.Tail();
  ASSERT_EQ(other.status, 0) << other.printed.Tail();
  ASSERT_EQ(other.printed.seconds.size(), at60.printed.seconds.size());
  EXPECT_EQ(other.printed.errorsLogged, 0) << other.printed.Tail();
  for (size_t i = 0; i < at60.printed.seconds.size(); ++i)
    EXPECT_NEAR(other.printed.seconds[i], at60.printed.seconds[i], 0.25 * at60.printed.seconds[i])
        << "level " << i + 1 << " at " << fps << " fps\n"
        << other.printed.Tail();
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRateRunTest, ::testing::Values(15, 144));

}  // namespace
}  // namespace autoplay::testing
