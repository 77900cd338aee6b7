// Each kind's dessert on the end screen, seen in the window: a level is played headless by the
// built-in player up to the end screen turning the dessert, its pointer script is saved there and
// replayed by `dessert --screenshot` off-screen, and the picture is checked for the dessert's own
// colour inside the screen rect the headless run projected it to. The pictures stay beside the
// test (served-popsicle.png, served-snowcone.png) to look at.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GameCommand.h"
#include "RealGame.h"
#include "app/autoplay/GameState.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "game/core/CustomerManager.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/ui/UIController.h"

namespace autoplay::testing {
namespace {

using game::LevelType;

struct Rect {
  int x0 = 100000, y0 = 100000, x1 = -100000, y1 = -100000;
};

// The screen rect (pixels, bottom-left origin) of every renderer under the object.
Rect ScreenRect(engine::GameObject* go) {
  engine::Camera* cam = engine::Camera::main();
  Rect r;
  for (engine::Renderer* renderer : go->GetComponentsInChildren<engine::Renderer>()) {
    const engine::Bounds b = renderer->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vec3 p = cam->WorldToScreenPoint(
          {corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y, corner & 4 ? b.max().z : b.min().z});
      r.x0 = std::min(r.x0, int(p.x));
      r.y0 = std::min(r.y0, int(p.y));
      r.x1 = std::max(r.x1, int(p.x));
      r.y1 = std::max(r.y1, int(p.y));
    }
  }
  return r;
}

// Pixels in the rect of the colour's hue, whatever the light on them.
int PixelsOfHue(const engine::Texture2D& shot, const Rect& r, engine::Color want) {
  auto hue = [](engine::Color c) {
    const float sum = c.r + c.g + c.b + 1e-4f;
    return engine::Vec3(c.r / sum, c.g / sum, c.b / sum);
  };
  const engine::Vec3 w = hue(want);
  int n = 0;
  for (int y = std::max(0, r.y0); y < std::min(shot.height(), r.y1); ++y)
    for (int x = std::max(0, r.x0); x < std::min(shot.width(), r.x1); ++x) {
      const engine::Color c = shot.GetPixel(x, y);
      if (c.r + c.g + c.b < 0.15f) continue;
      const engine::Vec3 d = hue(c) - w;
      n += std::abs(d.x) + std::abs(d.y) + std::abs(d.z) < 0.12f;
    }
  return n;
}

struct Served {
  bool shown = false;
  Rect rect;
  engine::Color colour;
};

class ServedRenderTest : public RealGame {
 protected:
  // Plays until the end screen has turned the dessert for a second; the rect there and the colour
// the level gave it.
  Served PlayToTheEndScreen(LevelType kind) {
    Served out;
    double since = -1;
    for (long i = 0; i < 200000 && !run->finished(); ++i) {
      session->engine().Step();
      // The end screen changes the level under the dessert: its colour is read while it lasts.
      if (kind == LevelType::Popsicle) {
        if (auto* level = game::PopsicleLevelManager::Instance())
          out.colour = level->syrupController->liquidProperties.popsicleLiquidMaterial.colour;
      } else if (auto* level = game::SnowConeLevelManager::Instance()) {
        out.colour = level->syrupController->syrupProperties.syrupMaterial.colour;
      }
      game::UIController* ui = game::UIController::Instance();
      game::CustomerManager* customers = game::CustomerManager::Instance();
      game::Customer* customer = customers ? customers->customer.get() : nullptr;
      if (!ui || !ui->EndScreen || !ui->EndScreen->activeInHierarchy() || !customer || !customer->item ||
          !customer->canRotate)
        continue;
      if (since < 0) since = engine::Time::unscaledTime();
      if (engine::Time::unscaledTime() - since < 1) continue;
      out.shown = true;
      out.rect = ScreenRect(customer->item.get());
      return out;
    }
    return out;
  }
};

TEST_F(ServedRenderTest, EachKindsDessertShowsOnTheEndScreen) {
  struct Case {
    LevelType kind;
    const char* picture;
    std::vector<std::pair<const char*, int>> store;
  };
  const Case cases[] = {{LevelType::Popsicle, "served-popsicle.png", {}},
                        {LevelType::SnowCone, "served-snowcone.png", {{"SnowConeUnlocked", 1}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    const std::filesystem::path save = dir / c.picture;
    std::filesystem::create_directories(save);
    RunOptions options;
    options.road.kind = c.kind;
    std::string error;
    Start(options, dir / "game", [&] {
      if (!c.store.empty()) {
        engine::Prefs::SetInt("NlevelCount", 2);
        engine::Prefs::SetInt("DailyItemIndex", 1000);
        for (const auto& [key, value] : c.store) engine::Prefs::SetInt(key, value);
      }
      ASSERT_TRUE(PlaySave::SaveStore(session->storeFile(), save, error)) << error;
    });
    const Served served = PlayToTheEndScreen(c.kind);
    ASSERT_TRUE(served.shown) << "no end screen with the dessert; " << run->failure();
    const long frames = run->frames();
    ASSERT_TRUE(PlaySave::SaveScript(run->recorder(), save, 7, frames, {}, error)) << error;
    Stop();

    const std::filesystem::path picture = std::filesystem::current_path() / c.picture;
    std::filesystem::remove(picture);
    Ran ran =
        RunGame("SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}",
                "--data-dir '" + save.string() + "' --seed 7 --ads=instant --script '" + (save / "play.txt").string() +
                    "' --frames " + std::to_string(frames) + " --screenshot '" + picture.string() + "'",
                dir / "stderr.txt");
    ASSERT_EQ(ran.exit, 0) << ran.out << engine::ReadFile(dir / "stderr.txt").value_or("");
    std::shared_ptr<engine::Texture2D> shot = engine::LoadTexture(picture.string());
    ASSERT_TRUE(shot) << picture;
    const Rect& r = served.rect;
    const int area = std::max(1, (r.x1 - r.x0) * (r.y1 - r.y0));
    EXPECT_GT(r.x1 - r.x0, 20) << "the dessert is hardly seen";
    EXPECT_GT(PixelsOfHue(*shot, r, served.colour), area / 20)
        << "its colour is not in its rect (" << r.x0 << ", " << r.y0 << ") to (" << r.x1 << ", " << r.y1 << "), colour "
        << served.colour.r << " " << served.colour.g << " " << served.colour.b << ", picture " << shot->width() << "x"
        << shot->height();
    std::filesystem::remove_all(dir / "game");
  }
}

}  // namespace
}  // namespace autoplay::testing
