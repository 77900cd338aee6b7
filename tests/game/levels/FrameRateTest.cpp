// The popsicle, cone and snow-cone stages played by the same finger, moved by simulated time, at
// several frame rates: each stage takes the time it takes at 60 fps and can always be finished.
#include <cmath>
#include <functional>

#include "ConePlay.h"
#include "KindLevelFixture.h"
#include "engine/render/MeshPaint.h"

namespace game::testing {
namespace {

// The rates a player may run at, with 60 the rate every stage was tuned at.
constexpr int kRates[] = {15, 60, 144, 240};

// Each stage takes the seconds it takes at 60 fps within this share, plus a few frames at the
// rate for the frames the finger and the stage ends take to be seen.
constexpr float kTolerance = 0.05f;

// The fixture's game on a headless clock of 1/fps seconds a frame, and a finger moved along a path
// by the simulated seconds since it came down.
template <class Base>
class AtRate : public Base, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    Base::SetUp();
    this->eng.reset();
    this->eng = std::make_unique<engine::Engine>(engine::EngineConfig{.simulatedFrameTime = 1.0f / GetParam()});
    this->eng->template GetSystem<engine::InputSystem>();
  }
  static double Now() { return engine::Time::time(); }
  int FramesFor(float seconds) const { return static_cast<int>(std::ceil(seconds * GetParam())); }
  // The finger down at path(0) and moved along path(t) until done holds, at most `seconds`; it
  // stays down. The simulated seconds it took, or a negative number when done never held.
  float Trace(const std::function<engine::Vec2(float)>& path, const std::function<bool()>& done,
              float seconds) {
    const double start = Now();
    engine::Vec2 at = path(0);
    engine::Input::Feed({engine::PointerAction::Down, {at.x, at.y}});
    this->eng->Step();
    for (int i = 0; i < FramesFor(seconds); ++i) {
      if (done()) return static_cast<float>(Now() - start);
      at = path(static_cast<float>(Now() - start));
      engine::Input::Feed({engine::PointerAction::Move, {at.x, at.y}});
      this->eng->Step();
    }
    return done() ? static_cast<float>(Now() - start) : -1;
  }
  float HoldUntil(engine::Vec2 at, const std::function<bool()>& done, float seconds) {
    return Trace([at](float) { return at; }, done, seconds);
  }
  void Lift(engine::Vec2 at) {
    engine::Input::Feed({engine::PointerAction::Up, {at.x, at.y}});
    this->eng->Step();
  }
  // Simulated seconds pass with the finger as it is (in at most four times their frames, should
  // time stand still behind an ad).
  void Wait(float seconds) {
    const double end = Now() + seconds;
    for (int i = 0; i < FramesFor(seconds) * 4 && Now() < end; ++i) this->eng->Step();
  }
  void ExpectSecondsAsAt60(float took, float at60, const char* stage, int slackFrames = 3) {
    ASSERT_GT(took, 0) << stage << " never ends at " << GetParam() << " fps";
    EXPECT_NEAR(took, at60, at60 * kTolerance + static_cast<float>(slackFrames) / GetParam())
        << stage << " at " << GetParam() << " fps";
  }
};

std::string RateName(const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; }

// Popsicle.

class PopsicleAtRate : public AtRate<KindLevelFixture> {
 protected:
  bool In(PopsicleLevelStates s) const { return popsicle->currentLevelState == s; }
  void ToSyrup() {
    StartPopsicle();
    PickMold("Bar");
    ASSERT_TRUE(StepUntil([&] { return In(PopsicleLevelStates::INGREDIENTS); }, FramesFor(30)));
    for (const char* ingredient : {"Kiwi", "Banana", "Blackberry"}) {
      const int before = popsicle->currentIngredientCount;
      PickIngredient(ingredient);
      ASSERT_TRUE(StepUntil([&] { return popsicle->currentIngredientCount > before; }, FramesFor(30))) << ingredient;
    }
    ASSERT_TRUE(StepUntil([&] { return In(PopsicleLevelStates::SYRUP) && popsicle->syrupController->mold; },
                          FramesFor(30)));
    PickSyrup("Milk");
    Wait(0.1f);
  }
};

TEST_P(PopsicleAtRate, TheMoldFillsInTheSameTimeUnderAHeldFinger) {
  ToSyrup();
  PopsicleSyrupController* syrup = popsicle->syrupController.get();
  const float took = HoldUntil({270, 600}, [&] { return syrup->progress >= FixedSpoutPourer::kFull; }, 30);
  ExpectSecondsAsAt60(took, 4.5f, "the syrup pour");
  EXPECT_TRUE(StepUntil([&] { return !In(PopsicleLevelStates::SYRUP); }, FramesFor(5))) << "the pour ends";
}

TEST_P(PopsicleAtRate, TheShakerKeepsItsCadence) {
  PlayerData::TOPPINGSUNLOCKED.Set(1);
  ToSyrup();
  ASSERT_GT(HoldUntil({270, 600}, [&] { return !In(PopsicleLevelStates::SYRUP); }, 30), 0);
  Lift({270, 600});
  ASSERT_TRUE(StepUntil([] { return UI().PopsicleToppingMenu->activeInHierarchy(); }, FramesFor(20)));
  PickTopping("Sprinkles");
  PopsicleToppingController* shaker = popsicle->popsicleToppingController.get();
  ASSERT_TRUE(StepUntil([&] { return shaker->started && shaker->inputEnabled; }, FramesFor(10)));
  // From the first shake to the one before the half-way flip.
  ASSERT_GT(HoldUntil({270, 600}, [&] { return shaker->currentToppingCount >= 1; }, 5), 0);
  const int last = shaker->maxToppingCount / 2;
  const float took = HoldUntil({270, 600}, [&] { return shaker->currentToppingCount >= last; }, 10);
  Lift({270, 600});
  ExpectSecondsAsAt60(took, static_cast<float>(last - 1) * shaker->delay, "the shakes", 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, PopsicleAtRate, ::testing::ValuesIn(kRates), RateName);

// Ice-cream cone.

class ConeAtRate : public AtRate<IceCreamLevelTest> {
 protected:
  void ToPouring(ConeMoldType type) {
    Start(false, false);
    Until([] { return IceCreamLevelManager::Instance() && Shown(UI().IceCreamConeMenu); }, "the cone panel",
          FramesFor(30));
    IceCreamConeManager::Instance()->Select(ConeIndex(type));
    Until([] { return Shown(UI().IceCreamLiquidMenu); }, "the liquid panel", FramesFor(30));
    IceCreamLiquidManager::Instance()->Select(0);
    Until([] { return Cone().pouringController->inputEnabled; }, "the spout", FramesFor(30));
  }
  float PourToFull() {
    const float took = HoldUntil({270, 480}, [] { return Cone().currentLevelState != States::POURING; }, 30);
    Lift({270, 480});
    return took;
  }
};

TEST_P(ConeAtRate, TheMoldFillsInTheSameTimeUnderAHeldFinger) {
  ToPouring(ConeMoldType::Filled);
  ExpectSecondsAsAt60(PourToFull(), 3.5f, "the cone pour");
}

TEST_P(ConeAtRate, AFingerHeldToTheRightRollsTheConeInTheSameTime) {
  ToPouring(ConeMoldType::Regular);
  PourToFull();
  Until([] { return Cone().currentLevelState == States::ROLLING && Cone().rollingController->canRoll; }, "rolling",
        FramesFor(30));
  // Right by 200 pixels in a fifth of a second, then held there.
  const float took = Trace([](float t) { return engine::Vec2(100 + 200 * std::min(t / 0.2f, 1.0f), 480); },
                           [] { return !Cone().rollingController->canRoll; }, 30);
  ExpectSecondsAsAt60(took, 1.63f, "the roll");
}

TEST_P(ConeAtRate, TheCreamIsLaidInTheSameTimeUnderAHeldFinger) {
  ToPouring(ConeMoldType::Filled);
  PourToFull();
  // No dip unlocked: the filling comes next.
  Until([] { return Shown(UI().IceCreamFillingMenu); }, "the filling panel", FramesFor(30));
  IceCreamFillingManager::Instance()->Select(0);
  Wait(0.5f);
  const float took = HoldUntil({270, 480}, [] { return Cone().currentLevelState != States::FILLING; }, 30);
  ExpectSecondsAsAt60(took, 3.5f, "the cream");
}

INSTANTIATE_TEST_SUITE_P(Rates, ConeAtRate, ::testing::ValuesIn(kRates), RateName);

// Snow cone.

class SnowConeAtRate : public AtRate<KindLevelFixture> {
 protected:
  bool In(SnowConeLevelStates s) const { return snowCone->currentState == s; }
  SnowConeScoopController* Scooper() const { return snowCone->scoopController.get(); }
  bool AtTheBlender() const { return Scooper()->inputEnabled && InputManager::Instance()->IsSwiping; }
  void ToScoop() {
    StartSnowCone();
    ASSERT_TRUE(StepUntil([&] { return In(SnowConeLevelStates::SCOOP) && Scooper()->inputEnabled; }, FramesFor(30)));
  }
  // Down under the tray's floor in a third of a second, a third of a second there, then up at 200
  // pixels a second until the scooper is taken away.
  float Scoop() {
    auto path = [](float t) {
      const float y = t < 0.33f ? 640 - 160 * t / 0.33f : t < 0.66f ? 480 : 480 + 200 * (t - 0.66f);
      return engine::Vec2(270, y);
    };
    const float took = Trace(path, [&] { return !Scooper()->inputEnabled; }, 4);
    Lift(path(3));
    return took;
  }
  // A swipe down tips the cubes into the blender.
  void Tip() {
    ASSERT_TRUE(StepUntil([&] { return AtTheBlender(); }, FramesFor(3)));
    Trace([](float t) { return engine::Vec2(270, 640 - 250 * std::min(t / 0.15f, 1.0f)); }, [] { return false; },
          0.2f);
    Lift({270, 390});
    ASSERT_TRUE(StepUntil([&] { return In(SnowConeLevelStates::BLEND); }, FramesFor(10))) << "the blend";
  }
};

TEST_P(SnowConeAtRate, TheScooperKeepsItsCubesAndIsTakenAwayInTheSameTime) {
  ToScoop();
  const float took = Scoop();
  ExpectSecondsAsAt60(took, 1.47f, "the scoop");
  ASSERT_TRUE(StepUntil([&] { return AtTheBlender(); }, FramesFor(3)));
  EXPECT_GE(Scooper()->CubesInside(), Scooper()->cubesToComplete) << "cubes lost on the way";
}

TEST_P(SnowConeAtRate, TheCubesAreTippedAndBlendedInTheSameTime) {
  ToScoop();
  ASSERT_GT(Scoop(), 0);
  Tip();
  EXPECT_GE(snowCone->cubes.size(), static_cast<size_t>(Scooper()->cubesToComplete)) << "cubes in the blender";
  Wait(0.1f);
  const float took = HoldUntil({270, 640}, [&] { return snowCone->mixingProgress >= 1; }, 20);
  Lift({270, 640});
  ExpectSecondsAsAt60(took, 4.05f, "the blend");
}

// Texels of the snow's paint layer in the syrup's colour, every fourth in each direction.
int Painted(const engine::Paintable& snow, const engine::Color& syrup) {
  if (!snow.paintTexture()) return 0;
  const engine::Texture2D& paint = *snow.paintTexture();
  int n = 0;
  for (int y = 0; y < paint.height(); y += 4)
    for (int x = 0; x < paint.width(); x += 4) {
      const engine::Color c = paint.GetPixel(x, y);
      n += std::abs(c.r - syrup.r) + std::abs(c.g - syrup.g) + std::abs(c.b - syrup.b) < 0.15f;
    }
  return n;
}

TEST_P(SnowConeAtRate, AQuickStrokeLeavesTheSameTrailOfSyrup) {
  ToScoop();
  ASSERT_GT(Scoop(), 0);
  Tip();
  ASSERT_GT(HoldUntil({270, 640}, [&] { return In(SnowConeLevelStates::SYRUP); }, 20), 0);
  Lift({270, 640});
  SnowConeSyrupController* bottle = snowCone->syrupController.get();
  ASSERT_TRUE(StepUntil([&] { return bottle->inputEnabled; }, FramesFor(10)));
  auto* snow = snowCone->cup->GetComponentInChildren<engine::Paintable>();
  ASSERT_NE(snow, nullptr);
  // Held still until the syrup flows, then across the dome and back in a second.
  ASSERT_GT(HoldUntil({170, 520}, [&] { return bottle->bottleState == BottleState::POURING; }, 2), 0);
  Trace([](float t) { return engine::Vec2(170 + 200 * std::sin(std::min(t, 1.0f) * 3.14159f), 520); },
        [] { return false; }, 1);
  Lift({170, 520});
  const int painted = Painted(*snow, bottle->syrupProperties.syrupMaterial.colour);
  // What the stroke paints at 60 fps; one dab a frame at 15 fps leaves gaps, a sixth less.
  constexpr int kAt60 = 248;
  EXPECT_NEAR(painted, kAt60, kAt60 * 0.08f) << "at " << GetParam() << " fps";
}

INSTANTIATE_TEST_SUITE_P(Rates, SnowConeAtRate, ::testing::ValuesIn(kRates), RateName);

}  // namespace
}  // namespace game::testing
