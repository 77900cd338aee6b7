// The application object: sets up the services and the frame rate, then loads scenes through
// a small state machine driven once per frame. Owns the fade overlay and the first-level
// loading screen. Survives every scene load.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace game {

class MainManager : public engine::Component {
 public:
  enum class SceneState { Reset = 0, Preload = 1, Load = 2, Unload = 3, Postload = 4, Ready = 5, Run = 6, Count = 7 };
  using UpdateDelegate = std::function<void()>;

  // The current instance; when none is registered, the first one in the scene.
  static MainManager* Instance();
  // Loads the scene, or reloads it when it is the one loaded. A request made during a load is
  // kept and loaded once the current load is through.
  static void SwitchScene(const std::string& name);

  std::string currentSceneName;  // empty until the first load completes
  std::string nextSceneName;
  std::shared_ptr<engine::AsyncOperation> resourceUnloadTask;
  std::shared_ptr<engine::AsyncOperation> sceneLoadTask;
  SceneState sceneState = SceneState::Reset;
  std::array<UpdateDelegate, static_cast<size_t>(SceneState::Count)> updateDelegates;
  engine::Ref<engine::GameObject> fadeScreen;  // carries an Animator with "Fade In" and "Fade Out"
  engine::Ref<engine::GameObject> fadeCanvas;
  bool stopStates = false;
  engine::Ref<engine::Text> loadingProgress;
  engine::Ref<engine::Image> loadingFill;
  engine::Ref<engine::GameObject> firstLevelLoadingScreen;
  engine::Ref<engine::Text> firstLevelLoadingProgress;
  engine::Ref<engine::Image> firstLevelLoadingFill;
  float firstLevelLoadingFillTime = 1;  // seconds to fill to 90 %
  float fadeTime = 1;
  bool isFading = false;
  bool isRemoteReady = true;
  bool isAllowSceneActivationCoStarted = false;

  // Routines the caller runs (and may wait on).
  engine::Routine FadeIn();
  engine::Routine FadeOut();
  void LoadingScreen(bool on);
  // true: the fill-in to 90 %; false: completes it to 100 % and hides the screen.
  void ToggleFirstLevelLoadingScreen(bool enable);
  void RemoteReady() { isRemoteReady = true; }

  // The scene the machine is loading now ("" when idle).
  const std::string& loadingSceneName() const { return loadingSceneName_; }

  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  engine::Routine FirstScene();
  engine::Routine AllowSceneActivation();
  engine::Routine FirstLevelFillIn();
  engine::Routine FirstLevelFinish();
  void UpdateSceneReset();
  void UpdateScenePreload();
  void UpdateSceneLoad();
  void UpdateSceneUnload();
  void UpdateScenePostload();
  void UpdateSceneReady();
  void UpdateSceneRun();
  void ShowProgress();
  void SetFirstLevelProgress(float fill);
  void SetTrigger(const std::string& trigger);

  static inline engine::Ref<MainManager> mainManager;
  std::string loadingSceneName_;
  engine::RoutineHandle fillIn_;
  bool reloadRequested_ = false;
};

}  // namespace game
