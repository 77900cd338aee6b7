// Scenes are builder functions registered by name. A load is asynchronous: its progress holds
// at 0.9 until activation is allowed, then the old scenes go and the new one is built.
// Objects marked to survive loads live in a scene of their own that no load removes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  // The scene of objects that survive loads.
  bool persistent() const { return persistent_; }

 private:
  friend class SceneManager;
  friend class Engine;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  bool persistent_ = false;
};

// A pending load or asset release, polled once per frame.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // For scene loads: while false the load holds at 0.9.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  int framesLeft_ = 0;
  std::string sceneName_;
  bool isSceneLoad_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  static void Register(const std::string& name, SceneBuilder builder);
  static bool IsRegistered(const std::string& name);
  // Replaces every loaded scene but the persistent one: now when called between frames, at
  // the end of the frame when called during one (from a component, a routine, a builder).
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Completes over a couple of frames, then lets go of every cached asset no one holds any more
  // (AssetCaches::UnloadUnused).
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssetsAsync();
  static Scene* GetActiveScene();
  static Scene* persistentScene();
  // Moves a root object (and its children) into another loaded scene.
  static void MoveGameObjectToScene(GameObject* go, Scene* scene);
  // Called after a scene has been built and made active.
  static void AddLoadedListener(std::function<void(Scene&)> listener);

  // Engine side.
  explicit SceneManager(class Engine& engine);
  ~SceneManager();
  void Advance();  // once per frame, at its end
  Scene* active() const { return active_; }

 private:
  void DoLoad(const std::string& name);
  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  std::vector<std::string> requested_;  // LoadScene calls waiting for the end of the frame
  bool loading_ = false;
  std::vector<std::function<void(Scene&)>> loadedListeners_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  int nextHandle_ = 1;
};

// Builders live for the whole program, independent of any engine instance.
std::vector<std::pair<std::string, SceneBuilder>>& SceneRegistry();

}  // namespace engine
