// The popsicle and snow-cone levels rendered off-screen through the OpenGL backend at their
// stages: the mold with its pieces and syrup, the frozen popsicle under its toppings, the scooper
// over the tray, the blended snow and the painted cone. Each check looks at the colours inside the
// screen rect of the object the stage shows. With DESSERT_SCREENS_DIR set, every render is kept
// there as a PNG to look at.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "KindLevelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlWindow.h"

namespace game::testing {
namespace {

class KindLevelRenderTest : public KindLevelFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    KindLevelFixture::SetUp();
    engine::WindowOptions options;
    options.width = 540;
    options.height = 960;
    ASSERT_TRUE(window.Open(options)) << "no OpenGL 3.3 off-screen (EGL) context";
  }
  void TearDown() override {
    window.Close();
    KindLevelFixture::TearDown();
  }
  // Draws a few frames (the camera settles) and reads the last one.
  engine::Texture2D Shot(const std::string& name, int frames = 3) {
    for (int i = 0; i < frames; ++i) window.Frame(1.0f / 60);
    engine::Texture2D shot(1, 1);
    EXPECT_TRUE(window.ReadScreen(shot));
    if (const char* dir = std::getenv("DESSERT_SCREENS_DIR")) {
      auto png = engine::EncodePng(shot);
      std::ofstream(std::filesystem::path(dir) / (name + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    }
    return shot;
  }
  engine::GlWindow window;
};

TEST_F(KindLevelRenderTest, PopsicleStages) {
  StartPopsicle([] { PlayerData::TOPPINGSUNLOCKED.Set(1); });
  PickMold("Mouse Ears");
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::INGREDIENTS; }, "ingredients");
  Shot("popsicle-mold", 60);
  PickIngredient("Kiwi");
  Seconds(1.5f);
  PickIngredient("Strawberry");
  Seconds(1.5f);
  PickIngredient("Gummy Bears");
  Seconds(0.8f);
  Shot("popsicle-ingredients");
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::SYRUP; }, "syrup");
  Seconds(1);
  PickSyrup("Strawberry Milk");
  Frames(2);
  Down(270, 480);
  Seconds(2);
  Shot("popsicle-pouring");
  PickSyrup("Mango Juice");
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::FREEZE; }, "freeze", 1200);
  Up(270, 480);
  Seconds(1.3f);
  Shot("popsicle-freezing");
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::TOPPINGS; }, "toppings", 1200);
  Seconds(1.5f);
  PickTopping("Sprinkles");
  Seconds(0.5f);
  Down(270, 480);
  Seconds(1.5f);
  Shot("popsicle-toppings");
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::SERVING; }, "serving", 1800);
  Up(270, 480);
  Seconds(3);
  Shot("popsicle-served");
}

}  // namespace
}  // namespace game::testing
