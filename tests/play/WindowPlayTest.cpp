// `dessert --autoplay` in the window, rendered off-screen on the real clock as a player's machine
// runs it: the advertisement cards wait for their Continue and the frames come as fast as the
// renderer allows, unlike the headless runs of the other tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "PrintedRun.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

bool Printed(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&start](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST(WindowPlayTest, ANewPlayersFirstPopsicleLevelIsPlayedToTheEndInTheWindow) {
  const fs::path data = fs::temp_directory_path() / ("dessert-window-play-" + std::to_string(::getpid()));
  fs::remove_all(data);
  GameProcess game;
  ASSERT_TRUE(
      game.Start({"--data-dir", data.string(), "--seed", "3", "--autoplay", "1"}, {"SDL_VIDEODRIVER=offscreen"}));
  const std::vector<std::string> lines = game.Finish();
  const int status = game.Wait();
  fs::remove_all(data);
  PrintedRun printed;
  for (const std::string& line : lines) printed.Read(line);
  ASSERT_TRUE(Printed(lines, "[info] OpenGL ")) << "not played in a window:\n" << printed.Tail();
  EXPECT_FALSE(Printed(lines, "dessert: no display")) << printed.Tail();
  EXPECT_EQ(status, 0) << printed.Tail();
  EXPECT_EQ(printed.levels, 1) << printed.Tail();
  EXPECT_EQ(printed.kinds["popsicle"], 1) << printed.Tail();
  EXPECT_TRUE(Printed(lines, "level 1 of 1: day 1, count 0, popsicle, ")) << printed.Tail();
  EXPECT_TRUE(Printed(lines, "autoplay: 1 of 1 levels played, 3 stars, ")) << printed.Tail();
  EXPECT_EQ(printed.errorsLogged, 0) << printed.Tail();
}

}  // namespace
}  // namespace autoplay::testing
