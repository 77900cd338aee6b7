// What the main camera frames while the built-in player plays a level of each kind headless: at
// every shot the camera has come to rest on, the customer's head and torso are each wholly in the
// picture or wholly out of it; on the end screen the dessert is seen whole, from above, clear of every
// button, panel and text of the screen. With DESSERT_FRAMING_SHOTS=D each kind's run keeps its
// start store and pointer script in D/KIND, with the frames of its shots in D/KIND/frames.txt,
// for a replay in the window (`--frames N --screenshot`).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "RealGame.h"
#include "RegularStore.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerManager.h"
#include "game/ui/UIController.h"

namespace autoplay::testing {
namespace {

using game::LevelType;

// A screen rect in pixels (bottom-left origin); `behind` when part of it is behind the camera.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool behind = false;
  bool Empty() const { return x1 < x0; }
  std::string Text() const {
    std::ostringstream s;
    s << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")" << (behind ? " partly behind" : "");
    return s.str();
  }
};

bool WhollyIn(const Box& b, float w, float h) { return !b.behind && b.x0 >= 0 && b.y0 >= 0 && b.x1 <= w && b.y1 <= h; }
bool WhollyOut(const Box& b, float w, float h) { return b.x1 <= 0 || b.y1 <= 0 || b.x0 >= w || b.y0 >= h; }

// The projected bounds of every shown renderer under the object; with `seen`, only of those the
// picture shows at least in part (a piece parked far off screen is not seen).
Box Project(engine::Camera* camera, engine::GameObject* go, bool seen = false) {
  Box b;
  for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>()) {
    // A skinned strip's bounds are those of its flat pose, not of the shape it is bent to.
    if (!r->enabled() || !r->gameObject()->activeInHierarchy() || dynamic_cast<engine::SkinnedMeshRenderer*>(r))
      continue;
    const engine::Bounds w = r->bounds();
    Box one;
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vec3 p = camera->WorldToScreenPoint(
          {corner & 1 ? w.max().x : w.min().x, corner & 2 ? w.max().y : w.min().y, corner & 4 ? w.max().z : w.min().z});
      if (p.z <= 0) one.behind = true;
      one.x0 = std::min(one.x0, p.x), one.y0 = std::min(one.y0, p.y);
      one.x1 = std::max(one.x1, p.x), one.y1 = std::max(one.y1, p.y);
    }
    if (seen && (one.behind || WhollyOut(one, float(engine::Screen::width()), float(engine::Screen::height()))))
      continue;
    b.behind |= one.behind;
    b.x0 = std::min(b.x0, one.x0), b.y0 = std::min(b.y0, one.y0);
    b.x1 = std::max(b.x1, one.x1), b.y1 = std::max(b.y1, one.y1);
  }
  return b;
}

bool Overlap(const Box& b, const engine::Rect& r) {
  return b.x0 < r.x + r.width && r.x < b.x1 && b.y0 < r.y + r.height && r.y < b.y1;
}

// The main camera has come to rest on the active shot.
bool Settled(engine::Camera* camera, int* shot) {
  game::CameraManager* cameras = game::CameraManager::Instance();
  *shot = cameras ? cameras->activeCamera() : -1;
  if (*shot < 0 || !cameras->vCams[static_cast<size_t>(*shot)]) return false;
  const engine::Transform* v = cameras->vCams[static_cast<size_t>(*shot)]->transform();
  const engine::Transform* c = camera->transform();
  return engine::Distance(v->position(), c->position()) < 1e-3f &&
         std::abs(glm::dot(v->rotation(), c->rotation())) > 0.99999f;
}

std::string ShotName(int shot) {
  game::CameraManager* cameras = game::CameraManager::Instance();
  return cameras && shot >= 0 ? cameras->vCams[static_cast<size_t>(shot)]->gameObject()->name.str() : "none";
}

// A player past the first levels with the kind and its items open, the toppings stage unlocked.
std::function<void()> KindOpen(const char* unlockKey) {
  return [unlockKey] {
    engine::Prefs::SetInt("NlevelCount", 3);
    engine::Prefs::SetInt("LevelDataSet", 1);
    engine::Prefs::SetInt("DailyItemIndex", 1000);
    engine::Prefs::SetInt(unlockKey, 1);
    engine::Prefs::SetInt("dipUnlocked", 1);
    engine::Prefs::SetInt("NToppingsUnlocked", 1);
    UnlockEvery<game::IceCreamConeProperties>("Ice Cream Cone_");
    UnlockEvery<game::IceCreamLiquidProperties>("Ice Cream Liquid_");
    UnlockEvery<game::IceCreamFillingProperties>("Ice Cream Filling_");
    UnlockEvery<game::ToppingProperties>("Topping_");
  };
}

// A player whose next level, the third, is the first of a kind's own menu.
std::function<void()> BeforeCountThree(std::vector<std::pair<const char*, int>> keys) {
  return [keys] {
    engine::Prefs::SetInt("NlevelCount", 2);
    engine::Prefs::SetInt("DailyItemIndex", 1000);
    for (const auto& [key, value] : keys) engine::Prefs::SetInt(key, value);
  };
}

class FramingTest : public RealGame {};

TEST_F(FramingTest, EachKindFramesTheCustomerWholeOrNotAtAllAndShowsTheDessertWholeAtTheEnd) {
  struct Case {
    const char* id;
    LevelType kind;
    std::function<void()> store;
  };
  const Case cases[] = {
      {"regular", LevelType::Regular, RegularStore()},
      {"popsicle", LevelType::Popsicle, BeforeCountThree({{"PopsicleUnlocked", 1}, {"NToppingsUnlocked", 1}})},
      {"cone", LevelType::IceCreamCone, KindOpen("ConeUnlocked")},
      {"waffle", LevelType::Waffle, KindOpen("WaffleUnlocked")},
      {"snowcone", LevelType::SnowCone, BeforeCountThree({{"SnowConeUnlocked", 1}})},
  };
  const char* keep = std::getenv("DESSERT_FRAMING_SHOTS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    RunOptions options;
    options.road.kind = c.kind;
    const std::filesystem::path save = keep ? std::filesystem::path(keep) / c.id : dir / "save";
    std::filesystem::create_directories(save);
    std::string error;
    Start(options, dir / c.id, [&] {
      c.store();
      if (keep) {
        EXPECT_TRUE(PlaySave::SaveStore(session->storeFile(), save, error)) << error;
      }
    });
    std::map<int, long> firstFrameOfShot;
    std::map<std::pair<int, std::string>, std::string> cutParts;  // shot and part: its rect there
    bool ended = false;
    long endFrame = -1;
    for (long i = 0; i < 200000 && !run->finished() && !ended; ++i) {
      session->engine().Step();
      engine::Camera* camera = engine::Camera::main();
      game::CustomerManager* customers = game::CustomerManager::Instance();
      game::Customer* customer = customers ? customers->customer.get() : nullptr;
      game::UIController* ui = game::UIController::Instance();
      int shot = -1;
      if (!camera || !customer || !Settled(camera, &shot)) continue;
      if (!firstFrameOfShot.count(shot)) firstFrameOfShot[shot] = run->frames();
      const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
      // At the counter spot, not on the way in or out.
      const bool standing = std::abs(customer->transform()->position().x) < 0.05f;
      // Neither the head nor the torso under it is cut by the picture's edge: a torso cut at the
      // neck reads as a headless giant even with the head well out.
      for (const char* part : {"Body/Spine/Head", "Body/Spine/Torso"}) {
        engine::Transform* t = customer->transform()->Find(part);
        if (!t || !standing) continue;
        const Box b = Project(camera, t->gameObject());
        if (!b.Empty() && !WhollyIn(b, w, h) && !WhollyOut(b, w, h) && !cutParts.count({shot, part}))
          cutParts[{shot, part}] = b.Text();
      }
      // A face in the picture is never under the stage dots or the stage's bar.
      engine::Transform* faceBone = customer->transform()->Find("Body/Spine/Head");
      const Box face = faceBone && standing ? Project(camera, faceBone->gameObject()) : Box{};
      if (ui && !face.Empty() && WhollyIn(face, w, h)) {
        for (engine::GameObject* hud : {ui->stageProgressParent.get(),
                                        ui->progressBar ? ui->progressBar->gameObject() : nullptr}) {
          if (!hud || !hud->activeInHierarchy()) continue;
          for (engine::Graphic* g : hud->GetComponentsInChildren<engine::Graphic>()) {
            if (!g->gameObject()->activeInHierarchy() || g->drawColor().a < 0.05f) continue;
            const engine::Rect r = g->rectTransform()->WorldRect();
            if (Overlap(face, r) && !cutParts.count({shot, "face"}))
              cutParts[{shot, "face"}] = "under " + g->gameObject()->name + " " + face.Text();
          }
        }
      }
      if (!ui || !ui->EndScreen || !ui->EndScreen->activeInHierarchy() || !customer->item || !customer->canRotate)
        continue;
      ended = true;
      endFrame = run->frames();
      // The dessert, turning on display: whole in the picture, seen from above, clear of the screen.
      const Box dessert = Project(camera, customer->item.get(), true);
      ASSERT_FALSE(dessert.Empty());
      EXPECT_TRUE(WhollyIn(dessert, w, h)) << "the dessert is cut by the picture's edge: " << dessert.Text();
      float top = -1e9f;
      for (engine::Renderer* r : customer->item->GetComponentsInChildren<engine::Renderer>())
        if (r->gameObject()->activeInHierarchy() && !WhollyOut(Project(camera, r->gameObject()), w, h))
          top = std::max(top, r->bounds().max().y);
      EXPECT_GT(camera->transform()->position().y, top) << "the camera is below the dessert's top";
      EXPECT_GT((dessert.x1 - dessert.x0) * (dessert.y1 - dessert.y0), w * h * 0.02f) << "too small to see";
      for (engine::Graphic* g : ui->EndScreen->GetComponentsInChildren<engine::Graphic>()) {
        if (!g->gameObject()->activeInHierarchy() || g->drawColor().a < 0.05f) continue;
        const engine::Rect r = g->rectTransform()->WorldRect();
        // A backdrop over the whole screen, or a coin yet to fly.
        if (r.width * r.height > w * h * 0.5f || r.width * r.height <= 0) continue;
        EXPECT_FALSE(Overlap(dessert, r)) << g->gameObject()->name << " at (" << r.x << ", " << r.y << ") size ("
                                          << r.width << ", " << r.height << ") covers the dessert " << dessert.Text();
      }
      // The customer's reaction is in the picture too.
      if (engine::Transform* head = customer->transform()->Find("Body/Spine/Head")) {
        EXPECT_TRUE(WhollyIn(Project(camera, head->gameObject()), w, h))
            << "the customer's face is not seen: " << Project(camera, head->gameObject()).Text();
      }
    }
    EXPECT_TRUE(ended) << "no end screen with the dessert; " << run->failure();
    for (const auto& [at, rect] : cutParts)
      ADD_FAILURE() << "shot " << ShotName(at.first) << " cuts the customer's " << at.second << ": " << rect;
    if (keep) {
      std::ofstream frames(save / "frames.txt");
      for (const auto& [shot, frame] : firstFrameOfShot) frames << frame << " " << ShotName(shot) << "\n";
      frames << endFrame << " end screen\n";
      EXPECT_TRUE(PlaySave::SaveScript(run->recorder(), save, 7, run->frames(), {}, error)) << error;
    }
    Stop();
    std::filesystem::remove_all(dir / c.id);
  }
}

}  // namespace
}  // namespace autoplay::testing
