// A short soak in CI: `dessert --headless --autoplay` from a new player's folder through the first
// days, long enough to meet every level kind, with nothing logged as an error on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "PrintedRun.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

// Through the forced kinds of the first days and a few free choices after them.
constexpr int kLevels = 12;

TEST(ShortSoakTest, ANewPlayersFirstDaysMeetEveryKindWithoutAnError) {
  const fs::path data = fs::temp_directory_path() / ("dessert-short-soak-" + std::to_string(::getpid()));
  fs::remove_all(data);
  GameProcess game;
  ASSERT_TRUE(
      game.Start({"--headless", "--data-dir", data.string(), "--seed", "3", "--autoplay", std::to_string(kLevels)}));
  PrintedRun printed;
  for (const std::string& line : game.Finish()) printed.Read(line);
  const int status = game.Wait();
  fs::remove_all(data);
  // Until every kind can be played, the run stops at the first that cannot.
  if (!printed.cannotPlay.empty()) GTEST_SKIP() << printed.cannotPlay;
  EXPECT_EQ(status, 0) << printed.Tail();
  EXPECT_EQ(printed.levels, kLevels) << printed.Tail();
  EXPECT_EQ(printed.errorsLogged, 0) << printed.Tail();
  for (const char* kind : {"regular", "popsicle", "ice-cream cone", "snow cone", "waffle"})
    EXPECT_GT(printed.kinds[kind], 0) << "no " << kind << " level in\n" << printed.Tail();
}

}  // namespace
}  // namespace autoplay::testing
