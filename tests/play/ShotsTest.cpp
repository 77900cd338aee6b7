// `dessert --shots DIR` over the replay of a recorded run: a picture of each stage and screen,
// drawn (not the blank of a frame stepped without drawing), and a contact sheet that holds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/render/ImageCodec.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Enough distinct colours that something was drawn: a cleared or never-drawn frame has one or two.
size_t Colours(const engine::Texture2D& picture) {
  std::set<std::uint32_t> seen;
  const auto& px = picture.pixels();
  for (size_t i = 0; i + 3 < px.size() && seen.size() < 1000; i += 4 * 7)
    seen.insert(px[i] | px[i + 1] << 8 | px[i + 2] << 16);
  return seen.size();
}

// The share of pixels left at the window's clear colour: most of a frame whose scene was not drawn.
double BlackShare(const engine::Texture2D& picture) {
  const auto& px = picture.pixels();
  size_t black = 0, all = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4, ++all)
    if (px[i] < 4 && px[i + 1] < 4 && px[i + 2] < 4) ++black;
  return all ? static_cast<double>(black) / static_cast<double>(all) : 1.0;
}

std::shared_ptr<engine::Texture2D> Load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::DecodeImage(bytes, file.string());
}

class ShotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dessert-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ShotsTest, AReplayedFirstLevelLeavesADrawnPictureOfEachStageAndScreenAndASheetOfThem) {
  // A new player's first level is a popsicle level.
  GameProcess play;
  ASSERT_TRUE(play.Start(
      {"--headless", "--data-dir", (dir / "play").string(), "--seed", "3", "--autoplay", "1", "--ads=instant"},
      {"DESSERT_PLAY_SAVE=" + (dir / "save").string()}));
  const std::string played = Lines(play.Finish());
  ASSERT_EQ(play.Wait(), 0) << played;
  std::ifstream script(dir / "save" / "play.txt");
  std::string header((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  std::smatch frames;
  ASSERT_TRUE(std::regex_search(header, frames, std::regex("--frames ([0-9]+)"))) << header.substr(0, 400);

  GameProcess replay;
  ASSERT_TRUE(replay.Start(
      {"--data-dir", (dir / "save").string(), "--seed", "3", "--script", (dir / "save" / "play.txt").string(),
       "--frames", frames[1].str(), "--ads=instant", "--shots", (dir / "shots").string()},
      {"SDL_VIDEODRIVER=offscreen"}));
  const std::string replayed = Lines(replay.Finish());
  ASSERT_EQ(replay.Wait(), 0) << replayed;

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "shots"))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string listed;
  for (const std::string& n : names) listed += n + " ";

  // Every stage of the first popsicle level as it starts and as it is done, its panels and its
  // end screen.
  for (const char* expected :
       {"popsicle-\\d\\d-ingredients-start", "popsicle-\\d\\d-ingredients-done", "popsicle-\\d\\d-syrup-start",
        "popsicle-\\d\\d-syrup-done", "popsicle-\\d\\d-freeze-start", "popsicle-\\d\\d-freeze-done",
        "popsicle-\\d\\d-panel-PopsicleIngredientMenu", "popsicle-\\d\\d-panel-PopsicleLiquidMenu",
        "popsicle-\\d\\d-end"}) {
    const std::regex pattern(std::string(expected) + "\\.png");
    EXPECT_TRUE(
        std::any_of(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, pattern); }))
        << expected << " missing from: " << listed;
  }

  int popsicleFrames = 0;
  for (const std::string& n : names) {
    const auto picture = Load(dir / "shots" / n);
    ASSERT_TRUE(picture) << n;
    if (n.rfind("sheet-", 0) == 0) continue;
    EXPECT_EQ(picture->width(), 540) << n;
    EXPECT_EQ(picture->height(), 960) << n;
    EXPECT_GT(Colours(*picture), 50u) << n << " looks blank";
    EXPECT_LT(BlackShare(*picture), 0.2) << n << " has no scene drawn";
    if (n.rfind("popsicle-", 0) == 0) ++popsicleFrames;
  }

  // The sheet: a quarter of each frame, six to a row, four pixels between them.
  const auto sheet = Load(dir / "shots" / "sheet-popsicle.png");
  ASSERT_TRUE(sheet) << listed;
  const int cols = std::min(popsicleFrames, 6), rows = (popsicleFrames + 5) / 6;
  EXPECT_EQ(sheet->width(), cols * 135 + (cols + 1) * 4);
  EXPECT_EQ(sheet->height(), rows * 240 + (rows + 1) * 4);
  EXPECT_GT(Colours(*sheet), 50u);
  // Its top left cell is the first frame, not the background.
  const engine::Color corner = sheet->GetPixel(4 + 60, sheet->height() - 4 - 120);
  EXPECT_FALSE(std::abs(corner.r - 0.15f) < 0.01f && std::abs(corner.g - 0.15f) < 0.01f) << "an empty cell";

  const auto small = Load(dir / "shots" / "small" / "popsicle.png");
  ASSERT_TRUE(small) << "no small picture of the popsicle level";
  EXPECT_EQ(small->width(), 270);
  EXPECT_EQ(small->height(), 480);
  EXPECT_GT(Colours(*small), 50u);
  EXPECT_LT(BlackShare(*small), 0.2);
}

}  // namespace
}  // namespace autoplay::testing
