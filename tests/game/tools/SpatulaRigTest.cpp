// The spatula rig and its spatulas on the content's rig: the scraping passes and their progress,
// which states let a touch through, lowering and raising, the rig's moves and the sound handles,
// and what happens when the editor data or the scene is short of something.
#include <cmath>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/core/InputManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/SpatulaManager.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

// Drives a spatula rig loaded from its prefab inside a small scene of camera, touch input,
// progress bar, level and sound manager. The tests reach the rig in three ways: they write its
// state and a spatula's position and call OnUpdate directly, they feed pointer events that each
// step a frame, or they start one of its routines and step frames until it has had time to act.
// The lead spatula is the one whose z drives the scraping passes, while the second is mostly used
// for touch, lowering and sound. Results are read back from public fields, the progress bar,
// captured log lines and closed analytics steps.
class SpatulaRigTest : public ToolFixture {
 protected:
  // The scene is built before the single frame at the end, so the rig's first step already finds
  // the sound manager, input, bar, level and services in place. UseServices also has to come
  // before any test that reads ClosedSteps, which looks through the kept analytics events.
  void SetUp() override {
    ToolFixture::SetUp();
    engine::Instantiate(engine::Prefabs::Load("Managers/SoundManager"));
    input = CameraAndInput({3.2f, 4.2f, 0}, Vec3(0));
    input->isRotated = true;
    ui = GameObject::Create("UIController")->AddComponent<UIController>();
    ui->progressBar =
        engine::Instantiate(engine::Prefabs::Load("UI/ProgressBar"), engine::UI::NewCanvas("Canvas")->transform())
            ->GetComponent<ProgressBar>();
    level = LevelWithWorkArea();
    rig = engine::Instantiate(engine::Prefabs::Load("Tools/SpatulaRig"))->GetComponent<SpatulaManager>();
    level->SpatulaManager = rig;
    UseServices();
    Frames(1);
    // A fatal failure here skips the test body, so no test runs with lead or second still null.
    ASSERT_EQ(rig->spatulas.size(), 2u);
    lead = rig->spatulas[0].get();
    second = rig->spatulas[1].get();
  }
  // Passes are measured along z, so only z changes; x and the current height stay as the rig left
  // them.
  void SetZ(SpatulaSpread* s, float z) {
    Vec3 p = s->transform()->position();
    s->transform()->SetPosition({p.x, p.y, z});
  }
  float Bar() const { return ui->progressBar->fill(); }

  // These are plain pointers into the scene: the fixture doesn't own the objects, and a test that
  // destroys one must stop using its pointer.
  InputManager* input = nullptr;
  UIController* ui = nullptr;
  IngredientLevelManager* level = nullptr;
  SpatulaManager* rig = nullptr;
  SpatulaSpread* lead = nullptr;
  SpatulaSpread* second = nullptr;
};

TEST_F(SpatulaRigTest, ScrapingProgressFollowsTheLeadSpatulaAndNeverMovesBack) {
  GameObject* stink = GameObject::Create("Stink");
  level->ingredientEffects.emplace_back(stink);
  rig->state = SpatulaState::SPATULA_SCRAP;
  rig->updateProgress = true;
  const float start = rig->mScrappingStages[0].StartPoint->position().z;
  const float end = rig->mScrappingStages[0].EndPoint->position().z;
  const float mid = (start + end) / 2;
  struct Row {
    const char* what;
    float z;
    bool held;
    int passAfter;   // ScrappingStageIndex after this physics step
    bool completed;  // the pass that was current before the step
    float progress;  // currentProgress after the step
  };
  // The rows are one continuous run, so their order matters. Progress is 0.33 per finished pass
  // plus a third of the way through the current one: half way in pass two gives 0.33 + 0.5 / 3 =
  // 0.4967. A held step at the end only marks the pass Completed and doesn't measure, which is why
  // "pass two, done" still expects 0.4967. The step after that moves the index on.
  const Row rows[] = {
      {"at the start", start, true, 0, false, 0},
      {"half way", mid, true, 0, false, 0.5f / 3},
      {"back toward the start", start, true, 0, false, 0.5f / 3},
      {"past the end, finger up: not complete", end + 0.5f, false, 0, false, 1.0f / 3},
      {"past the end and held: complete", end + 0.5f, true, 0, true, 1.0f / 3},
      {"the next step moves on", end + 0.5f, true, 1, true, 1.0f / 3},
      {"pass two, half way", mid, true, 1, false, 0.33f + 0.5f / 3},
      {"pass two, done", end, true, 1, true, 0.33f + 0.5f / 3},
      {"moves on", end, true, 2, true, 0.33f + 0.5f / 3},
      {"pass three, almost", end - 0.01f, true, 2, false, 0.66f + (end - 0.01f - start) / (end - start) / 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The index can move during OnUpdate, so the old one is kept to look up the pass that was
    // current before the step.
    int before = rig->ScrappingStageIndex;
    SetZ(lead, r.z);
    lead->isHeld = r.held;
    // Measuring is switched on again for rows that should stay in their pass. Rows that should
    // move on keep the flag as the previous step left it, so the advance has to work without the
    // test's help.
    rig->updateProgress = rig->updateProgress || r.passAfter == before;
    rig->OnUpdate();
    EXPECT_EQ(rig->ScrappingStageIndex, r.passAfter);
    EXPECT_EQ(rig->mScrappingStages[static_cast<size_t>(before)].Completed, r.completed);
    EXPECT_NEAR(rig->currentProgress, r.progress, 1e-4f);
    // The bar shows the best so far, or the pass's 0.33 step at a pass end.
    float shown = r.passAfter > before ? r.passAfter * 0.33f : r.progress;
    // This leaves out just the first row, where nothing has been measured yet. At the first
    // advance the bar must read 0.33 although currentProgress is still 0.3333; the 1e-4 tolerance
    // tells the two apart.
    if (r.progress > 0 || r.passAfter > before) {
      EXPECT_NEAR(Bar(), shown, 1e-4f);
    }
  }
  // The last pass ends at 0.99 and scraping completes.
  SetZ(lead, end);
  lead->isHeld = true;
  // Two steps are needed: the first marks pass three Completed, the second moves the index to 3
  // and puts the bar at 3 * 0.33.
  rig->OnUpdate();
  rig->OnUpdate();
  EXPECT_EQ(rig->ScrappingStageIndex, 3);
  EXPECT_NEAR(Bar(), 0.99f, 1e-4f);
  EXPECT_EQ(rig->state, SpatulaState::SPATULA_POUR);
  EXPECT_FALSE(stink->activeSelf()) << "the level's stink effects go";
  // Past the last pass nothing more happens.
  float shown = Bar();
  rig->OnUpdate();
  EXPECT_EQ(rig->ScrappingStageIndex, 3);
  EXPECT_EQ(Bar(), shown);
}

// The flag is on and the lead is held in each round, and the state is what changes between rounds;
// neither a completed pass nor any progress may appear.
TEST_F(SpatulaRigTest, OnlyTheScrapingStateMeasuresPasses) {
  for (SpatulaState s : {SpatulaState::NONE, SpatulaState::SPATULA_SMASH, SpatulaState::SPATULA_PILE,
                         SpatulaState::SPATULA_SPREAD, SpatulaState::SPATULA_ROLL, SpatulaState::SPATULA_POUR}) {
    rig->state = s;
    rig->updateProgress = true;
    SetZ(lead, 5);
    lead->isHeld = true;
    rig->OnUpdate();
    EXPECT_FALSE(rig->mScrappingStages[0].Completed) << static_cast<int>(s);
    EXPECT_EQ(rig->currentProgress, 0);
  }
}

TEST_F(SpatulaRigTest, TouchesCountOnlyWhileTheRigSpreadsOrScrapes) {
  second->SetEnabled(true);
  Frames(1);
  const std::pair<SpatulaState, bool> cases[] = {
      {SpatulaState::NONE, false},          {SpatulaState::SPATULA_SMASH, false}, {SpatulaState::SPATULA_PILE, false},
      {SpatulaState::SPATULA_SPREAD, true}, {SpatulaState::SPATULA_SCRAP, true},  {SpatulaState::SPATULA_ROLL, false},
      {SpatulaState::SPATULA_POUR, false}};
  for (auto [state, counts] : cases) {
    SCOPED_TRACE(static_cast<int>(state));
    rig->state = state;
    // Down and Move each step a frame, so the hold is checked two frames after the press. The Up
    // below ends each round with the finger lifted, which keeps one state's touch out of the next.
    Down(270, 480);
    Move(271, 480);
    EXPECT_EQ(second->isHeld, counts);
    EXPECT_EQ(second->childCollider->enabled(), counts);
    Up(271, 480);
    EXPECT_FALSE(second->isHeld);
    EXPECT_FALSE(second->childCollider->enabled());
  }
}

TEST_F(SpatulaRigTest, ALiftRaisesASpreadingSpatulaButLeavesAScrapingOneDown) {
  second->SetEnabled(true);
  Frames(1);
  // Spreading has to go first: it ends with the spatula back at startHeight, whereas scraping
  // leaves it lowered and the next round would begin with it already down.
  for (SpatulaState state : {SpatulaState::SPATULA_SPREAD, SpatulaState::SPATULA_SCRAP}) {
    SCOPED_TRACE(static_cast<int>(state));
    rig->state = state;
    float top = second->startHeight;
    Down(270, 480);
    Frames(30);
    EXPECT_NEAR(second->transform()->position().y, top - second->lowerHeight, 1e-4f);
    EXPECT_EQ(second->isScraping, state == SpatulaState::SPATULA_SCRAP);
    Up(270, 480);
    Frames(30);
    float expected = state == SpatulaState::SPATULA_SPREAD ? top : top - second->lowerHeight;
    EXPECT_NEAR(second->transform()->position().y, expected, 1e-4f);
  }
}

// No frame is stepped between OnTap and reading the height, so the drop must finish inside the
// call. With a height of 0.2 and a speed of 0 the spatula lands at top - 0.2; with both at 0 a
// ratio of the two would be 0 / 0, hence the finite check.
TEST_F(SpatulaRigTest, NoLoweringTimeOrHeightIsAtOnceAndStaysFinite) {
  second->SetEnabled(true);
  Frames(1);
  rig->state = SpatulaState::SPATULA_SCRAP;
  struct Case {
    float height, speed;
  };
  for (Case c : {Case{0.2f, 0}, Case{0, 0.2f}, Case{0, 0}}) {
    SCOPED_TRACE(std::to_string(c.height) + " over " + std::to_string(c.speed));
    // A scraping spatula stays down after OnStop, so the flags and the height are put back by hand
    // before each case.
    second->scrapingStarted = second->isScraping = false;
    second->lowerHeight = c.height;
    second->lowerSpeed = c.speed;
    float top = second->startHeight;
    Vec3 p = second->transform()->position();
    second->transform()->SetPosition({p.x, top, p.z});
    second->OnTap();
    float y = second->transform()->position().y;
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_NEAR(y, top - c.height, 1e-5f);
    EXPECT_TRUE(second->isScraping);
    second->OnStop();
  }
}

TEST_F(SpatulaRigTest, AReturnedSoundIsForgottenSoItsNextUserIsLeftAlone) {
  // The piling sound goes back to the pool; the pool hands the same object to the next caller.
  rig->pilingSound.On(SoundType::Piling, rig->transform());
  engine::GameObject* first = nullptr;
  ASSERT_TRUE(rig->pilingSound.exists());
  first = rig->pilingSound.source()->gameObject();
  rig->StopPilingSound();
  EXPECT_FALSE(rig->pilingSound.exists());
  engine::GameObject* next = SoundManager::Instance()->PlaySound(SoundType::Piling);
  // The rest only means something if the pool really handed out the same object again, so a
  // different one ends the test here.
  ASSERT_EQ(next, first);
  auto* source = next->GetComponent<engine::AudioSource>();
  // The handles are empty by now. Had the rig's handle kept its old source, this second stop would
  // silence the new user's sound.
  rig->StopPilingSound();
  second->StopSpreadingSound();
  second->spreadingSound.Pause();
  EXPECT_TRUE(source->isPlaying());
  // A spatula's spreading sound the same way.
  second->spreadingSound.On(SoundType::Spreading, second->transform());
  engine::GameObject* spreading = second->spreadingSound.source()->gameObject();
  second->StopSpreadingSound();
  engine::GameObject* reused = SoundManager::Instance()->PlaySound(SoundType::Spreading);
  ASSERT_EQ(reused, spreading);
  second->spreadingSound.Pause();
  second->StopSpreadingSound();
  EXPECT_TRUE(reused->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(SpatulaRigTest, MissingSpatulasCupsAndPassesAreLoggedAndSkipped) {
  engine::LogCapture log;
  EXPECT_EQ(rig->GetCurrentCup(), nullptr);
  // No second probe: piling still starts.
  rig->pileControllers.resize(1);
  rig->StartRoutine(rig->ChangeToPileState());
  ASSERT_TRUE(StepUntil([&] { return rig->state == SpatulaState::SPATULA_PILE; }, 200));
  // No active spatula for the hands.
  lead->gameObject()->SetActive(false);
  second->gameObject()->SetActive(false);
  rig->StartRoutine(rig->MoveHandsToSpatulasSmashing());
  Frames(70);
  // The second spatula's passes are shorter than the lead's.
  rig->mScrappingStages2.resize(1);
  // The index goes back to pass 0, which is then marked Completed by hand so that one OnUpdate
  // advances without moving the lead. Pass 1 exists for the lead, but mScrappingStages2 now ends
  // at index 0, so the missing start point is logged and the index still reaches 1.
  rig->ScrappingStageIndex = 0;
  rig->SetScrapState();
  rig->mScrappingStages[0].Completed = true;
  rig->OnUpdate();
  EXPECT_EQ(rig->ScrappingStageIndex, 1);
  // The total is a lower bound, but each message below must appear exactly once, so one that
  // repeats every frame fails.
  EXPECT_GE(log.Errors(), 5);
  EXPECT_EQ(log.Count("no paper cup"), 1);
  EXPECT_EQ(log.Count("no second probe"), 1);
  EXPECT_EQ(log.Count("no active spatula 0"), 1);
  EXPECT_EQ(log.Count("spatula 1 has no start point for pass 1"), 1);
}

// With both ends at the same point, a plain fraction of the length would divide by zero. A lead
// 0.1 short of the point must count as 0 and one on it as a whole pass, 1 / 3.
TEST_F(SpatulaRigTest, APassOfNoLengthIsAllOrNothing) {
  rig->state = SpatulaState::SPATULA_SCRAP;
  rig->updateProgress = true;
  rig->mScrappingStages[0].EndPoint->SetPosition(rig->mScrappingStages[0].StartPoint->position());
  const float z = rig->mScrappingStages[0].StartPoint->position().z;
  SetZ(lead, z - 0.1f);
  rig->OnUpdate();
  EXPECT_EQ(rig->currentProgress, 0);
  SetZ(lead, z);
  // Held at the end, the spatula would complete the pass instead of measuring it, so it's let go
  // first.
  lead->isHeld = false;
  rig->OnUpdate();
  EXPECT_NEAR(rig->currentProgress, 1.0f / 3, 1e-6f);
  EXPECT_TRUE(std::isfinite(Bar()));
}

// The inactive lead must be at x = -25 as soon as StartRoutine returns, before any frame. The
// active one slides: it's still on its way after 15 frames and exactly there after 35.
TEST_F(SpatulaRigTest, SpatulasLeaveWhenSpreadingEndsTheInactiveOneAtOnce) {
  rig->state = SpatulaState::SPATULA_SPREAD;
  lead->gameObject()->SetActive(false);
  rig->StartRoutine(rig->CompleteSpreadState());
  EXPECT_EQ(rig->state, SpatulaState::NONE);
  EXPECT_EQ(lead->transform()->position().x, -25);
  Frames(15);
  float x = second->transform()->position().x;
  EXPECT_LT(x, 0);
  EXPECT_GT(x, -25);
  Frames(20);
  EXPECT_EQ(second->transform()->position().x, -25);
}

TEST_F(SpatulaRigTest, AfterScrapingTheLevelEndsOrTheToppingsComeHalfASecondLater) {
  // Both rounds share one rig and level, so the level state is set back to SCRAPPING and a new
  // gameplay screen is made each time. With 0 unlocked the screen is hidden and TOPPING is never
  // entered; with 1 the screen stays and TOPPING follows.
  for (int unlocked : {0, 1}) {
    SCOPED_TRACE(unlocked);
    PlayerData::TOPPINGSUNLOCKED.Set(unlocked);
    // The level's end hides the gameplay screen; the topping stage is a state of its own.
    engine::Ref<GameObject> gameplay = GameObject::Create("GameplayScreen");
    ui->GameplayScreen = gameplay;
    level->currentLevelState = LevelStates::SCRAPPING;
    rig->StartRoutine(rig->CompleteScraping());
    EXPECT_EQ(rig->state, SpatulaState::SPATULA_POUR);
    Frames(75);  // 0.2 s, then 1 s before the interstitial (which closes at once here)
    ASSERT_FALSE(ClosedSteps().empty());
    EXPECT_EQ(ClosedSteps().back(), "regular_scrape");
    EXPECT_EQ(gameplay->activeSelf(), unlocked != 0) << "the level ends";
    Frames(35);
    EXPECT_EQ(level->currentLevelState == LevelStates::TOPPING, unlocked != 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
}

TEST_F(SpatulaRigTest, ASecondRigRemovesTheFirst) {
  // A Ref reads as false once its object is destroyed, which a raw pointer couldn't show. After
  // the frame below, rig, lead and second point at destroyed objects and mustn't be used.
  engine::Ref<GameObject> first = rig->gameObject();
  auto* newer = engine::Instantiate(engine::Prefabs::Load("Tools/SpatulaRig"))->GetComponent<SpatulaManager>();
  Frames(1);
  EXPECT_EQ(SpatulaManager::Instance(), newer);
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace game::testing
