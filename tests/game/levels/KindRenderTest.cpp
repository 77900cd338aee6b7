// The cone and waffle levels drawn through the OpenGL backend off-screen at their stages, each
// picture kept beside the test program: what a player sees, checked for a dessert in the middle.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/gl/GlWindow.h"
#include "tests/game/OffscreenShots.h"
#include "tests/game/levels/ConePlay.h"
#include "tests/game/levels/WafflePlay.h"

namespace game::testing {
namespace {

// Plays a level through the fixture it derives from, with Step replaced by a drawn window frame,
// so the same stage helpers run while there is a picture to read. The tests take a Shot at each
// stage and ask that more than a tenth of the sampled middle differs from the backdrop.
template <class Play>
class Drawn : public Play {
 protected:
  void SetUp() override {
    // The 0 leaves a driver already set in the environment alone. It has to be set before the
    // window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Play::SetUp();
    ASSERT_TRUE(OpenOffscreen(window));
  }
  void TearDown() override {
    // Closed before the play fixture is torn down, the reverse of the order in SetUp.
    window.Close();
    Play::TearDown();
  }
  void Step() override { window.Frame(1.0f / 60); }
  // Kept as <name>.png; the share of the picture's middle that is not the backdrop's colour.
  float Shot(const std::string& name) {
    engine::Texture2D shot(1, 1);
    // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(window.ReadScreen(shot));
    KeepPng(shot, std::filesystem::current_path() / (name + ".png"));
    // One pixel near the left edge at half height stands for the backdrop, so the view must keep
    // the dessert clear of that edge.
    const engine::Color backdrop = shot.GetPixel(4, shot.height() / 2);
    int differ = 0, all = 0;
    // Every fourth pixel of the middle third in height and middle half in width. A 540x960 picture
    // gives 80 rows of 68 samples, 5440 in all, of which more than 544 must differ.
    for (int y = shot.height() / 3; y < 2 * shot.height() / 3; y += 4)
      for (int x = shot.width() / 4; x < 3 * shot.width() / 4; x += 4, ++all) {
        engine::Color c = shot.GetPixel(x, y);
        if (std::abs(c.r - backdrop.r) + std::abs(c.g - backdrop.g) + std::abs(c.b - backdrop.b) > 0.1f) ++differ;
      }
    // A picture too small to give a sample counts as 0, which fails the callers' checks.
    return all ? static_cast<float>(differ) / static_cast<float>(all) : 0;
  }
  engine::GlWindow window;
};

using ConeDrawn = Drawn<IceCreamLevelTest>;
using WaffleDrawn = Drawn<WaffleLevelTest>;

TEST_F(ConeDrawn, EveryStageShowsItsStation) {
  Start(true, true);
  Until([] { return IceCreamLevelManager::Instance() && Shown(UI().IceCreamConeMenu); }, "the cone panel");
  IceCreamConeManager::Instance()->Select(ConeIndex(ConeMoldType::Regular));
  Until([] { return Shown(UI().IceCreamLiquidMenu); }, "the liquid panel");
  IceCreamLiquidManager::Instance()->Select(1);
  Until([] { return Cone().pouringController->inputEnabled; }, "the spout");
  Down(270, 480);
  Frames(90);
  EXPECT_GT(Shot("cone-pouring"), 0.1f);
  // The finger stays down for at most 20 x 30 = 600 more frames; the loop ends early once pouring
  // is over.
  for (int i = 0; i < 20 && Cone().currentLevelState == States::POURING; ++i) Frames(30);
  Up(270, 480);
  Roll();
  Until([] { return Cone().currentLevelState == States::DIPPING; }, "dipping");
  ToDipPose();
  Drag({270, 600}, {270, 250}, 0.6f, false);
  EXPECT_GT(Shot("cone-dipping"), 0.1f);
  Up(270, 250);
  Frames(30);
  UI().FinishTopping();
  Until([] { return Cone().currentLevelState == States::FILLING; }, "filling");
  Fill();
  Until([] { return Cone().currentLevelState == States::TOPPING; }, "toppings");
  Until([] { return Shown(UI().ToppingMenu); }, "the topping panel");
  ToppingManager::Instance()->Select(0);
  Frames(60);
  Down(270, 480);
  // Circles the finger around (270, 480), 40 pixels to each side and 20 up and down; 240 steps of
  // 0.1 radian make nearly four turns.
  for (int i = 0; i < 240; ++i) Move(270 + 40 * std::cos(i * 0.1f), 480 + 20 * std::sin(i * 0.1f));
  Up(270, 480);
  EXPECT_GT(Shot("cone-topped"), 0.1f);
  UI().FinishTopping();
  Until([] { return Shown(UI().EndScreen); }, "the end screen", 2400);
  Frames(60);
  EXPECT_GT(Shot("served-cone"), 0.1f);
}

TEST_F(WaffleDrawn, EveryStageShowsItsStation) {
  Start(false);
  Ingredients();
  Until([] { return Flow().canMix; }, "the whisk");
  EXPECT_GT(Shot("waffle-mixing"), 0.1f);
  Mix();
  PourIntoTheMold();
  Frames(60);
  EXPECT_GT(Shot("waffle-pouring"), 0.1f);
  Until([] { return Flow().currentLevelState == States::SPREADING; }, "spreading");
  Until([] { return Shown(UI().WaffleSpreadMenu); }, "the spread panel");
  WaffleSpreadManager::Instance()->Select(0);
  // The knife may not exist yet while this is polled, hence the null check first.
  Until([] { return Flow().knife && Flow().knife->inputEnabled; }, "the knife");
  EXPECT_GT(Shot("waffle-spreading"), 0.1f);
  Spread();
  Until([] { return Flow().currentLevelState == States::WHIPPEDCREAM; }, "cream");
  Cream();
  Frames(90);
  EXPECT_GT(Shot("waffle-cream"), 0.1f);
  Until([] { return Flow().currentLevelState == States::SERVING; }, "the serving");
  Until([] { return Shown(UI().EndScreen); }, "the end screen", 2400);
  Frames(60);
  EXPECT_GT(Shot("served-waffle"), 0.1f);
}

}  // namespace
}  // namespace game::testing
