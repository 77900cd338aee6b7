// The feedback services: named effects, the progress bar, the coin pop-up, gravity and hands.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Vibration.h"
#include "engine/ui/UI.h"
#include "game/core/EffectController.h"
#include "game/core/HandController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/PhysicsManager.h"
#include "game/core/PlayerData.h"
#include "game/core/ProgressBar.h"
#include "game/ui/Cash.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using engine::Vec3;

// ---- Effects -----------------------------------------------------------------------------

class EffectControllerTest : public GameFixture {
 protected:
  // The controller gets one frame after being created from its prefab before the tests look it up
  // and use it.
  void SetUp() override {
    GameFixture::SetUp();
    engine::Instantiate(engine::Prefabs::Load("LevelScene/EffectController"));
    eng->Step();
    fx = EffectController::Instance();
    ASSERT_TRUE(fx);
  }
  // Returns the first entry of that name. An unknown name gives a shared empty entry, so a test
  // fails on its missing effect and not on a bad reference. The result refers into fx->effects and
  // should not be kept across adding entries.
  const Effects& Entry(const std::string& name) {
    for (const Effects& e : fx->effects)
      if (e.name == name) return e;
    static Effects none;
    return none;
  }
  // Accepts null so that it can be fed straight from an entry. It looks at the object itself, not
  // at its children.
  static engine::ParticleSystem* Particles(engine::GameObject* go) {
    return go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
  }
  EffectController* fx = nullptr;
};

TEST_F(EffectControllerTest, TheSceneHasEveryNamedEffectReadyAndHidden) {
  for (const char* name : {"Stage", "Level", "Smile", "Freeze", "Acid", "Fire", "Poison", "Smash"}) {
    SCOPED_TRACE(name);
    const Effects& e = Entry(name);
    ASSERT_TRUE(e.efx);
    EXPECT_FALSE(e.efx->activeSelf());
    EXPECT_TRUE(Particles(e.efx.get()));
    // An effect without a source prefab could be played in place, but SpawnEffect would have
    // nothing to copy.
    EXPECT_TRUE(e.efx->sourcePrefab()) << "pooled copies are made from its prefab";
  }
}

// The third argument decides whether the position is used. With false the Vec3(0) is ignored and
// the effect stays put; with true "Fire" moves to the point given.
TEST_F(EffectControllerTest, PlayingInPlaceLeavesTheEffectWhereTheSceneHasIt) {
  const Effects& stage = Entry("Stage");
  Vec3 placed = stage.efx->transform()->position();
  fx->SetPositionAndPlay("Stage", Vec3(0), false, false);
  EXPECT_TRUE(stage.efx->activeSelf());
  EXPECT_TRUE(Particles(stage.efx.get())->isPlaying());
  EXPECT_EQ(stage.efx->transform()->position(), placed);
  // Particles are emitted as frames pass, so the count is read after one step.
  eng->Step();
  EXPECT_GT(Particles(stage.efx.get())->particleCount(), 0);
  fx->SetPositionAndPlay("Fire", Vec3(1, 2, 3), true, false);
  EXPECT_EQ(Entry("Fire").efx->transform()->position(), Vec3(1, 2, 3));
  fx->DisableEffect("Fire");
  EXPECT_FALSE(Entry("Fire").efx->activeSelf());
}

TEST_F(EffectControllerTest, EveryEntryOfANamePlaysButOnlyTheFirstSpawns) {
  engine::GameObject* a = engine::Instantiate(engine::Prefabs::Load("Effects/Stage"));
  engine::GameObject* b = engine::Instantiate(engine::Prefabs::Load("Effects/Level"));
  // Two entries share a name but come from different prefabs, so the copy's source prefab tells
  // which of them was spawned.
  fx->effects.push_back({a, "Twin", 1});
  fx->effects.push_back({b, "Twin", 1});
  fx->SetPositionAndPlay("Twin", Vec3(0));
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  engine::GameObject* copy = fx->SpawnEffect("Twin", Vec3(2, 0, 1));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->sourcePrefab(), a->sourcePrefab());
  EXPECT_EQ(copy->transform()->position(), Vec3(2, 0, 1));
  // The caller gives just a position; the rotation is taken over from the entry's own effect.
  EXPECT_EQ(copy->transform()->rotation(), a->transform()->rotation());
  EXPECT_TRUE(copy->activeSelf() && Particles(copy)->isPlaying());
  // 290 frames of 1/60 s are about 4.83 s and the 20 that follow bring it to 5.17 s, so the return
  // to the pool at 5 s falls between the two checks.
  eng->RunFrames(290);
  EXPECT_TRUE(engine::PoolManager::IsSpawned(copy));
  eng->RunFrames(20);
  EXPECT_FALSE(engine::PoolManager::IsSpawned(copy)) << "back in the pool after 5 seconds";
}

// The same unknown name is used through both calls, and together they may leave a single message.
// Neither call may fail hard.
TEST_F(EffectControllerTest, AnUnknownNameSpawnsNothingAndIsReportedOnce) {
  engine::LogCapture log;
  EXPECT_EQ(fx->SpawnEffect("Glitter", Vec3(0)), nullptr);
  fx->SetPositionAndPlay("Glitter", Vec3(0));
  EXPECT_EQ(log.Count("no effect named 'Glitter'"), 1);
}

TEST_F(EffectControllerTest, ALoopingEffectWandersInsideItsBoundsUntilSwitchedOff) {
  const Effects& acid = Entry("Acid");
  engine::Bounds bounds{{0, 0, 0}, {1, 0, 1}};
  // The bounds are flat, at a height of 0. An effect placed at 0.7 therefore reveals whether
  // wandering replaces its height with that of the bounds.
  float height = 0.7f;
  fx->SetPositionAndPlay("Acid", Vec3(0, height, 0), true, true, bounds);
  std::vector<Vec3> seen;
  for (int i = 0; i < 4; ++i) {
    // Slightly more than a second passes between samples, so the effect has had time to move on
    // before its place is read.
    eng->RunFrames(61);
    seen.push_back(acid.efx->transform()->position());
  }
  for (const Vec3& p : seen) {
    // The height is set to 0 for the test, because the flat bounds would never contain a point at
    // 0.7.
    EXPECT_TRUE(bounds.Contains(Vec3(p.x, 0, p.z)));
    EXPECT_FLOAT_EQ(p.y, height) << "its height stays";
  }
  EXPECT_NE(seen[0], seen[1]);
  fx->DisableEffect("Acid");
  // The loop needs time to find the effect inactive and end. Only then is it switched on again, to
  // see that nothing moves it any more.
  eng->RunFrames(61);
  acid.efx->SetActive(true);
  Vec3 stopped = acid.efx->transform()->position();
  eng->RunFrames(130);
  EXPECT_EQ(acid.efx->transform()->position(), stopped) << "the loop ended when it found the effect off";
}

// ---- Progress bar ------------------------------------------------------------------------

class ProgressBarTest : public GameFixture {
 protected:
  // The bar is a piece of UI, so it is created under a canvas. The image and label are checked
  // here because the tests read them without checking again.
  void SetUp() override {
    GameFixture::SetUp();
    engine::GameObject* canvas = engine::UI::NewCanvas("Canvas");
    bar =
        engine::Instantiate(engine::Prefabs::Load("UI/ProgressBar"), canvas->transform())->GetComponent<ProgressBar>();
    eng->Step();
    ASSERT_TRUE(bar && bar->BarImg && bar->BarText);
  }
  std::string Label() const { return bar->BarText->text; }
  ProgressBar* bar = nullptr;
};

// Fill, speed and state are first moved away from their reset values, so each check shows
// something that Reset really did.
TEST_F(ProgressBarTest, ResetEmptiesAndStopsTheBar) {
  bar->UpdateProgress(0.4f);
  bar->Speed = 2;
  bar->state = ProgressState::Progress_Start;
  bar->Reset();
  EXPECT_EQ(bar->fill(), 0);
  EXPECT_EQ(Label(), "0/100");
  EXPECT_EQ(bar->state, ProgressState::Progress_Pause);
  EXPECT_EQ(bar->Speed, 0);
  EXPECT_EQ(bar->FillPercentage(), 0);
}

// The fill is limited to the range 0 to 1 and the label rounds down: 0.999 shows 99, so 100
// appears for a full bar alone. 0.07 must still show 7, so a small float error may not turn it
// into 6.
TEST_F(ProgressBarTest, SetFillsShowWholePercentages) {
  struct Case {
    float amount;
    float fill;
    const char* label;
  };
  for (Case c : {Case{0.5f, 0.5f, "50/100"}, Case{0.999f, 0.999f, "99/100"}, Case{1.7f, 1, "100/100"},
                 Case{-0.2f, 0, "0/100"}, Case{0.07f, 0.07f, "7/100"}}) {
    bar->UpdateProgress(c.amount);
    EXPECT_FLOAT_EQ(bar->fill(), c.fill) << c.amount;
    EXPECT_EQ(Label(), c.label) << c.amount;
  }
  bar->UpdateProgress(0.3f);
  // A marker that the game would not write itself. If it survives, setting the same fill again did
  // not touch the label.
  bar->BarText->text = "untouched";
  bar->UpdateProgress(0.3f);
  EXPECT_EQ(Label(), "untouched") << "the current fill rewrites nothing";
  // 0.3 plus 0.9 would be 1.2, which shows that adding is limited to full as well.
  bar->IncreaseProgressByAmount(0.9f);
  EXPECT_EQ(bar->fill(), 1);
  EXPECT_EQ(Label(), "100/100");
}

// The fill grows each second by Speed times Multiplier. With a speed of 1, one frame adds 1/60, or
// 2/60 with a multiplier of 2, which gives 60 and 30 frames to full.
TEST_F(ProgressBarTest, TheAutomaticFillRunsAtSpeedAndStopsAtExactlyFull) {
  struct Case {
    float multiplier;
    int framesToFull;  // 1/60 s frames for a 1-second stage
  };
  for (Case c : {Case{1, 60}, Case{2, 30}}) {
    SCOPED_TRACE(c.multiplier);
    bar->Reset();
    bar->Multiplier = c.multiplier;
    bar->Speed = 1.0f / 1.0f;
    bar->state = ProgressState::Progress_Start;
    eng->RunFrames(c.framesToFull / 2);
    EXPECT_NEAR(bar->fill(), 0.5f, 0.02f);
    // Two extra frames absorb the rounding error of many small sums. The comparison with 1 is
    // exact because the fill is cut off there.
    eng->RunFrames(c.framesToFull / 2 + 2);
    EXPECT_EQ(bar->fill(), 1);
    EXPECT_EQ(Label(), "100/100");
  }
  // Paused, it holds.
  bar->Reset();
  bar->UpdateProgress(0.25f);
  // Reset has set the speed to 0, so it is raised again. What holds the bar is then the paused
  // state and not a missing speed.
  bar->Speed = 1;
  eng->RunFrames(10);
  EXPECT_FLOAT_EQ(bar->fill(), 0.25f);
  // 0.999 is not full: it keeps going.
  bar->UpdateProgress(0.999f);
  // One frame adds more than the missing 0.001, so a single step has to end at exactly 1.
  bar->state = ProgressState::Progress_Start;
  eng->Step();
  EXPECT_EQ(bar->fill(), 1);
}

TEST_F(ProgressBarTest, AFillOverTimeTakesATenthOfASecond) {
  bar->UpdateProgress(0.2f);
  // The move takes its first step at once, by the frame time of the frame that asks for it.
  bar->UpdateProgress(0.8f, true);
  // A tenth of a second is six frames. The first step at once plus these two make three of six,
  // halfway from 0.2 to 0.8, which is 0.5. Four more frames pass the end.
  eng->RunFrames(2);
  EXPECT_NEAR(bar->fill(), 0.5f, 0.01f);
  eng->RunFrames(4);
  EXPECT_FLOAT_EQ(bar->fill(), 0.8f);
  EXPECT_EQ(Label(), "80/100");
}

// ---- Coin pop-up -------------------------------------------------------------------------

class CashTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::GameObject* canvas = engine::UI::NewCanvas("Canvas");
    popup = engine::Instantiate(engine::Prefabs::Load("UI/Cash"), canvas->transform());
    // The pop-up stays hidden until a test has set its amount and shows it.
    popup->SetActive(false);
    cash = popup->GetComponent<Cash>();
    // Tests of the count-down alone keep the pop-up's own animation from starting one.
    popup->GetComponent<engine::Animator>()->SetEnabled(false);
    eng->Step();
  }
  engine::GameObject* popup = nullptr;
  Cash* cash = nullptr;
};

TEST_F(CashTest, ACountDownPaysTheWholeAmountInWholeCoinsLinearly) {
  struct Case {
    int amount;
    // Paying with a screen controller in the scene must give the same figures as paying without
    // one, so 137 appears in both forms.
    bool screenController;
    int afterTwoFrames;  // coins left on the pop-up after 0.2 s of a 1-second count-down
  };
  for (Case c :
       {Case{137, false, 109}, Case{137, true, 109}, Case{1, false, 0}, Case{9, false, 7}, Case{-50, false, -40}}) {
    SCOPED_TRACE(std::to_string(c.amount) + (c.screenController ? " through the screen controller" : ""));
    if (c.screenController && !UIController::Instance())
      engine::GameObject::Create("UIController")->AddComponent<UIController>();
    // Starting from 1000 leaves room for the negative amount, which takes the balance down to 950.
    PlayerData::CASHCOUNT.Set(1000);
    cash->amount = c.amount;
    popup->SetActive(true);
    // Ten frames of 0.1 s; the first step runs at once, in the frame that asks for it.
    eng->Step(0.1f);
    // The first step uses the length of the frame just run, 0.1 s, which is why frames starts at 1
    // and not at 0.
    cash->ReduceCash(1);
    int frames = 1;
    // The limit of 20 ends the loop if the amount never reaches zero; the check after it then
    // fails.
    while (cash->amount != 0 && frames < 20) {
      int paid = PlayerData::CASHCOUNT.Get() - 1000;
      // This has to hold on every frame, not just at the end. After two frames of the first row,
      // 28 coins are paid and 109 are left.
      EXPECT_EQ(paid + cash->amount, c.amount) << "what is shown plus what is paid is the whole";
      if (frames == 2) {
        EXPECT_EQ(cash->amount, c.afterTwoFrames);
      }
      eng->Step(0.1f);
      ++frames;
    }
    EXPECT_LE(frames, 10);
    EXPECT_EQ(PlayerData::CASHCOUNT.Get() - 1000, c.amount);
    EXPECT_EQ(cash->text->text, "+0");
    eng->RunFrames(5);
    EXPECT_EQ(PlayerData::CASHCOUNT.Get() - 1000, c.amount) << "no more once done";
    popup->SetActive(false);
  }
}

// With no time to spread the payment over, all 40 coins have to arrive by the next frame, with
// nothing left on the pop-up.
TEST_F(CashTest, AZeroTimePaysAtOnce) {
  popup->SetActive(true);
  PlayerData::CASHCOUNT.Set(0);
  cash->amount = 40;
  cash->ReduceCash(0);
  eng->Step();
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 40);
  EXPECT_EQ(cash->amount, 0);
}

// Nothing here calls ReduceCash: the pop-up's own animation has to start the count-down and the
// vibration.
TEST_F(CashTest, ThePopUpAnimationShowsBuzzesAndPays) {
  engine::GameObject::Create("HapticFeedbackController")->AddComponent<HapticFeedbackController>();
  // The record of vibrations is emptied first, because the last check compares the whole list and
  // so also proves that there was no second buzz.
  engine::services::Vibration::ResetForTests();
  PlayerData::CASHCOUNT.Set(10);
  cash->amount = 150;
  // The set-up switched this animator off, so it is enabled before the pop-up is shown.
  popup->GetComponent<engine::Animator>()->SetEnabled(true);
  popup->SetActive(true);
  eng->RunFrames(5);
  EXPECT_EQ(cash->text->text, "+150");
  // These 150 frames are 2.5 s, enough for the clip to reach its count-down and finish it: 10
  // coins plus 150 make 160.
  eng->RunFrames(150);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 160);
  EXPECT_EQ(cash->text->text, "+0");
  EXPECT_EQ(engine::services::Vibration::Played(), std::vector<HapticKind>{HapticKind::LightImpact}) << "one light impact";
}

// ---- Gravity -----------------------------------------------------------------------------

class PhysicsManagerTest : public GameFixture {};

// Gravity belongs to the whole engine, while the value to return to belongs to a manager. Two
// doublings give four times the start, and one reset undoes both.
TEST_F(PhysicsManagerTest, GravityIsMultipliedAndResetToWhatTheManagerStartedWith) {
  const Vec3 start = engine::Physics::gravity();
  auto* physics = engine::GameObject::Create("PhysicsManager")->AddComponent<PhysicsManager>();
  physics->MultiplyGravity(2);
  physics->MultiplyGravity(2);
  EXPECT_EQ(engine::Physics::gravity(), start * 4.0f) << "calls compound";
  physics->ResetGravity();
  EXPECT_EQ(engine::Physics::gravity(), start);
  physics->MultiplyGravity(10);
  // A manager made now takes the gravity of this moment as the scene's default.
  auto* later = engine::GameObject::Create("PhysicsManager 2")->AddComponent<PhysicsManager>();
  // After a frame the newer manager must be the one that Instance returns.
  eng->Step();
  EXPECT_EQ(PhysicsManager::Instance(), later);
  later->MultiplyGravity(0.5f);
  later->ResetGravity();
  // The second manager was made at ten times the gravity, so its reset returns there and not to
  // the original value.
  EXPECT_EQ(engine::Physics::gravity(), start * 10.0f);
}

// ---- Hands -------------------------------------------------------------------------------

class HandControllerTest : public GameFixture {
 protected:
  // Kept out of SetUp so that a test can store the equipped level first; the hands are then
  // created with it already saved.
  void Build() {
    engine::Instantiate(engine::Prefabs::Load("LevelScene/Hands"));
    eng->Step();
    hands = HandController::Instance();
    ASSERT_TRUE(hands && hands->HandsParent);
  }
  // Gives the index of the one visible model, -1 if none is visible, or -2 if there are several. A
  // third visible model leaves -2 as it is, so the result cannot turn back into an index.
  int Shown() const {
    int shown = -1;
    for (int i = 0; i < hands->HandsParent->childCount(); ++i)
      if (hands->HandsParent->GetChild(i)->gameObject()->activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }
  HandController* hands = nullptr;
};

TEST_F(HandControllerTest, TheEquippedModelIsShownAndOutOfRangeLevelsAreClamped) {
  engine::Prefs::SetInt("Hand", 2);
  Build();
  int models = hands->HandsParent->childCount();
  ASSERT_GE(models, 2);
  struct Case {
    int level, model;
  };
  // The capture starts after Build, so it counts messages from the calls in the loop alone.
  engine::LogCapture log;
  // With n models the valid levels are 0 to n - 1. The levels n, n + 7 and -3 lie outside and
  // account for the three messages counted at the end.
  for (Case c : {Case{2, 2}, Case{0, 0}, Case{models, models - 1}, Case{models + 7, models - 1}, Case{-3, 0}}) {
    SCOPED_TRACE(c.level);
    engine::Prefs::SetInt("Hand", c.level);
    hands->SetHands();
    EXPECT_EQ(Shown(), c.model);
    EXPECT_EQ(hands->currentLevel.get(), hands->HandsParent->GetChild(c.model));
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(hands->Hand(i));
      EXPECT_EQ(hands->Hand(i), hands->currentLevel->GetChild(i));
      // The rest places are recorded again whenever a model is chosen, since ResetHandPositions
      // sends the hands back to them.
      EXPECT_EQ(hands->HandStartPositions[i], hands->Hand(i)->position());
    }
  }
  EXPECT_EQ(log.Count("has no model"), 3);
}

TEST_F(HandControllerTest, AModelWithMoreChildrenThanHandsTakesTheFirstTwo) {
  Build();
  engine::Transform* model = hands->currentLevel.get();
  // The ring becomes the model's third child, behind the two hands. Hands are the children 0 and
  // 1, so their order in the model matters.
  engine::GameObject::Create("Ring", model);
  hands->SetHands();
  EXPECT_EQ(hands->Hand(0), model->GetChild(0));
  EXPECT_EQ(hands->Hand(1), model->GetChild(1));
  EXPECT_EQ(hands->Hand(2), nullptr);
  hands->PlayHandAnimation(2, "Idle");  // no third hand: nothing happens
  hands->PlayHandAnimation(-1, "Idle");
}

TEST_F(HandControllerTest, HandsMoveOntoAToolAndBackToTheirRestPlaces) {
  Build();
  engine::Transform* hand = hands->Hand(1);
  const Vec3 rest = hands->HandStartPositions[1];
  engine::Transform* tool = engine::GameObject::Create("Spatula")->transform();
  tool->SetPosition({0.5f, 1, -0.5f});
  tool->SetEulerAngles({0, 90, 0});
  // The hand is rolled first, so that ending at the tool's rotation is a visible change.
  hand->SetLocalEulerAngles({0, 0, 30});
  hands->StartRoutine(hands->MoveHand(1, tool, 0.5f, true));
  // Checked without running a frame: the hand is attached to the tool as soon as the routine
  // starts, and then glides within the tool's space.
  EXPECT_EQ(hand->parent(), tool);
  // 15 frames are 0.25 s of the 0.5 s move, so the hand must still be on its way. The next 20 take
  // it past the end.
  eng->RunFrames(15);
  float halfway = glm::length(hand->localPosition());
  EXPECT_GT(halfway, 0.1f);
  eng->RunFrames(20);
  EXPECT_NEAR(glm::length(hand->position() - tool->position()), 0, 1e-4);
  EXPECT_NEAR(engine::Angle(hand->localRotation(), engine::QuatIdentity), 0, 0.01f);

  // At once, keeping its rotation.
  engine::Transform* cutter = engine::GameObject::Create("Cutter")->transform();
  cutter->SetPosition({-1, 0, 0});
  hand->SetLocalEulerAngles({0, 0, 30});
  engine::Quat before = hand->rotation();
  // A time of 0 finishes the move inside this call, which is why no frame is run before the
  // checks. The last argument, false, leaves the world rotation alone.
  hands->StartRoutine(hands->MoveHand(1, cutter, 0, false));
  EXPECT_EQ(hand->position(), cutter->position());
  EXPECT_NEAR(engine::Angle(hand->rotation(), before), 0, 0.01f);

  // The hand has to leave the cutter and return to the model, or it would go on following the
  // tool. Position, rotation and parent are restored at once; the Idle state is read after a
  // frame.
  hands->ResetHandPositions(true);
  EXPECT_EQ(hand->parent(), hands->currentLevel.get());
  EXPECT_NEAR(glm::length(hand->position() - rest), 0, 1e-4);
  EXPECT_EQ(hand->localRotation(), engine::QuatIdentity);
  eng->Step();
  auto* animator = hand->gameObject()->GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  hands->PlayHandAnimation(1, "Spatula_Hold_Idle");
  eng->Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Spatula_Hold_Idle"));
}

TEST_F(HandControllerTest, HandsHaveEveryStateTheToolsAskFor) {
  Build();
  auto* animator = hands->Hand(0)->gameObject()->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator && animator->controller);
  for (const char* state :
       {"Idle", "Spatula_Smash", "Spatula_Holding", "Spatula_Hold_Idle", "Bottle_Holding", "Unwrap"})
    EXPECT_GE(animator->controller->layers()[0].FindState(state), 0) << state;
}

}  // namespace
}  // namespace game::testing
