/*
 * Drives the scene state machine of MainManager frame by frame and checks scene switches, loading
 * progress, held activation and screen fades. Most tests boot into Level, wait until the machine
 * settles, then ask for a switch and step until a state or flag appears. A load passes through
 * Reset, Preload and Load before the machine is back in Run. Clearing isRemoteReady holds a load
 * just before its scene is activated, and RemoteReady lets it go on, which gives tests a stable
 * point in the middle of a load.
 */
#include <vector>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/MainManager.h"
#include "game/core/PlayerData.h"
#include "game/core/RemoteManager.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using State = MainManager::SceneState;

class SceneMachineTest : public GameFixture {
 protected:
  MainManager* Main() { return MainManager::Instance(); }
  // Run alone is not enough, since a scene may still be named as loading; both must hold. Main()
  // has to exist, so Boot must have been loaded first.
  bool Idle() { return Main()->sceneState == State::Run && Main()->loadingSceneName().empty(); }
  bool Settle(int maxFrames = 600) { return SettleScenes(maxFrames); }
};

TEST_F(SceneMachineTest, FirstFrameRunsNoHandlerAndTheLevelLoadStartsFromReset) {
  engine::SceneManager::LoadScene("Boot");
  ASSERT_NE(Main(), nullptr);
  // The handlers are held back from creation until the first frame has ended, so the first step
  // only prepares the request for Level. The next two steps then advance one state each.
  EXPECT_TRUE(Main()->stopStates);
  eng->Step();
  // No handler ran in the first frame; the table was built at its end.
  EXPECT_EQ(Main()->sceneState, State::Reset);
  EXPECT_FALSE(Main()->stopStates);
  EXPECT_EQ(Main()->nextSceneName, "Level");
  EXPECT_TRUE(Main()->loadingSceneName().empty());
  eng->Step();
  EXPECT_EQ(Main()->sceneState, State::Preload);
  eng->Step();
  EXPECT_EQ(Main()->sceneState, State::Load);
  EXPECT_EQ(Main()->loadingSceneName(), "Level");
}

TEST_F(SceneMachineTest, BootHandsOverToLevelAndTheSurvivorsStay) {
  ASSERT_TRUE(BootToLevel());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Main()->currentSceneName, "Level");
  EXPECT_NE(LevelManager::Instance(), nullptr);
  EXPECT_NE(PlayerData::Instance(), nullptr);
  EXPECT_NE(UIController::Instance(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<RemoteManager>(), nullptr) << "boot-only objects go with the boot scene";
  std::string status = engine::Application::StatusLine();
  EXPECT_NE(status.find("day 1"), std::string::npos) << status;
  EXPECT_NE(status.find("levels 0"), std::string::npos) << status;
  EXPECT_NE(status.find("coins 0"), std::string::npos) << status;
  EXPECT_NE(status.find("scene Level"), std::string::npos) << status;
}

TEST_F(SceneMachineTest, SwitchingToTheLoadedSceneReloadsIt) {
  ASSERT_TRUE(BootToLevel());
  ASSERT_TRUE(Settle());
  int before = engine::SceneManager::GetActiveScene()->handle();
  // A Ref turns false once its object is destroyed, which proves below that the old scene's
  // controller went away and was not carried over.
  engine::Ref<UIController> oldUi = UIController::Instance();
  MainManager::SwitchScene("Level");
  EXPECT_EQ(Main()->sceneState, State::Reset);
  ASSERT_TRUE(Settle());
  EXPECT_NE(engine::SceneManager::GetActiveScene()->handle(), before);
  EXPECT_FALSE(oldUi);
  EXPECT_EQ(Main()->currentSceneName, "Level");
}

TEST_F(SceneMachineTest, OnlyTheLevelLoadShowsProgress) {
  engine::SceneManager::LoadScene("Boot");
  std::vector<std::string> shown;
  // Records a text only when it differs from the last one, so the list holds the sequence of steps
  // however many frames each lasts. It stops once a current scene is named, which happens when
  // Level is in place.
  StepUntil([&] {
    if (Main()->loadingProgress && (shown.empty() || shown.back() != Main()->loadingProgress->text))
      shown.push_back(Main()->loadingProgress->text);
    return !Main()->currentSceneName.empty();
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"0%", "30%", "60%", "90%", "100%"}));
  EXPECT_FLOAT_EQ(Main()->loadingFill->fillAmount(), 1);

  ASSERT_TRUE(Settle());
  // Marker values that no load would write, so a change by the Shop load would be seen.
  Main()->loadingProgress->text = "untouched";
  Main()->loadingFill->SetFillAmount(0.5f);
  MainManager::SwitchScene("Shop");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ActiveScene(), "Shop");
  EXPECT_EQ(Main()->loadingProgress->text, "untouched");
  EXPECT_FLOAT_EQ(Main()->loadingFill->fillAmount(), 0.5f);
}

TEST_F(SceneMachineTest, ActivationStartsOncePerLoadHoweverLongItIsHeld) {
  engine::SceneManager::LoadScene("Boot");
  Main()->isRemoteReady = false;
  ASSERT_TRUE(StepUntil([&] { return Main()->isAllowSceneActivationCoStarted; }));
  // The baseline is taken while the activation is already waiting. Other routines may end
  // meanwhile, hence the comparison allows fewer but not more.
  size_t routines = eng->scheduler().Count();
  for (int i = 0; i < 30; ++i) {
    eng->Step();
    ASSERT_TRUE(Main()->isAllowSceneActivationCoStarted);
    ASSERT_EQ(Main()->sceneState, State::Load);
  }
  EXPECT_LE(eng->scheduler().Count(), routines) << "no second activation routine while held";
  Main()->RemoteReady();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Main()->currentSceneName, "Level");
  EXPECT_FALSE(Main()->isAllowSceneActivationCoStarted) << "cleared for the next load";

  // A flag left set by the first load would keep this one from starting its activation, and Shop
  // would never appear.
  MainManager::SwitchScene("Shop");
  ASSERT_TRUE(StepUntil([&] { return Main()->isAllowSceneActivationCoStarted; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Main()->currentSceneName, "Shop");
}

TEST_F(SceneMachineTest, ASwitchDuringALoadWaitsForItAndNamesEachSceneRightly) {
  engine::SceneManager::LoadScene("Boot");
  ASSERT_TRUE(StepUntil([&] { return Main()->sceneState == State::Load; }));
  MainManager::SwitchScene("Shop");
  std::vector<std::pair<std::string, std::string>> seen;  // (current name, active scene)
  ASSERT_TRUE(StepUntil([&] {
    // Samples the active scene at the first check that sees a new name, so a name set before its
    // scene is active, or taken from the later request, gives a wrong pair.
    if (!Main()->currentSceneName.empty() && (seen.empty() || seen.back().first != Main()->currentSceneName))
      seen.emplace_back(Main()->currentSceneName, ActiveScene());
    return Idle() && Main()->currentSceneName == "Shop";
  }));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("Level"), std::string("Level")));
  EXPECT_EQ(seen[1], std::make_pair(std::string("Shop"), std::string("Shop")));
}

TEST_F(SceneMachineTest, ReturningToTheSceneLoadedBeforeADuringLoadIsKept) {
  ASSERT_TRUE(BootToLevel());
  ASSERT_TRUE(Settle());
  MainManager::SwitchScene("Shop");
  ASSERT_TRUE(StepUntil([&] { return Main()->sceneState == State::Load; }));
  // At this moment currentSceneName still says Level although Shop is loading. A request compared
  // only with that name would be dropped as already fulfilled, and the game would end up in Shop.
  MainManager::SwitchScene("Level");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Main()->currentSceneName, "Level");
  EXPECT_EQ(ActiveScene(), "Level");
}

TEST_F(SceneMachineTest, HidingTheFirstLevelScreenStopsTheFillInAndCompletesIt) {
  ASSERT_TRUE(BootToLevel());
  ASSERT_TRUE(Settle());
  MainManager* m = Main();
  m->ToggleFirstLevelLoadingScreen(true);
  EXPECT_TRUE(m->firstLevelLoadingScreen->activeSelf());
  eng->RunFrames(20);  // a third of the fill time
  float held = m->firstLevelLoadingFill->fillAmount();
  EXPECT_GT(held, 0.2f);
  EXPECT_LT(held, 0.5f);
  m->ToggleFirstLevelLoadingScreen(false);
  // These frames stay inside the 0.1 s wait, so the fill must stand still at the held value. With
  // the next five the wait is over and the bar jumps to full, and the screen itself goes only
  // after the further 0.2 s. The frame counts are tied to these waits and must change with them.
  eng->RunFrames(3);
  EXPECT_FLOAT_EQ(m->firstLevelLoadingFill->fillAmount(), held) << "the fill-in has stopped";
  eng->RunFrames(5);  // past 0.1 s
  EXPECT_FLOAT_EQ(m->firstLevelLoadingFill->fillAmount(), 1);
  EXPECT_EQ(m->firstLevelLoadingProgress->text, "100%");
  EXPECT_TRUE(m->firstLevelLoadingScreen->activeSelf());
  eng->RunFrames(13);  // past a further 0.2 s
  EXPECT_FALSE(m->firstLevelLoadingScreen->activeSelf());
}

TEST_F(SceneMachineTest, HidingTheFirstLevelScreenDoesNotStopAPendingActivation) {
  ASSERT_TRUE(BootToLevel());
  ASSERT_TRUE(Settle());
  Main()->isRemoteReady = false;
  MainManager::SwitchScene("Shop");
  ASSERT_TRUE(StepUntil([&] { return Main()->isAllowSceneActivationCoStarted; }));
  // Hiding the screen may stop only its own fill-in. If it stopped the manager's other routines
  // too, the waiting activation would be lost and the switch to Shop would never finish within the
  // 120 frames.
  Main()->ToggleFirstLevelLoadingScreen(false);
  eng->Step();
  Main()->RemoteReady();
  ASSERT_TRUE(Settle(120));
  EXPECT_EQ(Main()->currentSceneName, "Shop");
}

TEST_F(SceneMachineTest, FadesCoverAndUncoverTheScreen) {
  ASSERT_TRUE(BootToLevel());
  ASSERT_TRUE(Settle());
  MainManager* m = Main();
  // The level's screen controller faded the boot cover away when it was created.
  ASSERT_TRUE(StepUntil([&] { return !m->isFading; }));
  EXPECT_FALSE(m->fadeScreen->activeSelf());
  EXPECT_FALSE(m->fadeCanvas->activeSelf());

  // The routine runs up to its first wait inside StartRoutine, so the flag and the cover can be
  // checked before any frame is stepped.
  auto out = m->StartRoutine(m->FadeOut());
  EXPECT_TRUE(m->isFading);
  EXPECT_TRUE(m->fadeScreen->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return !out.IsRunning(); }, 120));
  EXPECT_FALSE(m->isFading);
  EXPECT_TRUE(m->fadeScreen->activeSelf()) << "the cover stays after a fade-out";
  EXPECT_NEAR(m->fadeScreen->GetComponent<engine::CanvasGroup>()->alpha, 1, 0.05f);

  auto in = m->StartRoutine(m->FadeIn());
  // Half-way through, the cover must be partly transparent; the wide bounds catch a fade that
  // jumps or has not begun without depending on the exact curve.
  eng->RunFrames(30);
  float half = m->fadeScreen->GetComponent<engine::CanvasGroup>()->alpha;
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.8f);
  ASSERT_TRUE(StepUntil([&] { return !in.IsRunning(); }, 120));
  EXPECT_FALSE(m->fadeScreen->activeSelf());
  EXPECT_FALSE(m->fadeCanvas->activeSelf());
}

// Boot is not loaded here, so there is no MainManager instance and the static call must cope with
// that. The fixture's own scene stays active.
TEST_F(SceneMachineTest, SwitchSceneWithoutAnApplicationObjectDoesNothing) {
  MainManager::SwitchScene("Shop");
  eng->RunFrames(10);
  EXPECT_EQ(ActiveScene(), "Untitled");
}

}  // namespace
}  // namespace game::testing
