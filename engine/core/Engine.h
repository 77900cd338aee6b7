// The engine instance: owns every object, the systems (physics, rendering, ...) and the frame
// loop. One frame: input, physics steps, OnStart, OnFrame, routines, tweens, animation,
// OnLateFrame, particles and cameras, drawing, end-of-frame routines, deferred destruction,
// scene loads.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CallList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

// A module's hook into the frame. Each stage is called on every system, in the order the
// systems were added.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}               // read input
  virtual void PhysicsStep(float /*dt*/) {}  // simulate and deliver contacts
  virtual void AfterFrame() {}               // after OnFrame and routines: tweens
  virtual void Animate() {}                  // animators and their events
  virtual void AfterLateFrame() {}           // particles, camera brain
  virtual void Draw() {}
  virtual void EndFrame() {}
};

struct EngineConfig {
  // Simulated clock of a fixed frame time (headless) or the real clock (window).
  bool realClock = false;
  float simulatedFrameTime = 1.0f / 60.0f;
  bool headless = true;
  // Whether anything draws the interface: a headless run that shows no picture places it (as
  // presses and text sizes need) but builds no draw list.
  bool drawInterface = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; there is one at a time.
  static Engine& Get();
  static Engine* TryGet();

  // One frame with the configured clock, or with the given frame time.
  void Step();
  void Step(float frameTime);
  void RunFrames(int frames);
  const EngineConfig& config() const { return config_; }

  template <class S>
  S& GetSystem() {
    if (S* s = TryGetSystem<S>()) return *s;
    auto owned = std::make_unique<S>();
    S* raw = owned.get();
    systems_.push_back({std::type_index(typeid(S)), std::move(owned)});
    return *raw;
  }
  template <class S>
  S* TryGetSystem() const {
    for (auto& e : systems_)
      if (e.type == std::type_index(typeid(S))) return static_cast<S*>(e.system.get());
    return nullptr;
  }

  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return *scenes_; }
  const std::vector<GameObject*>& objects() const { return objects_; }
  // The objects with the name, in creation order (the order of objects()); null where one died.
  const std::vector<GameObject*>& ObjectsNamed(std::string_view name) const;
  bool inPhysicsStep() const { return inPhysicsStep_; }
  // Inside Step, from its first stage to its last.
  bool inFrame() const { return inFrame_; }
  bool tearingDown() const { return tearingDown_; }

  // While a build is open (a scene or prefab builder runs), new components wait with
  // OnCreated and OnEnabled until the outermost build closes, so builders can set fields.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Time, read through the Time facade.
  struct Clock {
    float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
    double time = 0, unscaledTime = 0, realtime = 0;
    float timeScale = 1;
    long frameCount = 0;
    double physicsAccumulator = 0;
  };
  Clock& clock() { return clock_; }

  // Engine internals used by GameObject.
  void Register(GameObject* go, std::unique_ptr<GameObject> owned);
  void Refile(GameObject* go, const std::string& oldName);  // go's name changed from oldName
  void Register(Component* c);
  // Counts components joining that hear triggers, so the physics world can tell when to look.
  std::uint64_t triggerHearersAdded() const { return triggerHearersAdded_; }
  void CallEnabled(Component* c);  // OnEnabled, and OnStart queued if it never ran
  void CallDisabled(Component* c);
  void Activate(GameObject* go);    // go became active in hierarchy
  void Deactivate(GameObject* go);  // go stops being active in hierarchy
  void RequestDestroy(Object* o, float delay);
  void DestroyNow(GameObject* go);
  void DestroyNow(Component* c);
  void DestroyScene(Scene* s);
  int CountObjectsIn(const Scene* s) const;

 private:
  void RunPhysicsSteps();
  void StartNewcomers();
  void CallEach(CallList& list, void (Component::*fn)());
  void ProcessDestroys();
  void CreateComponent(Component* c);
  void Unlist(Component* c);
  void Compact();
  static void MarkDestroy(GameObject* go);

  EngineConfig config_;
  Clock clock_;
  std::chrono::steady_clock::time_point last_;
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<System> system;
  };
  std::vector<SystemEntry> systems_;
  Scheduler scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objects_;  // null slots of destroyed ones until Compact
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Objects of one name in creation order. The dead leave a null behind until they are many,
  // so that destroying thousands of one name is not a shift of the list per object.
  struct Named {
    std::vector<GameObject*> objects;
    std::vector<std::uint64_t> seqs;  // of each entry, the dead ones too
    size_t dead = 0;
  };
  std::unordered_map<std::string, Named, NameHash, std::equal_to<>> byName_;
  std::uint64_t nextSeq_ = 0;
  void File(GameObject* go);
  void Unfile(GameObject* go, std::string_view name);
  // Only components whose type overrides the callback are listed for it.
  CallList frameCalls_{0}, lateFrameCalls_{1}, physicsCalls_{2};
  CallList newcomers_{3};  // enabled, OnStart still to come
  std::vector<Ref<Component>> pendingCreate_;
  struct PendingDestroy {
    Ref<Object> target;
    double at;
  };
  std::vector<PendingDestroy> destroys_;
  int buildDepth_ = 0;
  std::uint64_t triggerHearersAdded_ = 0;
  bool inPhysicsStep_ = false;
  bool inFrame_ = false;
  bool tearingDown_ = false;
  bool objectsDirty_ = false;
  int iterating_ = 0;
};

// RAII for Engine::BeginBuild/EndBuild.
class BuildScope {
 public:
  BuildScope() { Engine::Get().BeginBuild(); }
  ~BuildScope() { Engine::Get().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

namespace Time {
// Scaled frame time; inside a physics step, the step.
float deltaTime();
float unscaledDeltaTime();
float smoothDeltaTime();
float fixedDeltaTime();  // 0.02 s
// This frame's scaled time in sixtieths of a second: what a step tuned one a frame at 60 fps
// is scaled by, so it goes as far a second at any frame rate (exactly 1 at 60).
inline float FrameShare() { return deltaTime() * 60.0f; }
double time();           // scaled seconds since start
double unscaledTime();
double realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);  // negative values read as 0
long frameCount();
}  // namespace Time

namespace Application {
void SetTargetFrameRate(int fps);
int targetFrameRate();
void SetVSyncCount(int count);
int vSyncCount();
bool isHeadless();
void Quit();
bool quitRequested();
// The device's language as a short name ("en", "ru", "ja", ...); "en" unless set.
void SetSystemLanguage(std::string language);
const std::string& systemLanguage();
// The headless runner prints this once per simulated second and at the end; the game sets it.
void SetStatusLine(std::function<std::string()> provider);
std::string StatusLine();
}  // namespace Application

namespace GC {
inline void Collect() {}  // nothing to collect; kept for callers that ask
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* go : Engine::Get().objects())
    if (go && (includeInactive || go->activeInHierarchy()) && !go->destroyRequested())
      if (T* c = go->GetComponent<T>()) return c;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* go : Engine::Get().objects())
    if (go && (includeInactive || go->activeInHierarchy()) && !go->destroyRequested())
      for (T* c : go->GetComponents<T>()) out.push_back(c);
  return out;
}

}  // namespace engine
