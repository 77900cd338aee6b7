/*
 * Routes pooled spawns and despawns to the right pool, using a list of pools that it maintains.
 * Pools add themselves to PoolSystem when constructed and leave when destroyed. Spawns take the
 * first usable pool in that list, while despawns search it for the pool that owns the object. The
 * same list drives the end-of-frame timers and the trimming of idle copies.
 */
#include "engine/pool/PoolManager.h"

#include <algorithm>

#include "engine/core/AssetCaches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/pool/Pool.h"

namespace engine {

namespace {
std::unordered_set<std::string>& FreshPaths() {
  static std::unordered_set<std::string> paths;
  return paths;
}

const Prefab* PrefabOf(const GameObject* original) {
  const Prefab* p = original ? original->sourcePrefab() : nullptr;
  if (!p) Log::Error("pool: spawn of an object that has no prefab");
  return p;
}
}  // namespace

PoolSystem::PoolSystem() {
  trim_ = AssetCaches::Add([this] {
    int n = 0;
    // Walks a copy, so the loop stays valid if pools_ changes under it; a pool gone meanwhile
    // reads as null.
    auto pools = pools_;
    for (auto& ref : pools)
      if (Pool* p = ref.get()) n += p->DropIdleKept();
    return n;
  });
}

// The registered callback captures this system, so its entry must not outlive it.
PoolSystem::~PoolSystem() { AssetCaches::Remove(trim_); }

void PoolSystem::EndFrame() {
  auto pools = pools_;  // a despawn callback may make or destroy pools
  double now = Engine::Get().clock().time;
  for (auto& ref : pools)
    if (Pool* p = ref.get()) p->ProcessTimers(now);
}

void PoolSystem::Add(Pool* pool) { pools_.emplace_back(pool); }

void PoolSystem::Remove(Pool* pool) {
  // Erasing keeps the order of the rest, so the front stays the oldest pool; references that
  // already read null are swept out too.
  std::erase_if(pools_, [pool](const Ref<Pool>& r) { return !r || r.get() == pool; });
}

Pool* PoolSystem::Current() const {
  // A pool marked for destruction takes no new spawns, yet OwnerOf still finds it, so its objects
  // can go back to it.
  for (auto& ref : pools_)
    if (Pool* p = ref.get(); p && !p->destroyRequested()) return p;
  return nullptr;
}

Pool* PoolSystem::OwnerOf(const GameObject* go) const {
  for (auto& ref : pools_)
    if (Pool* p = ref.get(); p && p->Owns(go)) return p;
  return nullptr;
}

void PoolSystem::DestroyForeign(GameObject* go, float delay) {
  if (!go || go->destroyRequested()) return;
  if (warned_.insert(go->name).second)
    Log::Warning("pool: '" + go->name + "' was not spawned by a pool; destroying it instead");
  Destroy(go, delay > 0 ? delay : 0);
}

namespace PoolManager {

Pool& Current() {
  if (Pool* p = Engine::Get().GetSystem<PoolSystem>().Current()) return *p;
  // The Pool constructor registers the new pool, so the next call finds it instead of making
  // another.
  return *GameObject::Create("Pool")->AddComponent<Pool>();
}

GameObject* Spawn(const Prefab* prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  return Current().Spawn(prefab, position, rotation, parent);
}
GameObject* Spawn(const Prefab* prefab, Transform* parent) { return Current().Spawn(prefab, parent); }
GameObject* Spawn(const GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent) {
  const Prefab* p = PrefabOf(original);
  return p ? Current().Spawn(p, position, rotation, parent) : nullptr;
}
GameObject* Spawn(const GameObject* original, Transform* parent) {
  const Prefab* p = PrefabOf(original);
  return p ? Current().Spawn(p, parent) : nullptr;
}

void Despawn(GameObject* go, float delay) {
  Engine* e = Engine::TryGet();
  if (!go || !e || e->tearingDown()) return;
  PoolSystem& system = e->GetSystem<PoolSystem>();
  if (Pool* owner = system.OwnerOf(go))
    owner->Despawn(go, delay);
  else
    system.DestroyForeign(go, delay);
}

void Despawn(Component* c, float delay) {
  if (c) Despawn(c->gameObject(), delay);
}

bool IsSpawned(const GameObject* go) {
  Engine* e = Engine::TryGet();
  PoolSystem* system = e ? e->TryGetSystem<PoolSystem>() : nullptr;
  Pool* owner = system ? system->OwnerOf(go) : nullptr;
  return owner && owner->IsSpawned(go);
}

// Pool checks this at both spawn and despawn, so a change also reaches copies already out: one
// marked meanwhile is destroyed on its return.
void SetFreshEachSpawn(const Prefab* prefab, bool fresh) {
  if (!prefab) return;
  if (fresh)
    FreshPaths().insert(prefab->path());
  else
    FreshPaths().erase(prefab->path());
}

bool IsFreshEachSpawn(const Prefab* prefab) { return prefab && FreshPaths().count(prefab->path()) > 0; }

}  // namespace PoolManager
}  // namespace engine
