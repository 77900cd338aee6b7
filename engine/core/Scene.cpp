#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/AssetCaches.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// How much of a simulated load one frame completes; loads take a few frames like real ones.
constexpr float kLoadPerFrame = 0.3f;
constexpr float kHoldProgress = 0.9f;
}  // namespace

std::vector<std::pair<std::string, SceneBuilder>>& SceneRegistry() {
  static std::vector<std::pair<std::string, SceneBuilder>> registry;
  return registry;
}

static const SceneBuilder* FindBuilder(const std::string& name) {
  for (auto& [n, b] : SceneRegistry())
    if (n == name) return &b;
  return nullptr;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  for (auto& [n, b] : SceneRegistry())
    if (n == name) {
      b = std::move(builder);
      return;
    }
  SceneRegistry().emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return FindBuilder(name) != nullptr; }

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  // Until a scene is loaded, objects go to an untitled scene.
  auto s = std::make_unique<Scene>();
  s->name_ = "Untitled";
  s->handle_ = nextHandle_++;
  s->loaded_ = true;
  active_ = s.get();
  scenes_.push_back(std::move(s));
}

SceneManager::~SceneManager() = default;

Scene* SceneManager::GetActiveScene() { return Engine::Get().scenes().active_; }

Scene* SceneManager::persistentScene() {
  SceneManager& m = Engine::Get().scenes();
  if (!m.persistent_) {
    auto s = std::make_unique<Scene>();
    s->name_ = "DontDestroyOnLoad";
    s->handle_ = m.nextHandle_++;
    s->loaded_ = true;
    s->persistent_ = true;
    m.persistent_ = s.get();
    m.scenes_.push_back(std::move(s));
  }
  return m.persistent_;
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
  if (!go || !scene || !scene->isLoaded()) return;
  if (go->transform()->parent()) {
    Log::Warning("only root objects move between scenes; '" + go->name + "' has a parent");
    return;
  }
  go->SetSceneRecursive(scene);
}

void SceneManager::AddLoadedListener(std::function<void(Scene&)> listener) {
  Engine::Get().scenes().loadedListeners_.push_back(std::move(listener));
}

void SceneManager::LoadScene(const std::string& name) {
  SceneManager& m = Engine::Get().scenes();
  if (!FindBuilder(name)) {
    Log::Error("scene '" + name + "' is not registered; the current scene stays");
    return;
  }
  // Game code on the stack may belong to the scene the load tears down: wait until it is off.
  Engine& e = m.engine_;
  if (e.inFrame() || e.building() || e.scheduler().resuming() || m.loading_)
    m.requested_.push_back(name);
  else
    m.DoLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->isSceneLoad_ = true;
  op->sceneName_ = name;
  Engine::Get().scenes().pending_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssetsAsync() {
  auto op = std::make_shared<AsyncOperation>();
  op->framesLeft_ = 2;
  Engine::Get().scenes().pending_.push_back(op);
  return op;
}

void SceneManager::DoLoad(const std::string& name) {
  const SceneBuilder* builder = FindBuilder(name);
  if (!builder) {
    Log::Error("scene '" + name + "' is not registered; the current scene stays");
    return;
  }
  // Copy: the builder may register scenes and grow the registry.
  SceneBuilder build = *builder;
  loading_ = true;
  std::vector<Scene*> old;
  for (auto& s : scenes_)
    if (!s->persistent_) old.push_back(s.get());
  for (Scene* s : old) {
    // Objects that destruction callbacks create in the dying scene go with it.
    for (int pass = 0; pass < 8 && engine_.CountObjectsIn(s) > 0; ++pass) engine_.DestroyScene(s);
    s->loaded_ = false;
  }
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [](auto& s) { return !s->loaded_; }), scenes_.end());
  // The new scene is built into a heap whose old scene just went: give its holes back first.
  if (!old.empty()) AssetCaches::ReleaseFreePages();
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  scene->handle_ = nextHandle_++;
  scene->loaded_ = true;
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  active_ = raw;
  {
    BuildScope build_scope;
    build(*raw);
  }
  auto listeners = loadedListeners_;
  for (auto& l : listeners) l(*raw);
  loading_ = false;
}

void SceneManager::Advance() {
  // Loads asked during this frame, in order; any they ask for wait for the next frame.
  auto requested = std::move(requested_);
  requested_.clear();
  for (auto& name : requested) DoLoad(name);
  // Scene loads run one after another, like the engine the game was made for.
  bool sceneLoadSeen = false;
  auto pending = pending_;
  for (auto& op : pending) {
    if (op->isSceneLoad_) {
      if (sceneLoadSeen) continue;
      sceneLoadSeen = true;
      if (op->progress_ < kHoldProgress) {
        op->progress_ = std::min(kHoldProgress, op->progress_ + kLoadPerFrame);
      } else if (op->allowSceneActivation) {
        DoLoad(op->sceneName_);
        op->progress_ = 1;
        op->done_ = true;
      }
    } else if (--op->framesLeft_ <= 0) {
      AssetCaches::UnloadUnused();
      op->progress_ = 1;
      op->done_ = true;
    }
  }
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](auto& op) { return op->done_; }), pending_.end());
}

}  // namespace engine
