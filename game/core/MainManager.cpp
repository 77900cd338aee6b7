/*
 * Runs scene changes as a state machine: OnFrame calls one handler per frame, from Reset through
 * Preload, Load, Unload, Postload and Ready to Run, which waits for the next request. SwitchScene
 * records the wanted name or forces a Reset, and Run compares nextSceneName with currentSceneName
 * to find pending work. Loading is asynchronous, and activation is held back until a routine
 * releases it. The fade and first-level loading routines run beside the machine and do not steer
 * it.
 */
#include "game/core/MainManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPBanners.h"
#include "game/core/SNPCore.h"

namespace game {
namespace {

// Rounds to the nearest whole percent: 0.456 gives "46%".
std::string Percent(float fill) { return std::to_string(static_cast<int>(std::lround(fill * 100))) + "%"; }

std::string StatusLine() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  MainManager* main = MainManager::Instance();
  std::string loading = main && !main->loadingSceneName().empty() ? " (loading " + main->loadingSceneName() + ")" : "";
  return "day " + std::to_string(LevelManager::DAYCOUNT.Get() + 1) + ", levels " +
         std::to_string(LevelManager::LEVELCOUNT.Get()) + ", coins " + std::to_string(PlayerData::CASHCOUNT.Get()) +
         ", scene " + (scene ? scene->name() : std::string("none")) + loading;
}

}  // namespace

MainManager* MainManager::Instance() {
  // Searches only while no instance is held and the engine exists, then keeps what it finds; the
  // result can still be null.
  if (!mainManager && engine::Engine::TryGet()) mainManager = engine::FindObjectOfType<MainManager>();
  return mainManager.get();
}

void MainManager::SwitchScene(const std::string& name) {
  MainManager* self = Instance();
  if (!self) return;
  // Every state but Run counts as busy, as does the time before FirstScene has filled the
  // handlers.
  bool busy = self->stopStates || self->sceneState != SceneState::Run;
  if (name != self->currentSceneName) {
    self->nextSceneName = name;
    self->reloadRequested_ = false;
  } else if (busy) {
    // The scene to load after this one is the loaded one itself: load it again then.
    self->nextSceneName = name;
    // While B is being reloaded, another request for B is met by the load under way, so the flag
    // stays false. With B current and A loading, a request for B sets it, and B loads after A.
    self->reloadRequested_ = self->loadingSceneName_ != name;
  } else {
    self->sceneState = SceneState::Reset;
  }
}

void MainManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  SNPCore::Setup();
  SNPBanners::Show();
  AssignInstance(mainManager, this, InstancePolicy::NewestCurrent);
  // Holds OnFrame back until FirstScene has filled the handlers, one frame later.
  stopStates = true;
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(60);
  engine::Application::SetStatusLine(StatusLine);
  StartRoutine(FirstScene());
}

void MainManager::OnDestroyed() {
  for (auto& d : updateDelegates) d = nullptr;
  // An older instance destroyed after a newer one took over must leave the newer one's
  // registration and status line alone.
  if (mainManager.get() == this) {
    mainManager.reset();
    engine::Application::SetStatusLine(nullptr);
  }
}

engine::Routine MainManager::FirstScene() {
  co_await engine::NextFrame{};
  // The order must match the SceneState values, because OnFrame uses the state as the index: Load
  // is 2, so UpdateSceneLoad stands third.
  updateDelegates = {[this] { UpdateSceneReset(); },  [this] { UpdateScenePreload(); },  [this] { UpdateSceneLoad(); },
                     [this] { UpdateSceneUnload(); }, [this] { UpdateScenePostload(); }, [this] { UpdateSceneReady(); },
                     [this] { UpdateSceneRun(); }};
  stopStates = false;
  sceneState = SceneState::Reset;
  nextSceneName = "Level";
}

void MainManager::OnFrame() {
  if (stopStates) return;
  size_t state = static_cast<size_t>(sceneState);
  if (state < updateDelegates.size() && updateDelegates[state]) updateDelegates[state]();
}

void MainManager::UpdateSceneReset() {
  engine::GC::Collect();
  sceneState = SceneState::Preload;
}

void MainManager::UpdateScenePreload() {
  loadingSceneName_ = nextSceneName;
  sceneLoadTask = engine::SceneManager::LoadSceneAsync(loadingSceneName_);
  // Activation waits for AllowSceneActivation, which UpdateSceneLoad starts once progress reaches
  // 0.8.
  sceneLoadTask->allowSceneActivation = false;
  sceneState = SceneState::Load;
}

void MainManager::UpdateSceneLoad() {
  if (!sceneLoadTask || sceneLoadTask->isDone()) {
    ShowProgress();
    isAllowSceneActivationCoStarted = false;
    sceneState = SceneState::Unload;
    return;
  }
  ShowProgress();
  // Once per load: the routine stays marked as started until the load completes.
  if (sceneLoadTask->progress() >= 0.8f && !isAllowSceneActivationCoStarted) {
    isAllowSceneActivationCoStarted = true;
    StartRoutine(AllowSceneActivation());
  }
}

engine::Routine MainManager::AllowSceneActivation() {
  // The flag starts true, so this waits only if it has been cleared; RemoteReady then ends the
  // wait.
  if (!isRemoteReady) co_await engine::WaitUntil{[this] { return isRemoteReady; }};
  if (sceneLoadTask) sceneLoadTask->allowSceneActivation = true;
}

void MainManager::UpdateSceneUnload() {
  // The first frame in this state starts the unload and later frames poll it. Dropping the
  // finished task lets the next scene change start a fresh one.
  if (!resourceUnloadTask) {
    resourceUnloadTask = engine::SceneManager::UnloadUnusedAssetsAsync();
    return;
  }
  if (!resourceUnloadTask->isDone()) return;
  resourceUnloadTask.reset();
  sceneState = SceneState::Postload;
}

void MainManager::UpdateScenePostload() {
  // The loaded name becomes the current one, so Run goes idle unless a different name was
  // requested during the load.
  currentSceneName = loadingSceneName_;
  sceneLoadTask.reset();
  sceneState = SceneState::Ready;
}

void MainManager::UpdateSceneReady() {
  engine::GC::Collect();
  loadingSceneName_.clear();
  sceneState = SceneState::Run;
}

void MainManager::UpdateSceneRun() {
  if (nextSceneName != currentSceneName || reloadRequested_) {
    // Cleared before the new pass, or Run would reload the same scene over and over.
    reloadRequested_ = false;
    sceneState = SceneState::Reset;
  }
}

void MainManager::ShowProgress() {
  if (loadingSceneName_ != "Level" || !loadingProgress || !loadingFill || !sceneLoadTask) return;
  float progress = sceneLoadTask->progress();
  loadingProgress->text = Percent(progress);
  loadingFill->SetFillAmount(progress);
}

void MainManager::SetTrigger(const std::string& trigger) {
  if (!fadeScreen) return;
  if (auto* animator = fadeScreen->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

engine::Routine MainManager::FadeIn() {
  if (fadeCanvas && fadeScreen && !fadeCanvas->activeSelf() && fadeScreen->activeSelf()) {
    fadeScreen->SetActive(true);
    fadeCanvas->SetActive(true);
  }
  isFading = true;
  SetTrigger("Fade In");
  co_await engine::WaitSeconds{fadeTime};
  isFading = false;
  if (fadeScreen) fadeScreen->SetActive(false);
  if (fadeCanvas) fadeCanvas->SetActive(false);
}

// Leaves the overlay active when it ends; FadeIn or LoadingScreen(false) takes it down.
engine::Routine MainManager::FadeOut() {
  if (fadeScreen) fadeScreen->SetActive(true);
  if (fadeCanvas) fadeCanvas->SetActive(true);
  isFading = true;
  SetTrigger("Fade Out");
  co_await engine::WaitSeconds{fadeTime};
  isFading = false;
}

void MainManager::LoadingScreen(bool on) {
  if (fadeScreen) fadeScreen->SetActive(on);
  if (fadeCanvas) fadeCanvas->SetActive(on);
}

void MainManager::SetFirstLevelProgress(float fill) {
  if (firstLevelLoadingFill) firstLevelLoadingFill->SetFillAmount(fill);
  if (firstLevelLoadingProgress) firstLevelLoadingProgress->text = Percent(fill);
}

void MainManager::ToggleFirstLevelLoadingScreen(bool enable) {
  if (enable) {
    // Ends an earlier fill-in, so that two routines never write to the same bar.
    StopRoutine(fillIn_);
    fillIn_ = StartRoutine(FirstLevelFillIn());
    return;
  }
  // Only the fill-in stops: a pending scene activation must go on.
  StopRoutine(fillIn_);
  StartRoutine(FirstLevelFinish());
}

engine::Routine MainManager::FirstLevelFillIn() {
  if (firstLevelLoadingScreen) firstLevelLoadingScreen->SetActive(true);
  SetFirstLevelProgress(0);
  float t = 0;
  while (t < 1) {
    // Adds the frame's share of the fill time, capped at 1; the lower bound avoids a division by
    // zero. With a fill time of 2 seconds and a 0.1 second frame, t grows by 0.05, and t = 0.5
    // shows 45%.
    t = std::min(1.0f, t + engine::Time::deltaTime() / std::max(firstLevelLoadingFillTime, 1e-4f));
    SetFirstLevelProgress(0.9f * t);
    co_await engine::NextFrame{};
  }
}

engine::Routine MainManager::FirstLevelFinish() {
  // The full bar appears after 0.1 seconds and stays for 0.2 more before the screen is hidden.
  co_await engine::WaitSeconds{0.1f};
  SetFirstLevelProgress(1);
  co_await engine::WaitSeconds{0.2f};
  if (firstLevelLoadingScreen) firstLevelLoadingScreen->SetActive(false);
}

}  // namespace game
