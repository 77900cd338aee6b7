// The real game booted to a level of one kind, played by the finger through pointer input and by
// the picks the item panels make (each panel's catalogue is called as its button would).
#pragma once
#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/core/LevelManager.h"
#include "game/ui/UIController.h"
#include "tests/game/tools/ToolFixture.h"

namespace game::testing {

class StationLevelFixture : public ToolFixture {
 protected:
  static LevelManager& LM() { return *LevelManager::Instance(); }
  static UIController& UI() { return *UIController::Instance(); }

  // Boots a player past the first level (which would start a popsicle level by itself), then opens
  // a level of the kind as the kind menu does, and lets its template build.
  void StartKind(LevelType kind) {
    engine::Prefs::SetInt("DailyItemIndex", 100);  // every daily reward taken: none is due
    engine::SceneManager::LoadScene("Boot");
    for (int i = 0; i < 600 && ActiveScene() != "Level"; ++i) Step();
    ASSERT_EQ(ActiveScene(), "Level");
    LevelManager::LEVELCOUNT.Set(3);
    Step();
    // The customer at the counter, the start screen up; then as its Play does.
    Until([] { return UIController::Instance() && Shown(UI().MainMenu); }, "the start screen");
    Frames(30);
    UI().ToggleMainMenuScreen(false, false);
    UI().OpenLevel(kind);
    Frames(2);
    ASSERT_TRUE(LM().loadedLevel) << "the kind's template loads";
  }
  // One frame of the game: the render tests draw it too.
  virtual void Step() { eng->Step(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void Down(float x, float y) { Feed(engine::PointerAction::Down, x, y); }
  void Move(float x, float y) { Feed(engine::PointerAction::Move, x, y); }
  void Up(float x, float y) { Feed(engine::PointerAction::Up, x, y); }
  void Feed(engine::PointerAction a, float x, float y) {
    engine::Input::Feed({a, {x, y}});
    Step();
  }
  void Until(const std::function<bool()>& pred, const std::string& what, int maxFrames = 1800) {
    for (int i = 0; i < maxFrames && !pred(); ++i) Step();
    ASSERT_TRUE(pred()) << "never: " << what;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
  // Where a world point shows on the screen, in the pointer's pixels.
  static engine::Vec2 OnScreen(const engine::Vec3& world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {0, 0};
    engine::Vec3 p = cam->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A finger held still for the seconds.
  void Hold(float x, float y, float seconds) {
    Down(x, y);
    Frames(static_cast<int>(seconds * 60));
    Up(x, y);
  }
  // A finger held and dragged from a to b over the seconds, then lifted.
  void Drag(engine::Vec2 a, engine::Vec2 b, float seconds, bool lift = true) {
    Down(a.x, a.y);
    const int n = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n);
      Move(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    if (lift) Up(b.x, b.y);
  }
};

}  // namespace game::testing
