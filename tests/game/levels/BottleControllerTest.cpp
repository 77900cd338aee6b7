// The regular level's bottle on the pouring scene, played by the finger: pours split every way add
// up to one stage end, a release in the frame that completes it, the drag's clamps, the first
// level's hint, the puddle and the soaking, the revenge liquids' effects and the liquid's look.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "StageSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/HandController.h"
#include "game/core/LevelManager.h"
#include "game/levels/regular/BottleController.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/IngredientLiquidMix.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr engine::Vec2 kCentre{270, 480};

class BottleTest : public StageSceneFixture {
 protected:
  // The pouring scene with the bottle in and listening.
  void BottleIn() {
    Open("PourDemo");
    bottle = engine::FindObjectOfType<BottleController>();
    level = IngredientLevelManager::Instance();
    ui = UIController::Instance();
    ASSERT_TRUE(bottle && level && ui);
    Until([this] { return bottle->inputEnabled; }, "the bottle takes input");
  }
  // The finger goes down and stays while keepHolding() (or until the bottle is done), then lifts.
  void PourWhile(const std::function<bool()>& keepHolding) {
    Down(kCentre.x, kCentre.y);
    Until([&] { return !keepHolding() || bottle->bottleState == BottleState::FINISHED; }, "the pour's end", 1200);
    Up(kCentre.x, kCentre.y);
  }
  // Pours until `total` seconds have been poured in all, then lifts and lets the bottle stand up.
  void PourUntil(float total) {
    PourWhile([&] { return bottle->Ctimer < total; });
    Frames(20);
  }
  float Bar() const { return ui->progressBar->fill(); }
  // The flow's end of pouring shows its interstitial once per stage end.
  static int PouringEnds() { return Shown("post_syrup_pour_regular"); }
  float Soak(int piece) const {
    auto* r = level->IngredientPieces[static_cast<size_t>(piece)]->GetComponent<engine::Renderer>();
    return r->materials().back()->GetFloat("_Interpolation");
  }
  static float Tilt(const BottleController* b) {
    return engine::Angle(b->transform()->GetChild(0)->rotation(), b->defaultRot);
  }

  BottleController* bottle = nullptr;
  IngredientLevelManager* level = nullptr;
  UIController* ui = nullptr;
};

struct Split {
  const char* name;
  std::vector<float> parts;  // seconds of each pour, in order
};
void PrintTo(const Split& s, std::ostream* os) { *os << s.name; }

class BottleSplitTest : public BottleTest, public ::testing::WithParamInterface<Split> {};

TEST_P(BottleSplitTest, PoursAddUpToOneStageEndAfterThreeSeconds) {
  BottleIn();
  const Split& split = GetParam();
  float poured = 0;
  for (size_t i = 0; i + 1 < split.parts.size(); ++i) {
    poured += split.parts[i];
    PourUntil(poured);
    SCOPED_TRACE("after pour " + std::to_string(i + 1));
    EXPECT_EQ(bottle->bottleState, BottleState::NOTPOURING);
    EXPECT_EQ(PouringEnds(), 0);
    // The bar fills with the pouring time and rests while the bottle does.
    EXPECT_NEAR(Bar(), bottle->Ctimer / bottle->CompleteTime, 0.03f);
    EXPECT_EQ(ui->progressBar->state, ProgressState::Progress_Pause);
    EXPECT_NEAR(Tilt(bottle), 0, 0.5f);
  }
  PourUntil(bottle->CompleteTime);
  Frames(90);
  EXPECT_EQ(bottle->bottleState, BottleState::FINISHED);
  EXPECT_EQ(PouringEnds(), 1);
  EXPECT_GE(bottle->Ctimer, bottle->CompleteTime);
  EXPECT_LT(bottle->Ctimer, bottle->CompleteTime + 1.5f * kFrame);
  EXPECT_LT(engine::Distance(bottle->transform()->position(), bottle->EndLocation), 1e-3f);
  EXPECT_TRUE(level->stageCompleteSound.exists()) << "the praise, with the stage sound";
  EXPECT_EQ(ui->currentStage, 1) << "the pouring dot lit";
  EXPECT_TRUE(EffectPlaying("Stage"));
  // Finished for good: the finger pours no more.
  PourWhile([] { return true; });
  Frames(30);
  EXPECT_EQ(PouringEnds(), 1);
  EXPECT_NEAR(Tilt(bottle), 0, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Splits, BottleSplitTest,
                         ::testing::Values(Split{"one_of_three", {3}}, Split{"three_of_one", {1, 1, 1}},
                                           Split{"six_of_a_half", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
                                           Split{"nearly_all_then_a_touch", {2.9f, 0.1f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BottleTest, ALiftInTheFrameThatCompletesThePourEndsTheStageOnce) {
  struct Row {
    const char* what;
    int framesEarly;  // lifted this many frames before the one that reaches CompleteTime
    bool finishedByTheLift;
  };
  const Row rows[] = {{"lifted as the third second is reached", 0, true}, {"lifted one frame short of it", 1, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    BottleIn();
    // The bottle adds a frame at a time; this adds the same way to see which frame reaches the end.
    PourWhile([&] {
      float t = bottle->Ctimer;
      for (int i = 0; i <= row.framesEarly; ++i) t += kFrame;
      return t < bottle->CompleteTime;
    });
    Frames(90);
    EXPECT_EQ(PouringEnds(), row.finishedByTheLift ? 1 : 0);
    EXPECT_EQ(bottle->bottleState, row.finishedByTheLift ? BottleState::FINISHED : BottleState::NOTPOURING);
    if (!row.finishedByTheLift) {
      // The next pour finishes it as soon as the liquid flows again.
      PourWhile([] { return true; });
      Frames(90);
      EXPECT_EQ(PouringEnds(), 1);
      EXPECT_LT(bottle->Ctimer, bottle->CompleteTime + 1.5f * kFrame);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(BottleTest, DraggingPinsTheBottleAtTheWorkAreasEdgesAndFollowsTheFinger) {
  BottleIn();
  const engine::Bounds area = level->boundry->bounds();
  const float off = bottle->boundsOffset;
  struct Row {
    const char* what;
    engine::Vec2 from, to;  // a drag across the whole screen
    char axis;              // 'x' or 'z'
    float pinnedAt;
  };
  const Row rows[] = {
      {"up, away from the camera", {270, 1}, {270, 959}, 'x', area.min().x - 0.1f},
      {"down, toward it: 1.5 inside the far edge", {270, 959}, {270, 1}, 'x', area.max().x - 1.5f},
      {"right", {1, 480}, {539, 480}, 'z', area.max().z + off - 0.4f},
      {"left", {539, 480}, {1, 480}, 'z', area.min().z + off + 0.4f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Down(row.from.x, row.from.y);
    Move(row.to.x, row.to.y);
    Frames(2);
    Vec3 p = bottle->transform()->position();
    EXPECT_NEAR(row.axis == 'x' ? p.x : p.z, row.pinnedAt, 1e-4f);
    EXPECT_NEAR(p.y, bottle->TargetPosition.y, 1e-4f);
    Up(row.to.x, row.to.y);
    Frames(20);
  }
  // A short drag right and up moves it right and up on the screen.
  engine::Camera* camera = engine::Camera::main();
  Down(kCentre.x, kCentre.y);
  Move(kCentre.x, kCentre.y);
  Vec3 before = camera->WorldToScreenPoint(bottle->transform()->position());
  Move(kCentre.x + 40, kCentre.y + 40);
  Frames(1);
  Vec3 after = camera->WorldToScreenPoint(bottle->transform()->position());
  EXPECT_GT(after.x - before.x, 20);
  EXPECT_GT(after.y - before.y, 5) << "away from the camera, which looks down on it";
  Up(kCentre.x + 40, kCentre.y + 40);
}

// The first regular level the player meets, not the game's first level (always another kind),
// shows the hint.
TEST_F(BottleTest, OnlyTheFirstRegularLevelShowsTheHintTiltUntilTheFirstPour) {
  struct Case {
    int levels, regularLevels;
  };
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{3, 1}}) {
    const int count = c.regularLevels;
    SCOPED_TRACE("levels " + std::to_string(c.levels) + ", regular " + std::to_string(count));
    LevelManager::LEVELCOUNT.Set(c.levels);
    LevelManager::REGULARLEVELCOUNT.Set(c.regularLevels);
    BottleIn();
    float most = 0, late = 0;
    for (int i = 0; i < 420; ++i) {
      Frames(1);
      (i < 200 ? most : late) = std::max(i < 200 ? most : late, Tilt(bottle));
    }
    EXPECT_EQ(most > 20, count == 0);
    EXPECT_EQ(late > 20, count == 0) << "the hint goes on and on";
    EXPECT_TRUE(TutorialShown(0));
    // A pour ends it: upright again after the release, and still upright later.
    PourUntil(0.5f);
    Frames(240);
    EXPECT_NEAR(Tilt(bottle), 0, 0.5f);
    EXPECT_EQ(TutorialShown(0), count == 0) << "later levels hide the tutorial soon after the first pour";
    TearDown();
    SetUp();
  }
}

TEST_F(BottleTest, ThePuddleGrowsWhilePouringAndSoaksOnlyThePieceUnderTheStream) {
  struct Row {
    const char* what;
    float startWidth;  // the puddle's local x scale on the bottle's first frame; 0: as built
    bool fullBeforehand;
    bool soaks;
  };
  const Row rows[] = {{"a small pool grows to full", 0, false, true},
                      {"already full: it neither grows nor soaks", 0, true, false},
                      {"built as wide as full: full at once, never an endless growth", 1, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    BottleIn();
    engine::Transform* puddle = level->liquidOnGround->transform();
    if (row.startWidth > 0) bottle->spreadStartScale = bottle->liquidSpreadScale;
    if (row.fullBeforehand || row.startWidth > 0) puddle->SetLocalScale(bottle->liquidSpreadScale);
    EXPECT_FALSE(level->liquidOnGround->activeSelf()) << "hidden until the first pour";
    PourUntil(1.5f);
    EXPECT_TRUE(level->liquidOnGround->activeSelf());
    PourUntil(bottle->CompleteTime);
    EXPECT_NEAR(puddle->localScale().x, bottle->liquidSpreadScale.x, 0.02f);
    EXPECT_EQ(Soak(1) > 0, row.soaks) << "the piece under the cursor";
    EXPECT_EQ(Soak(0), 0);
    EXPECT_EQ(Soak(2), 0);
    EXPECT_LE(Soak(1), level->IngredientPieces[1]->GetComponent<IngredientLiquidMix>()->maxDissolveInterpolation);
    ASSERT_TRUE(level->liquidMixMaterial);
    EXPECT_EQ(level->liquidMixMaterial->GetFloat("_Speed"), bottle->liquidSpeedWhilePouring);
    TearDown();
    SetUp();
  }
}

TEST_F(BottleTest, RevengeLiquidsStartTheirEffectsWithTheFirstPour) {
  struct Row {
    const char* liquid;
    std::vector<std::string> effects;
  };
  const Row rows[] = {{"Hot Sauce", {"Fire"}}, {"Disgusting", {"Acid", "Poison"}}, {"Milk", {}}};
  const std::vector<std::string> all = {"Fire", "Acid", "Poison"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.liquid);
    BottleIn();
    bottle->SetLiquid(Named<LiquidProperties>(row.liquid));
    Frames(10);
    for (const auto& e : all) EXPECT_FALSE(EffectPlaying(e)) << e << " before any pour";
    PourUntil(0.5f);
    for (const auto& e : all) {
      bool expected = std::find(row.effects.begin(), row.effects.end(), e) != row.effects.end();
      EXPECT_EQ(EffectPlaying(e), expected) << e;
    }
    TearDown();
    SetUp();
  }
}

TEST_F(BottleTest, TheLiquidDressesLabelPuddleAndStreamAndTheHandHoldsTheBottle) {
  BottleIn();
  LiquidProperties liquid = Named<LiquidProperties>("Kiwi Juice");
  bottle->SetLiquid(liquid);
  auto* label = bottle->GetComponentInChildren<engine::Renderer>(true);
  EXPECT_EQ(label->material()->mainTexture(), liquid.bottleTexture);
  auto puddle = level->liquidOnGround->GetComponent<engine::Renderer>()->material();
  EXPECT_EQ(puddle->color(), liquid.liquidOnGroundMaterial.colour);
  auto systems = bottle->liquidParticles->GetComponentsInChildren<engine::ParticleSystem>(true);
  EXPECT_EQ(systems.size(), 2u) << "the stream and its child";
  for (auto* ps : systems) {
    EXPECT_EQ(ps->main.startColor.mode, engine::GradientMode::TwoGradients);
    for (float t : {0.0f, 1.0f}) {
      EXPECT_EQ(ps->main.startColor.gradientMin.Evaluate(t), liquid.liquidMinGradient.Evaluate(t));
      EXPECT_EQ(ps->main.startColor.gradientMax.Evaluate(t), liquid.liquidMaxGradient.Evaluate(t));
    }
  }
  engine::Transform* hand = HandController::Instance()->Hand(1);
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->parent(), bottle->HandPosition.get());
  EXPECT_LT(engine::Distance(hand->position(), bottle->HandPosition->position()), 1e-3f);
}

}  // namespace
}  // namespace game::testing
