/*
 * Runs the frame: Step advances the clock, then takes systems, physics steps, component callbacks,
 * routines, destruction and scene changes through a fixed order. Objects enter through Register
 * and get a slot and a place in a by-name table; their components join the call lists and are
 * created at once, or at the outermost EndBuild. Destroy requests queue up until ProcessDestroys
 * frees what is due near the frame's end. Leavers become nulls in the call lists and object
 * arrays, which Compact closes when no pass is iterating.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {
Engine* current = nullptr;
constexpr float kFixedStep = 0.02f;
constexpr int kMaxPhysicsSteps = 8;
constexpr float kMaxDeltaTime = 1.0f / 3.0f;
int targetFps = -1;
int vsync = 1;
bool quit = false;
}  // namespace

Engine::Engine(EngineConfig config) : config_(config), last_(std::chrono::steady_clock::now()) {
  if (current) {
    Log::Error("a second engine was created while one is alive");
    std::abort();
  }
  current = this;
  quit = false;
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  tearingDown_ = true;
  // Objects first (their OnDestroyed may still talk to systems), then systems, newest first.
  for (int pass = 0; pass < 4 && !objects_.empty(); ++pass) {
    // Roots are gathered afresh in each pass because an OnDestroyed may create objects; the Refs
    // show when one root's callbacks already took another.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : objects_)
      if (go && !go->transform()->parent()) roots.emplace_back(go);
    for (auto& r : roots)
      if (r) DestroyNow(r.get());
  }
  scheduler_.Clear();
  while (!systems_.empty()) systems_.pop_back();
  scenes_.reset();
  owned_.clear();
  // Cleared last, so objects, routines and systems going away above can still call Engine::Get.
  current = nullptr;
}

Engine& Engine::Get() {
  if (!current) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *current;
}
Engine* Engine::TryGet() { return current; }

void Engine::Step() {
  auto now = std::chrono::steady_clock::now();
  float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  Step(config_.realClock ? dt : config_.simulatedFrameTime);
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

// A stage may create systems (a click handler fetching the tween system for the first time),
// which grows the list under us: walk it by index, never by iterator.
template <class List, class F>
static void EachSystem(List& systems, F&& stage) {
  for (size_t i = 0; i < systems.size(); ++i) stage(*systems[i].system);
}

void Engine::Step(float frameTime) {
  Clock& c = clock_;
  c.frameCount++;
  frameTime = std::max(frameTime, 0.0f);
  c.unscaledDeltaTime = frameTime;
  // The cap comes before the scale: a 0.5 s frame at timeScale 2 gives 0.667 s, not 1 s. The
  // unscaled values keep the full 0.5.
  c.deltaTime = std::min(frameTime, kMaxDeltaTime) * c.timeScale;
  c.smoothDeltaTime = c.frameCount == 1 ? c.deltaTime : c.smoothDeltaTime * 0.8f + c.deltaTime * 0.2f;
  c.time += c.deltaTime;
  c.unscaledTime += frameTime;
  c.realtime += frameTime;

  inFrame_ = true;
  EachSystem(systems_, [](System& s) { s.BeginFrame(); });
  StartNewcomers();  // so a newcomer's OnStart comes before its first physics step too
  RunPhysicsSteps();
  // Again, since components enabled during the physics steps need their OnStart before the OnFrame
  // pass, which skips the unstarted.
  StartNewcomers();
  CallEach(frameCalls_, &Component::OnFrame);
  scheduler_.ResumeFrameWaits();
  EachSystem(systems_, [](System& s) { s.AfterFrame(); });
  EachSystem(systems_, [](System& s) { s.Animate(); });
  CallEach(lateFrameCalls_, &Component::OnLateFrame);
  EachSystem(systems_, [](System& s) { s.AfterLateFrame(); });
  EachSystem(systems_, [](System& s) { s.Draw(); });
  scheduler_.ResumeEndOfFrame();
  EachSystem(systems_, [](System& s) { s.EndFrame(); });
  ProcessDestroys();
  scenes_->Advance();  // scene loads asked during the frame happen here
  Compact();
  inFrame_ = false;
}

void Engine::RunPhysicsSteps() {
  Clock& c = clock_;
  c.physicsAccumulator += c.deltaTime;
  int steps = 0;
  // From an empty accumulator a 0.05 s frame runs two steps and leaves 0.01; a 0.3 s frame runs
  // eight (0.16 s) and the 0.14 left is cut to 0.01. The small tolerance keeps rounding from
  // putting off a step that is due.
  while (c.physicsAccumulator >= kFixedStep - 1e-6 && steps < kMaxPhysicsSteps) {
    inPhysicsStep_ = true;
    CallEach(physicsCalls_, &Component::OnPhysicsStep);
    EachSystem(systems_, [](System& s) { s.PhysicsStep(kFixedStep); });
    scheduler_.ResumePhysicsStep();
    inPhysicsStep_ = false;
    c.physicsAccumulator -= kFixedStep;
    ++steps;
  }
  // A frame too slow for the cap drops the rest instead of spiralling.
  if (steps == kMaxPhysicsSteps) c.physicsAccumulator = std::min(c.physicsAccumulator, double(kFixedStep) * 0.5);
}

static bool Live(const Component* c) {
  return c && !c->destroyRequested() && !c->gameObject()->destroyRequested();
}

void Engine::StartNewcomers() {
  if (newcomers_.empty()) return;
  newcomers_.SortByCreation();
  ++iterating_;
  // Newcomers that OnStart creates start in the same pass.
  for (size_t i = 0; i < newcomers_.size(); ++i) {
    Component* c = newcomers_[i];
    if (!c) continue;
    newcomers_.Remove(c);  // one disabled meanwhile is listed again by its next OnEnabled
    if (Live(c) && c->enableCalled_ && !c->started_) {
      // Set before the call, so a component that disables and re-enables itself in OnStart is not
      // listed as a newcomer again.
      c->started_ = true;
      c->OnStart();
    }
  }
  --iterating_;
  Compact();
}

void Engine::CallEach(CallList& list, void (Component::*fn)()) {
  ++iterating_;
  size_t n = list.size();  // components added during the pass wait for the next
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (Live(c) && c->started_ && c->enableCalled_) (c->*fn)();
  }
  --iterating_;
}

void Engine::Register(GameObject* go, std::unique_ptr<GameObject> owned) {
  go->slot_ = owned_.size();
  owned_.push_back(std::move(owned));
  objects_.push_back(go);
  go->seq_ = ++nextSeq_;
  File(go);
}

// The list can hold nulls for objects that left, and a later rename or destroy may change or erase
// it, so callers must skip nulls and not keep the reference.
const std::vector<GameObject*>& Engine::ObjectsNamed(std::string_view name) const {
  static const std::vector<GameObject*> none;
  auto it = byName_.find(name);
  return it == byName_.end() ? none : it->second.objects;
}

void Engine::File(GameObject* go) {
  Named& n = byName_[go->name.str()];
  // A renamed object goes back to its creation place: seq 5 joining seqs {3, 9} lands at index 1
  // in both arrays.
  auto at = std::lower_bound(n.seqs.begin(), n.seqs.end(), go->seq_);  // the end for a new object
  n.objects.insert(n.objects.begin() + (at - n.seqs.begin()), go);
  n.seqs.insert(at, go->seq_);
}

void Engine::Unfile(GameObject* go, std::string_view name) {
  auto it = byName_.find(name);
  if (it == byName_.end()) return;
  Named& n = it->second;
  auto at = std::lower_bound(n.seqs.begin(), n.seqs.end(), go->seq_);
  if (at == n.seqs.end() || *at != go->seq_) return;
  // Only the pointer is cleared; the seq stays so the binary search still works on a sorted array.
  n.objects[static_cast<size_t>(at - n.seqs.begin())] = nullptr;
  // Closes up once more than half are dead: of five entries, two removals leave nulls and the
  // third packs the list to two.
  if (++n.dead * 2 <= n.objects.size()) return;
  if (n.dead == n.objects.size()) {
    byName_.erase(it);
    return;
  }
  size_t w = 0;
  for (size_t r = 0; r < n.objects.size(); ++r)
    if (n.objects[r]) {
      n.objects[w] = n.objects[r];
      n.seqs[w++] = n.seqs[r];
    }
  n.objects.resize(w);
  n.seqs.resize(w);
  n.dead = 0;
}

void Engine::Refile(GameObject* go, const std::string& oldName) {
  // The object must already carry its new name, since File reads it from there.
  Unfile(go, oldName);
  File(go);
}

void Engine::Register(Component* c) {
  // Listed even while disabled or not yet created; CallEach passes over those until they are
  // started and enabled.
  if (c->callbacks_ & detail::kOnFrame) frameCalls_.Add(c);
  if (c->callbacks_ & detail::kOnLateFrame) lateFrameCalls_.Add(c);
  if (c->callbacks_ & detail::kOnPhysicsStep) physicsCalls_.Add(c);
  if (c->callbacks_ & detail::kOnTrigger) ++triggerHearersAdded_;
  if (buildDepth_ > 0)
    pendingCreate_.emplace_back(c);
  else
    CreateComponent(c);
}

void Engine::Unlist(Component* c) {
  frameCalls_.Remove(c);
  lateFrameCalls_.Remove(c);
  physicsCalls_.Remove(c);
  newcomers_.Remove(c);
}

void Engine::CallEnabled(Component* c) {
  // Set before OnEnabled, so a SetEnabled(false) from inside it finds the component enabled and
  // runs OnDisabled.
  c->enableCalled_ = true;
  if (!c->started_) newcomers_.Add(c);
  c->OnEnabled();
}

void Engine::CallDisabled(Component* c) {
  c->enableCalled_ = false;
  c->OnDisabled();
}

void Engine::CreateComponent(Component* c) {
  GameObject* go = c->gameObject();
  if (!go->activeInHierarchy() || c->destroyRequested()) return;
  if (!c->created_) {
    c->created_ = true;
    c->OnCreated();
  }
  // Asked again because OnCreated may have disabled or destroyed the component, deactivated its
  // object, or already caused the enable call.
  if (c->enabled_ && !c->enableCalled_ && !c->destroyRequested() && go->activeInHierarchy()) CallEnabled(c);
}

void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Only the outermost EndBuild gets here. The list is moved out first, as an OnCreated may start
  // a build of its own and queue more.
  auto pending = std::move(pendingCreate_);
  pendingCreate_.clear();
  for (auto& ref : pending)
    if (Component* c = ref.get()) CreateComponent(c);  // skips anything destroyed meanwhile
}

void Engine::Activate(GameObject* go) {
  // A copy, because callbacks may add components and so reallocate the object's own list.
  std::vector<Component*> comps;
  for (auto& c : go->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c == go->transform_) continue;
    if (buildDepth_ > 0 && !c->created_)
      pendingCreate_.emplace_back(c);
    else
      CreateComponent(c);
  }
  auto children = go->transform_->children();
  for (Transform* t : children)
    if (t->gameObject()->activeSelf_ && t->gameObject()->activeInHierarchy()) Activate(t->gameObject());
}

void Engine::Deactivate(GameObject* go) {
  // Waiters on what ends here go on only once the whole subtree is done.
  WakeHold hold(scheduler_);
  std::vector<Component*> comps;
  for (auto& c : go->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->enableCalled_) CallDisabled(c);
    scheduler_.StopAll(c);
  }
  auto children = go->transform_->children();
  for (Transform* t : children)
    if (t->gameObject()->activeSelf_) Deactivate(t->gameObject());
}

void Engine::MarkDestroy(GameObject* go) {
  go->destroyRequested_ = true;
  for (auto& c : go->components()) c->destroyRequested_ = true;
  for (Transform* t : go->transform()->children()) MarkDestroy(t->gameObject());
}

void Engine::RequestDestroy(Object* o, float delay) {
  if (!o || o->destroyRequested_) return;
  if (delay <= 0) {
    if (auto* go = dynamic_cast<GameObject*>(o))
      MarkDestroy(go);
    else
      o->destroyRequested_ = true;
  }
  // An immediate request gets -1 and is due at the next ProcessDestroys. A delay of 0.5 asked at
  // time 10 falls due at 10.5 of scaled time, so it waits while timeScale is 0; until then the
  // target is not marked and keeps getting callbacks.
  destroys_.push_back({Ref<Object>(o), delay <= 0 ? -1.0 : clock_.time + delay});
}

void Engine::ProcessDestroys() {
  // In rounds: destruction callbacks may queue more, which go in the same frame.
  for (;;) {
    std::vector<Ref<Object>> due;
    // Due entries leave the queue before any destruction runs, since callbacks may push onto
    // destroys_.
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
      if (d.at > clock_.time) return false;
      due.push_back(d.target);
      return true;
    });
    if (due.empty()) return;
    for (auto& ref : due) {
      Object* o = ref.get();
      if (!o) continue;  // went with an earlier one of the round
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        MarkDestroy(go);
        DestroyNow(go);
      } else {
        DestroyNow(static_cast<Component*>(o));
      }
    }
  }
}

static void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* t : go->transform()->children()) CollectSubtree(t->gameObject(), out);
}

void Engine::DestroyNow(GameObject* go) {
  WakeHold hold(scheduler_);
  MarkDestroy(go);
  if (go->activeInHierarchy()) Deactivate(go);
  std::vector<GameObject*> tree;
  CollectSubtree(go, tree);
  std::vector<Ref<Component>> comps;
  for (GameObject* g : tree)
    for (auto& c : g->components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    scheduler_.EndAllOf(c);
    if (c->created_ && c != c->gameObject()->transform_) c->OnDestroyed();
  }
  if (Transform* p = go->transform_->parent()) p->RemoveChild(go->transform_);
  go->transform_->parent_ = nullptr;
  // Gathered again, since an OnDestroyed may have added or moved children.
  tree.clear();
  CollectSubtree(go, tree);
  // CollectSubtree lists parents first, so going backwards frees children before their parents.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    for (auto& c : g->components_) {
      scheduler_.EndAllOf(c.get());  // anything an OnDestroyed started
      Unlist(c.get());
    }
    g->transform_->children_.clear();
    size_t slot = g->slot_;
    Unfile(g, g->name);
    // Slots are emptied, not erased, so the other objects' slot_ values hold until Compact.
    objects_[slot] = nullptr;
    owned_[slot].reset();
  }
  objectsDirty_ = true;  // closed up once the batch is over, not per object
}

void Engine::DestroyNow(Component* c) {
  GameObject* go = c->gameObject();
  // A transform goes only with its whole object.
  if (c == go->transform_) return;
  WakeHold hold(scheduler_);
  Ref<Component> ref(c);
  if (c->enableCalled_) CallDisabled(c);
  scheduler_.EndAllOf(c);
  if (ref && c->created_) c->OnDestroyed();
  // OnDisabled or OnDestroyed may have destroyed the component; with the Ref empty, c must not be
  // touched again.
  if (!ref) return;
  scheduler_.EndAllOf(c);
  Unlist(c);
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      ++go->componentsVersion_;
      list.erase(it);
      break;
    }
}

void Engine::DestroyScene(Scene* s) {
  std::vector<Ref<GameObject>> roots;
  for (GameObject* go : objects_)
    if (go && go->scene() == s && !go->transform()->parent()) roots.emplace_back(go);
  for (auto& r : roots)
    if (r) DestroyNow(r.get());
  Compact();
}

int Engine::CountObjectsIn(const Scene* s) const {
  int n = 0;
  for (GameObject* go : objects_)
    if (go && go->scene() == s) ++n;
  return n;
}

void Engine::Compact() {
  // A pass walks by index, so closing gaps under it would make it skip components; a later Compact
  // does the work.
  if (iterating_ > 0) return;
  frameCalls_.Compact();
  lateFrameCalls_.Compact();
  physicsCalls_.Compact();
  newcomers_.Compact();
  if (!objectsDirty_) return;
  objectsDirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < owned_.size(); ++r)
    if (owned_[r]) {
      // w never passes r: with the middle of three objects gone, the third moves from slot 2 to
      // slot 1. Before the first gap the two are equal, and unique_ptr's self-move keeps its
      // pointer.
      owned_[r]->slot_ = w;
      objects_[w] = objects_[r];
      owned_[w++] = std::move(owned_[r]);
    }
  owned_.resize(w);
  objects_.resize(w);
}

namespace {
int screenWidth = 540, screenHeight = 960;
}
int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
float Screen::dpi() { return 160.0f; }
void Screen::SetSize(int width, int height) {
  // A size of zero or less keeps the old value of that side: SetSize(0, 720) at 540 by 960 gives
  // 540 by 720.
  screenWidth = width > 0 ? width : screenWidth;
  screenHeight = height > 0 ? height : screenHeight;
}

namespace Time {
float deltaTime() {
  Engine& e = Engine::Get();
  // In a physics step time moves by the fixed 0.02 s; timeScale changes how many steps run, not
  // their length.
  return e.inPhysicsStep() ? kFixedStep : e.clock().deltaTime;
}
float unscaledDeltaTime() { return Engine::Get().clock().unscaledDeltaTime; }
float smoothDeltaTime() { return Engine::Get().clock().smoothDeltaTime; }
float fixedDeltaTime() { return kFixedStep; }
double time() { return Engine::Get().clock().time; }
double unscaledTime() { return Engine::Get().clock().unscaledTime; }
double realtimeSinceStartup() { return Engine::Get().clock().realtime; }
float timeScale() { return Engine::Get().clock().timeScale; }
// Negative becomes 0, which stops scaled time and physics; infinity and NaN become 1.
void SetTimeScale(float scale) { Engine::Get().clock().timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f; }
long frameCount() { return Engine::Get().clock().frameCount; }
}  // namespace Time

namespace Application {
void SetTargetFrameRate(int fps) { targetFps = fps; }
int targetFrameRate() { return targetFps; }
void SetVSyncCount(int count) { vsync = count; }
int vSyncCount() { return vsync; }
bool isHeadless() {
  Engine* e = Engine::TryGet();
  return !e || e->config().headless;
}
// Only raises a flag for whoever polls quitRequested; a new engine's constructor lowers it again.
void Quit() { quit = true; }
bool quitRequested() { return quit; }
static std::string& Language() {
  static std::string language = "en";
  return language;
}
void SetSystemLanguage(std::string language) { Language() = std::move(language); }
const std::string& systemLanguage() { return Language(); }
static std::function<std::string()>& StatusProvider() {
  static std::function<std::string()> provider;
  return provider;
}
void SetStatusLine(std::function<std::string()> provider) { StatusProvider() = std::move(provider); }
std::string StatusLine() { return StatusProvider() ? StatusProvider()() : std::string(); }
}  // namespace Application

}  // namespace engine
