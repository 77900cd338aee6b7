// The player's gestures land where a person would press: an element's rect at any screen size,
// a world point through whatever the main camera does, a swipe the game's input recognises.
#include <cmath>
#include <functional>
#include <optional>

#include "PlayFixture.h"
#include "app/autoplay/Steer.h"
#include "engine/render/Camera.h"
#include "game/core/InputManager.h"

namespace autoplay::testing {
namespace {

using engine::Button;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
namespace UI = engine::UI;

class GestureTest : public PlayFixture {
 protected:
  void Restart(int width, int height) {
    eng.reset();
    engine::Screen::SetSize(width, height);
    eng = std::make_unique<engine::Engine>();
    eng->GetSystem<engine::InputSystem>();
    player = MakePlayer();
  }
};

void CountClicks(Button* b, int& count) {
  b->onClick.AddListener([&count] { ++count; });
}

TEST_F(GestureTest, TapsAButtonThroughItsRectAtEveryScreenSize) {
  // A corner button moves on the screen with its size; a fixed point would miss it on another.
  const Vec2 sizes[] = {{540, 960}, {1080, 1920}, {720, 1280}, {960, 540}};
  for (Vec2 size : sizes) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    Restart(static_cast<int>(size.x), static_cast<int>(size.y));
    GameObject* canvas = UI::NewCanvas("Canvas");
    Button* centre = UI::NewButton("Centre", canvas->transform(), "Centre", {0, 0}, {500, 500});
    Button* corner = UI::NewButton("Corner", canvas->transform(), "Corner", {-160, -120}, {240, 140});
    corner->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    int cornerClicks = 0, centreClicks = 0;
    CountClicks(corner, cornerClicks);
    CountClicks(centre, centreClicks);
    eng->Step();

    ASSERT_TRUE(Play(player->Tap(Spot::Of(corner))));
    EXPECT_FALSE(player->failed()) << player->failure();
    EXPECT_EQ(cornerClicks, 1);
    EXPECT_EQ(centreClicks, 0);
    EXPECT_TRUE(corner->GetComponent<RectTransform>()->ContainsScreenPoint(player->fingerAt()));

    ASSERT_TRUE(Play(player->Tap(Spot::Named("Canvas/Centre"))));
    EXPECT_EQ(centreClicks, 1);
    EXPECT_EQ(cornerClicks, 1);
  }
}

TEST_F(GestureTest, AnElementThatCannotBePressedFailsTheRunSayingWhyAndGetsNoTap) {
  struct Case {
    const char* name;
    std::function<void(Button*, GameObject* canvas)> spoil;
    const char* failure;
  };
  const Case cases[] = {
      {"hidden", [](Button* b, GameObject*) { b->gameObject()->SetActive(false); },
       "waited 10.0 s to tap 'Button': it is not shown"},
      {"covered",
       [](Button*, GameObject* canvas) {
         UI::NewImage("Overlay", canvas->transform(), engine::Colors::Black, {0, 0}, {1080, 1920});
       },
       "waited 10.0 s to tap 'Button': it is covered by 'Overlay' at (270, 480)"},
      {"not interactable", [](Button* b, GameObject*) { b->interactable = false; },
       "waited 10.0 s to tap 'Button': it is not interactable"},
      {"off the screen",
       [](Button* b, GameObject*) {
         b->GetComponent<RectTransform>()->SetAnchoredPosition({0, 2000});
       },
       "waited 10.0 s to tap 'Button': it is off the screen at (270, 1480)"},
      {"gone", [](Button* b, GameObject*) { engine::Destroy(b->gameObject()); },
       "waited 10.0 s to tap 'Button': it is gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(540, 960);
    GameObject* canvas = UI::NewCanvas("Canvas");
    Button* button = UI::NewButton("Button", canvas->transform(), "Go", {0, 0}, {300, 120});
    int clicks = 0;
    CountClicks(button, clicks);
    Spot spot = Spot::Of(button);
    c.spoil(button, canvas);
    eng->Step();
    const long start = engine::Time::frameCount();
    ASSERT_TRUE(Play(player->Tap(spot)));
    EXPECT_TRUE(player->failed());
    EXPECT_EQ(player->failure(), c.failure);
    EXPECT_NEAR(engine::Time::frameCount() - start, 600, 2) << "ten simulated seconds of waiting";
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(player->fingerDown());
  }
}

// Shows its object's button at a frame, then slides it left for a while.
class SlideIn : public engine::Component {
 public:
  GameObject* target = nullptr;
  long showAt = 30, stopAt = 50;
  void OnFrame() override {
    long f = engine::Time::frameCount();
    if (f == showAt) target->SetActive(true);
    if (f > showAt && f <= stopAt) {
      auto* rt = target->GetComponent<RectTransform>();
      rt->SetAnchoredPosition(rt->anchoredPosition() - Vec2(12, 0));
    }
  }
};

TEST_F(GestureTest, ATapWaitsForItsElementToBeShownAndToHoldStill) {
  GameObject* canvas = UI::NewCanvas("Canvas");
  Button* button = UI::NewButton("Button", canvas->transform(), "Go", {120, 0}, {200, 120});
  button->gameObject()->SetActive(false);
  int clicks = 0;
  CountClicks(button, clicks);
  auto* slide = GameObject::Create("Slide")->AddComponent<SlideIn>();
  slide->target = button->gameObject();
  auto* trace = GameObject::Create("Trace")->AddComponent<InputTrace>();

  ASSERT_TRUE(Play(player->Tap(Spot::Named("Button"))));
  EXPECT_FALSE(player->failed()) << player->failure();
  EXPECT_EQ(clicks, 1);
  long pressed = 0;
  for (const InputFrame& f : trace->frames)
    if (f.down) pressed = f.frame;
  EXPECT_GT(pressed, slide->stopAt) << "pressed while the button was still sliding";
  EXPECT_LE(pressed, slide->stopAt + 3);
}

// The main camera looking down on the ground's middle from above and behind.
GameObject* MainCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({1, 7, -9});
  cam->transform()->LookAt(Vec3(0, 0, 0));
  cam->AddComponent<engine::Camera>();
  return cam;
}

// Puts its object where the finger's ray meets the ground (y = 0) while the finger is down.
class FollowFinger : public engine::Component {
 public:
  void OnFrame() override {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !engine::Input::pointerHeld()) return;
    engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    if (std::fabs(ray.direction.y) < 1e-6f) return;
    float t = -ray.origin.y / ray.direction.y;
    if (t > 0) transform()->SetPosition(ray.GetPoint(t));
  }
};

// Slides its object along x a little each frame.
class Drift : public engine::Component {
 public:
  void OnFrame() override { transform()->Translate({0.02f, 0, 0}, engine::Space::World); }
};

TEST_F(GestureTest, ADragAlongWorldPointsIsFollowedByAnObjectThroughAMovingMainCamera) {
  GameObject* cam = MainCamera();
  cam->AddComponent<Drift>();  // the camera moves while the finger does
  GameObject* puck = GameObject::Create("Puck");
  puck->AddComponent<FollowFinger>();
  const Vec3 a(-2, 0, -1), b(2, 0, 1), c(0, 0, 3);
  float nearestToB = 1e9f;
  struct Watch : engine::Component {
    GameObject* puck;
    Vec3 b;
    float* nearest;
    void OnLateFrame() override { *nearest = std::min(*nearest, glm::distance(puck->transform()->position(), b)); }
  };
  auto* watch = GameObject::Create("Watch")->AddComponent<Watch>();
  watch->puck = puck;
  watch->b = b;
  watch->nearest = &nearestToB;
  eng->Step();

  ASSERT_TRUE(Play(player->Drag({Spot::World(a), Spot::World(b), Spot::World(c)}, 1.5f)));
  EXPECT_FALSE(player->failed()) << player->failure();
  // A frame behind the moving camera, as a finger is (had the points been seen once, at the
  // start, the camera's drift would put the end over a unit away).
  Vec3 end = puck->transform()->position();
  EXPECT_NEAR(end.x, c.x, 0.04f);
  EXPECT_NEAR(end.z, c.z, 0.04f);
  EXPECT_LT(nearestToB, 0.1f) << "the drag went through the middle point";
}

TEST_F(GestureTest, ASwipeSetsTheGameInputsFlagOfItsDirectionOnly) {
  struct Case {
    Direction direction;
    const char* flags;
  };
  const Case cases[] = {{Direction::Up, "U"}, {Direction::Down, "D"}, {Direction::Left, "L"}, {Direction::Right, "R"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    Restart(540, 960);
    auto* input = GameObject::Create("InputManager")->AddComponent<game::InputManager>();
    input->SetSwipe(true);
    eng->Step();
    ASSERT_TRUE(Play(player->Swipe(Spot::Screen({270, 480}), c.direction)));
    std::string flags = std::string(input->swipeLeft ? "L" : "") + (input->swipeRight ? "R" : "") +
                        (input->swipeDown ? "D" : "") + (input->swipeUp ? "U" : "");
    EXPECT_EQ(flags, c.flags);
  }
}

TEST_F(GestureTest, AHoldKeepsTheFingerStillForItsTimeAndAMoveFollowsIt) {
  auto* trace = GameObject::Create("Trace")->AddComponent<InputTrace>();
  eng->Step();
  ASSERT_TRUE(Play(player->Hold(Spot::Screen({100, 200}), 0.5f)));
  long began = -1, ended = -1;
  for (const InputFrame& f : trace->frames) {
    if (f.down) began = f.frame;
    if (f.up) ended = f.frame;
    if (began >= 0 && ended < 0 && f.frame > began) {
      EXPECT_EQ(f.phase, engine::TouchPhase::Stationary) << Describe(f);
      EXPECT_EQ(f.position, Vec2(100, 200)) << Describe(f);
    }
  }
  ASSERT_GE(began, 0);
  EXPECT_NEAR(ended - began, 30, 1) << "half a simulated second at 60 frames a second";

  // Pressed, moved while held, released where it went.
  trace->frames.clear();
  ASSERT_TRUE(Play(player->Press(Spot::Screen({100, 200}))));
  ASSERT_TRUE(Play(player->MoveTo(Spot::Screen({300, 600}), 0.25f)));
  EXPECT_TRUE(player->fingerDown());
  ASSERT_TRUE(Play(player->Release()));
  eng->Step();
  ASSERT_FALSE(trace->frames.empty());
  int moved = 0;
  for (const InputFrame& f : trace->frames) moved += f.touches && f.phase == engine::TouchPhase::Moved;
  EXPECT_NEAR(moved, 15, 1);
  EXPECT_EQ(trace->frames.back().position, Vec2(300, 600));
  EXPECT_FALSE(player->failed()) << player->failure();
}

// The gestures on a clock of 1/fps seconds a frame: each step lasts as long as at 60 fps.
class GestureAtRate : public GestureTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    eng.reset();
    eng = std::make_unique<engine::Engine>(engine::EngineConfig{.simulatedFrameTime = 1.0f / Frame()});
    eng->GetSystem<engine::InputSystem>();
    player = MakePlayer();
  }
  float Frame() const { return static_cast<float>(GetParam()); }
  static double Now() { return engine::Time::unscaledTime(); }
  // The simulated seconds the routine takes.
  double Timed(engine::Routine routine) {
    const double start = Now();
    EXPECT_TRUE(Play(std::move(routine)));
    return Now() - start;
  }
};

// When the finger went down and came up, in simulated seconds.
class HeldTime : public engine::Component {
 public:
  double downAt = -1, upAt = -1;
  void OnFrame() override {
    const bool held = engine::Input::GetMouseButton(0);
    if (held && downAt < 0) downAt = engine::Time::unscaledTime();
    if (!held && downAt >= 0 && upAt < 0) upAt = engine::Time::unscaledTime();
  }
};

// Slides its element left at a steady speed for a while.
class SteadyDrift : public engine::Component {
 public:
  float pixelsASecond = 90, seconds = 2;
  void OnFrame() override {
    if (engine::Time::unscaledTime() > seconds) return;
    auto* rt = GetComponent<RectTransform>();
    rt->SetAnchoredPosition(rt->anchoredPosition() - Vec2(pixelsASecond * engine::Time::unscaledDeltaTime(), 0));
  }
};

TEST_P(GestureAtRate, ATapHoldsTheFingerDownASixtiethOfASecond) {
  Button* button = UI::NewButton("Button", UI::NewCanvas("Canvas")->transform(), "Go", {0, 0}, {200, 120});
  int clicks = 0;
  CountClicks(button, clicks);
  auto* held = GameObject::Create("Held")->AddComponent<HeldTime>();
  eng->Step();
  ASSERT_TRUE(Play(player->Tap(Spot::Of(button))));
  EXPECT_EQ(clicks, 1);
  ASSERT_GE(held->upAt, 0);
  EXPECT_GE(held->upAt - held->downAt, 1.0 / 60 - 1e-5);
  EXPECT_LT(held->upAt - held->downAt, 1.0 / 60 + 1 / Frame());
}

TEST_P(GestureAtRate, AWaitOfFramesLastsAsManySixtiethsOfASecond) {
  const double took = Timed(player->WaitFrames(6));
  EXPECT_GE(took, 0.1 - 1e-5);
  EXPECT_LT(took, 0.1 + 1 / Frame());
}

TEST_P(GestureAtRate, AButtonDriftingSlowerThanTheSteadinessIsTappedAtOnce) {
  // 90 pixels a second: 1.5 a frame at 60 fps, still enough to press.
  Button* button = UI::NewButton("Button", UI::NewCanvas("Canvas")->transform(), "Go", {0, 0}, {200, 120});
  button->gameObject()->AddComponent<SteadyDrift>();
  int clicks = 0;
  CountClicks(button, clicks);
  eng->Step();
  const double took = Timed(player->Tap(Spot::Of(button)));
  EXPECT_FALSE(player->failed()) << player->failure();
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(took, 0.1 + 3 / Frame()) << "waited for the drift to end";
}

// A tool that follows the finger, steered onto a mark as a hand steers the bottle or the
// spatulas: at every rate it comes as near, though at a high rate each frame's step is under half
// a pixel.
TEST_P(GestureAtRate, ASteeredToolComesAsNearItsMark) {
  MainCamera();
  GameObject* puck = GameObject::Create("Puck");
  puck->AddComponent<FollowFinger>();
  const Vec3 mark(1, 0, 2);
  eng->Step();
  ASSERT_TRUE(Play(player->Press(Spot::Screen({120, 200}))));
  const double until = Now() + 2;
  std::function<std::optional<Vec2>()> steer = [&]() -> std::optional<Vec2> {
    return Steer(player->steerFrom(), puck->transform()->position(), mark);
  };
  ASSERT_TRUE(Play(player->Follow(
      steer, [&] { return Now() >= until; }, "the puck onto its mark")));
  ASSERT_TRUE(Play(player->Release()));
  const std::optional<Vec2> at = OnScreenAt(puck->transform()->position()), want = OnScreenAt(mark);
  ASSERT_TRUE(at && want);
  EXPECT_LT(glm::distance(*at, *want), 1.5f) << "pixels short of the mark";
}

INSTANTIATE_TEST_SUITE_P(Rates, GestureAtRate, ::testing::Values(15, 60, 144, 240),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace autoplay::testing
