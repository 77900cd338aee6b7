// The popsicle and snow-cone levels rendered off-screen through the OpenGL backend at their
// stages: the mold with its pieces and syrup, the frozen popsicle under its toppings, the scooper
// over the tray, the blended snow and the painted cone. Each check looks at the colours inside the
// screen rect of the object the stage shows. With DESSERT_SCREENS_DIR set, every render is kept
// there as a PNG to look at.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "KindLevelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlWindow.h"
#include "tests/game/OffscreenShots.h"

namespace game::testing {
namespace {

class KindLevelRenderTest : public KindLevelFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    KindLevelFixture::SetUp();
    ASSERT_TRUE(OpenOffscreen(window));
  }
  void TearDown() override {
    window.Close();
    KindLevelFixture::TearDown();
  }
  // Draws a few frames (the camera settles) and reads the last one.
  engine::Texture2D Shot(const std::string& name, int frames = 3) {
    for (int i = 0; i < frames; ++i) window.Frame(1.0f / 60);
    return ReadShot(window, name);
  }
  // The screen rect (pixels, bottom-left origin) of every renderer under the object.
  struct Rect {
    int x0, y0, x1, y1;
  };
  static Rect ScreenRect(engine::GameObject* go) {
    engine::Camera* cam = engine::Camera::main();
    Rect r{100000, 100000, -100000, -100000};
    for (engine::Renderer* renderer : go->GetComponentsInChildren<engine::Renderer>()) {
      const engine::Bounds b = renderer->bounds();
      for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 p =
            cam->WorldToScreenPoint(engine::Vec3(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                                 corner & 4 ? b.max().z : b.min().z));
        r.x0 = std::min(r.x0, int(p.x));
        r.y0 = std::min(r.y0, int(p.y));
        r.x1 = std::max(r.x1, int(p.x));
        r.y1 = std::max(r.y1, int(p.y));
      }
    }
    return r;
  }
  // Pixels inside the rect whose hue is the colour's (channels in the same order and ratios
  // within tolerance, whatever the light).
  static int PixelsOfColour(const engine::Texture2D& shot, const Rect& r, engine::Color want, float tolerance = 0.12f) {
    auto norm = [](engine::Color c) {
      const float sum = c.r + c.g + c.b + 1e-4f;
      return engine::Vec3(c.r / sum, c.g / sum, c.b / sum);
    };
    const engine::Vec3 w = norm(want);
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(shot.height(), r.y1); ++y)
      for (int x = std::max(0, r.x0); x < std::min(shot.width(), r.x1); ++x) {
        const engine::Color c = shot.GetPixel(x, y);
        if (c.r + c.g + c.b < 0.15f) continue;
        const engine::Vec3 d = norm(c) - w;
        n += std::abs(d.x) + std::abs(d.y) + std::abs(d.z) < tolerance;
      }
    return n;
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
  const engine::Texture2D served = Shot("popsicle-served");
  // The customer holds the mango popsicle: its colour fills part of the mold's rect.
  const Rect rect = ScreenRect(popsicle->mold->gameObject());
  const int area = std::max(1, (rect.x1 - rect.x0) * (rect.y1 - rect.y0));
  EXPECT_GT(rect.x1 - rect.x0, 10) << "the served popsicle is hardly seen";
  EXPECT_GT(PixelsOfColour(served, rect, popsicle->syrupController->liquidProperties.popsicleLiquidMaterial.colour),
            area / 10);
}

TEST_F(KindLevelRenderTest, SnowConeStages) {
  StartSnowCone();
  Until([&] { return snowCone->currentState == SnowConeLevelStates::SCOOP && snowCone->scoopController->inputEnabled; },
        "the scooper");
  Shot("snowcone-tray", 30);
  Down(270, 640);
  for (int i = 1; i <= 20; ++i) Move(270, 640 - 8.0f * i);
  Frames(20);
  for (int step = 0; step < 30 && snowCone->scoopController->inputEnabled; ++step)
    for (int i = 1; i <= 6; ++i) Move(270, 480 + step * 20 + 20.0f * i / 6);
  Up(270, 640);
  Until([&] { return snowCone->scoopController->inputEnabled && InputManager::Instance()->IsSwiping; }, "the tip");
  Shot("snowcone-at-blender");
  Down(270, 640);
  for (int i = 1; i <= 8; ++i) Move(270, 640 - 30.0f * i);
  Up(270, 400);
  Until([&] { return snowCone->currentState == SnowConeLevelStates::BLEND; }, "the blend");
  Down(270, 640);
  Seconds(2);
  Shot("snowcone-blending");
  Until([&] { return snowCone->currentState == SnowConeLevelStates::SYRUP; }, "the syrup", 900);
  Up(270, 640);
  Until([&] { return snowCone->syrupController->inputEnabled; }, "the bottle", 600);
  PickSnowConeSyrup("Strawberry");
  Frames(2);
  Down(270, 520);
  for (int i = 0; i < 150; ++i) Move(270 + 45 * std::sin(i * 0.1f), 510 + 35 * std::cos(i * 0.13f));
  Shot("snowcone-syrup");
  Up(270, 500);
  UI().FinishTopping();
  Seconds(4);
  const engine::Texture2D served = Shot("snowcone-served");
  const Rect rect = ScreenRect(snowCone->cup.get());
  const int area = std::max(1, (rect.x1 - rect.x0) * (rect.y1 - rect.y0));
  EXPECT_GT(rect.x1 - rect.x0, 10) << "the served cup is hardly seen";
  EXPECT_GT(PixelsOfColour(served, rect, snowCone->syrupController->syrupProperties.syrupMaterial.colour), area / 20)
      << "no syrup seen on the served snow";
}

}  // namespace
}  // namespace game::testing
