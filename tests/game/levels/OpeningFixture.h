// A scene per opening, loaded fresh for each test, with a finger that presses, drags and lifts
// through the engine's input (one change a frame), and a view of the opening under test: its live
// flag, the animator its swipe scrubs and the sound it makes.
#pragma once
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "game/core/InputManager.h"
#include "game/levels/regular/BananaPeeling.h"
#include "game/levels/regular/ChocolateOpening.h"
#include "game/levels/regular/CookieOpening.h"
#include "game/levels/regular/DoritoOpening.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/JellyPeeling.h"
#include "game/levels/regular/OpeningScrub.h"
#include "game/levels/regular/WatermelonSlicing.h"
#include "game/ui/UIController.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {

// What a test needs of each opening, whichever it is.
struct OpeningView {
  engine::Ref<engine::GameObject> root;
  std::function<bool()> live;         // scrubbing would move it now
  std::function<bool()> waitsForTap;  // the jelly, before its tap
  std::function<engine::Animator*()> scrubbed;
  std::function<engine::GameObject*()> sound;
  std::function<void()> step;  // one scrub step, as the physics step runs it while live
};

class OpeningFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    // Ads through the services, which close at once and keep what was shown.
    SNPCore::Setup();
  }

  // Loads "Openings/<name>"; its opening starts on the first frame, as the level flow starts it.
  void Load(const std::string& name) {
    engine::SceneManager::LoadScene("Openings/" + name);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Openings/" + name && IngredientLevelManager::Instance(); }));
    engine::GameObject* stage = engine::GameObject::Find("Level/OpeningStage");
    ASSERT_TRUE(stage);
    view = ViewOf(stage);
    ASSERT_TRUE(view.live) << name << " has no opening the tests know";
  }

  static OpeningView ViewOf(engine::GameObject* stage) {
    OpeningView v;
    v.root = stage;
    v.waitsForTap = [] { return false; };
    if (auto* o = stage->GetComponent<PackOpening>()) {
      engine::Ref<PackOpening> c = o;
      v.step = [c] {
        if (c) c->Open();
      };
      v.live = [c] { return c && c->isOpening; };
      v.scrubbed = [c] { return c ? c->openAnim.get() : nullptr; };
      v.sound = [c] { return c ? c->openingSound.get() : nullptr; };
    } else if (auto* o = stage->GetComponent<ChocolateOpening>()) {
      engine::Ref<ChocolateOpening> c = o;
      v.step = [c] {
        if (c) c->Open();
      };
      v.live = [c] { return c && c->isOpening; };
      v.scrubbed = [c]() -> engine::Animator* {
        return c && c->index < static_cast<int>(c->openAnims.size()) ? c->openAnims[c->index].get() : nullptr;
      };
      v.sound = [c] { return c ? c->openingSound.get() : nullptr; };
    } else if (auto* o = stage->GetComponent<BananaPeeling>()) {
      engine::Ref<BananaPeeling> c = o;
      v.step = [c] {
        if (c) c->Peel();
      };
      v.live = [c] { return c && c->isPeeling; };
      v.scrubbed = [c]() -> engine::Animator* {
        return c && c->index < static_cast<int>(c->peelAnims.size()) ? c->peelAnims[c->index].get() : nullptr;
      };
      v.sound = [c] { return c ? c->peelingSound.get() : nullptr; };
    } else if (auto* o = stage->GetComponent<JellyPeeling>()) {
      engine::Ref<JellyPeeling> c = o;
      v.step = [c] {
        if (c) c->Peel();
      };
      v.live = [c] { return c && c->isPeeling && c->canPeel; };
      v.waitsForTap = [c] { return c && c->isPeeling && !c->canPeel; };
      v.scrubbed = [c] { return c ? c->PeelAnim.get() : nullptr; };
      v.sound = [c] { return c ? c->peelingSound.get() : nullptr; };
    } else if (auto* o = stage->GetComponent<WatermelonSlicing>()) {
      engine::Ref<WatermelonSlicing> c = o;
      v.step = [c] {
        if (c) c->Slice();
      };
      v.live = [c] { return c && c->isSlicing; };
      v.scrubbed = [c] { return c ? c->sliceAnim.get() : nullptr; };
      v.sound = [c] { return c ? c->slicingSound.get() : nullptr; };
    }
    return v;
  }

  // ---- the finger (screen pixels, origin bottom-left)
  void Press(engine::Vec2 at) { Pointer(engine::PointerAction::Down, at); }
  void MoveTo(engine::Vec2 at) { Pointer(engine::PointerAction::Move, at); }
  void Lift() { Pointer(engine::PointerAction::Up, finger); }
  bool down = false;
  engine::Vec2 finger{0};

  // Presses, then drags by offset over `frames` frames; the finger stays down.
  void Drag(engine::Vec2 from, engine::Vec2 offset, int frames) {
    Press(from);
    for (int i = 1; i <= frames; ++i) MoveTo(from + offset * (static_cast<float>(i) / frames));
  }
  void Tap(engine::Vec2 at) {
    Press(at);
    Lift();
  }

  // Frames until the opening is live, tapping once for the jelly's lid.
  bool WaitUntilLive() {
    return StepUntil([&] {
      if (view.waitsForTap() && !down) Tap({270, 500});
      return view.live();
    });
  }

  // Plays the opening to its end like a player: taps when it waits for a tap, holds the finger
  // `distance` pixels along its direction while it is live, lifts while it is not. False when
  // pouring has not been asked for within maxFrames. each() runs after every frame.
  bool PlayToEnd(ScrubDirection direction, float distance = 200, int maxFrames = 2400,
                 const std::function<void()>& each = {}) {
    engine::Vec2 start = direction == ScrubDirection::Down ? engine::Vec2(270, 600) : engine::Vec2(150, 500);
    engine::Vec2 offset = direction == ScrubDirection::Down ? engine::Vec2(0, -distance) : engine::Vec2(distance, 0);
    for (int i = 0; i < maxFrames && PouringAsked() == 0; ++i) {
      if (view.waitsForTap() && !down) {
        Tap({270, 500});
      } else if (view.live()) {
        if (!down)
          Press(start);
        else
          MoveTo(start + offset);
      } else if (down) {
        Lift();
      } else {
        eng->Step();
      }
      WatchGreeting();
      if (each) each();
    }
    if (down) Lift();
    return PouringAsked() > 0;
  }

  // ---- what the opening told the level flow and the screens
  IngredientLevelManager* Flow() const { return IngredientLevelManager::Instance(); }
  // The flow opens and closes its analytics steps through the analytics sink.
  static std::vector<std::string> Steps(const char* event) {
    std::vector<std::string> names;
    for (const auto& e : engine::services::Analytics::Events())
      if (e.name == event) names.push_back(e.params.value("miniMissionName", ""));
    return names;
  }
  static std::vector<std::string> StepsClosed() { return Steps("miniLevelCompleted"); }
  static int StepsClosed(const std::string& name) {
    auto closed = StepsClosed();
    return static_cast<int>(std::count(closed.begin(), closed.end(), name));
  }
  // The flow was handed count pieces, each once and each still in the scene.
  void ExpectPiecesHandedOnce(size_t count) const {
    const auto& pieces = Flow()->IngredientPieces;
    EXPECT_EQ(pieces.size(), count);
    std::set<engine::GameObject*> distinct;
    for (const auto& p : pieces) {
      ASSERT_TRUE(p);
      EXPECT_TRUE(p->activeInHierarchy()) << p->name;
      distinct.insert(p.get());
    }
    EXPECT_EQ(distinct.size(), pieces.size()) << "each piece is handed over once";
  }
  // Pouring started: the flow is in it and opened its step.
  int PouringAsked() const {
    if (!Flow() || Flow()->currentLevelState != LevelStates::POURING) return 0;
    auto opened = Steps("miniLevelStarted");
    return static_cast<int>(std::count(opened.begin(), opened.end(), "regular_pour"));
  }
  // Stage dots showing the completed sprite.
  static int DotsLit() {
    UIController* ui = UIController::Instance();
    int n = 0;
    for (const auto& dot : ui->stages) n += dot && dot->sprite == ui->completedStageSprite;
    return n;
  }
  // Greetings seen while playing: each shows the greeting text anew.
  int Greetings() const { return greetings_; }
  static bool TutorialShown(int index) {
    const auto& tutorials = UIController::Instance()->Tutorials;
    return index >= 0 && index < static_cast<int>(tutorials.size()) && tutorials[index] &&
           tutorials[index]->activeSelf();
  }
  static bool AnyTutorialShown() {
    for (const auto& t : UIController::Instance()->Tutorials)
      if (t && t->activeSelf()) return true;
    return false;
  }
  float Bar() const { return UIController::Instance()->progressBar->fill(); }
  std::vector<std::string> Placements() const {
    std::vector<std::string> out;
    for (const auto& shown : engine::services::Ads::History()) out.push_back(shown.placement);
    return out;
  }
  static float T(const engine::Animator* a) { return a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : -1; }

  OpeningView view;

 private:
  void WatchGreeting() {
    UIController* ui = UIController::Instance();
    bool shown = ui && ui->greetText && ui->greetText->gameObject()->activeSelf();
    if (shown && !greetShown_) ++greetings_;
    greetShown_ = shown;
  }
  int greetings_ = 0;
  bool greetShown_ = false;

  void Pointer(engine::PointerAction action, engine::Vec2 at) {
    engine::Input::Feed({action, at});
    finger = at;
    if (action == engine::PointerAction::Down) down = true;
    if (action == engine::PointerAction::Up) down = false;
    eng->Step();
  }
};

}  // namespace game::testing
