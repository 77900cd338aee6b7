#include "engine/pool/Pool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/PoolManager.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
void Notify(GameObject* go, bool spawned) {
  std::vector<Ref<Component>> targets;
  for (IPoolable* p : go->GetComponentsInChildren<IPoolable>(true))
    if (auto* c = dynamic_cast<Component*>(p)) targets.emplace_back(c);
  // A callback may destroy its neighbours; skip those.
  for (auto& ref : targets) {
    Component* c = ref.get();
    if (!c || c->destroyRequested()) continue;
    auto* p = dynamic_cast<IPoolable*>(c);
    if (spawned)
      p->OnSpawned();
    else
      p->OnDespawned();
  }
}

// A parentless object belongs to the active scene, as a fresh copy would. Only parenting moves an
// object between scenes, so a pool that survives loads carries its objects over through a
// short-lived helper object.
void MoveToActiveScene(GameObject* go) {
  Scene* active = SceneManager::GetActiveScene();
  if (go->scene() == active) return;
  SceneManager::MoveGameObjectToScene(go, active);
}
}  // namespace

Pool::Pool() { Engine::Get().GetSystem<PoolSystem>().Add(this); }

Pool::~Pool() {
  if (Engine* e = Engine::TryGet())
    if (auto* s = e->TryGetSystem<PoolSystem>()) s->Remove(this);
}

GameObject* Pool::Spawn(const Prefab* prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  return SpawnAt(prefab, &position, &rotation, parent);
}

GameObject* Pool::Spawn(const Prefab* prefab, Transform* parent) { return SpawnAt(prefab, nullptr, nullptr, parent); }

GameObject* Pool::SpawnAt(const Prefab* prefab, const Vec3* position, const Quat* rotation, Transform* parent) {
  if (!prefab) {
    Log::Error("pool: spawn of a missing prefab");
    return nullptr;
  }
  // Map elements keep their addresses when the map grows (callbacks below may spawn more).
  PrefabData& data = prefabs_[prefab];
  data.spawnedSinceDrop = true;
  GameObject* go = PoolManager::IsFreshEachSpawn(prefab) ? nullptr : TakeKept(data);
  if (go) {
    Reuse(go, data, position, rotation, parent);
  } else {
    go = Build(prefab, data, position, rotation, parent);
    if (!go) return nullptr;
    Member& fresh = members_[go->instanceId()];
    fresh.go = go;
    fresh.prefab = prefab;
  }
  Member& m = members_[go->instanceId()];
  m.kept = false;
  ++m.serial;
  Notify(go, true);
  return go;
}

GameObject* Pool::TakeKept(PrefabData& data) {
  Transform* root = keptRoot_ ? keptRoot_->transform() : nullptr;
  while (!data.kept.empty()) {
    std::uint64_t id = data.kept.back();
    data.kept.pop_back();
    auto it = members_.find(id);
    if (it == members_.end()) continue;
    GameObject* go = it->second.go.get();
    if (go && !go->destroyRequested() && it->second.kept && root && go->transform()->parent() == root) return go;
    // Destroyed, dying, or taken out behind the pool's back: never reused.
    members_.erase(it);
  }
  return nullptr;
}

GameObject* Pool::Build(const Prefab* prefab, PrefabData& data, const Vec3* position, const Quat* rotation,
                        Transform* parent) {
  BuildScope scope;  // OnCreated and OnEnabled wait until the pose below is set
  GameObject* go = Instantiate(prefab, parent);
  if (!go) return nullptr;
  Transform* t = go->transform();
  if (!data.poseKnown) {
    // The builder's own pose, for reused copies spawned without a position.
    data.position = t->localPosition();
    data.rotation = t->localRotation();
    data.scale = t->localScale();
    data.active = go->activeSelf();
    data.poseKnown = true;
  }
  if (position) t->SetPosition(*position);
  if (rotation) t->SetRotation(*rotation);
  return go;
}

void Pool::Reuse(GameObject* go, const PrefabData& data, const Vec3* position, const Quat* rotation,
                 Transform* parent) {
  // Still inactive here, so nothing hears about the moves; SetActive below enables it in place
  // (unless the prefab makes its copies inactive, as a new copy would be).
  Transform* t = go->transform();
  t->SetParent(parent, false);
  if (!parent) MoveToActiveScene(go);
  t->SetLocalPosition(data.position);
  t->SetLocalRotation(data.rotation);
  t->SetLocalScale(data.scale);
  if (position) t->SetPosition(*position);
  if (rotation) t->SetRotation(*rotation);
  go->SetActive(data.active);
}

void Pool::Despawn(GameObject* go, float delay) {
  if (!go) return;
  auto it = members_.find(go->instanceId());
  if (it == members_.end() || it->second.go.get() != go) {
    PoolSystem& system = Engine::Get().GetSystem<PoolSystem>();
    Pool* owner = system.OwnerOf(go);
    if (owner && owner != this)
      owner->Despawn(go, delay);
    else
      system.DestroyForeign(go, delay);
    return;
  }
  Member& m = it->second;
  if (m.kept) return;  // put away already
  if (delay > 0) {
    timers_.push_back({it->first, m.serial, Time::time() + delay});
    return;
  }
  DespawnNow(it->first);
}

void Pool::DespawnNow(std::uint64_t id) {
  auto it = members_.find(id);
  if (it == members_.end() || it->second.kept) return;
  GameObject* go = it->second.go.get();
  // Going away with its parent this frame: pulling it out would leave a half-destroyed object.
  if (!go || go->destroyRequested()) {
    members_.erase(it);
    return;
  }
  it->second.kept = true;  // a despawn from the callbacks below is a double despawn
  const Prefab* prefab = it->second.prefab;
  if (auto* tweens = Engine::Get().TryGetSystem<TweenSystem>()) tweens->KillInHierarchy(go);
  Notify(go, false);
  // The callbacks may have destroyed it.
  it = members_.find(id);
  if (it == members_.end()) return;
  if (!it->second.go || go->destroyRequested()) {
    members_.erase(it);
    return;
  }
  go->SetActive(false);
  if (PoolManager::IsFreshEachSpawn(prefab)) {
    members_.erase(it);
    Destroy(go);
    return;
  }
  go->transform()->SetParent(KeptRoot(), false);
  prefabs_[prefab].kept.push_back(id);
}

Transform* Pool::KeptRoot() {
  if (!keptRoot_) {
    GameObject* root = GameObject::Create("Kept", transform());
    root->SetActive(false);
    keptRoot_ = root;
  }
  return keptRoot_->transform();
}

bool Pool::IsSpawned(const GameObject* go) const {
  if (!go) return false;
  auto it = members_.find(go->instanceId());
  return it != members_.end() && it->second.go.get() == go && !it->second.kept && !go->destroyRequested();
}

bool Pool::Owns(const GameObject* go) const {
  if (!go) return false;
  auto it = members_.find(go->instanceId());
  return it != members_.end() && it->second.go.get() == go;
}

int Pool::KeptCount(const Prefab* prefab) const {
  auto p = prefabs_.find(prefab);
  if (p == prefabs_.end()) return 0;
  int n = 0;
  for (std::uint64_t id : p->second.kept) {
    auto it = members_.find(id);
    if (it != members_.end() && it->second.kept && it->second.go && !it->second.go->destroyRequested()) ++n;
  }
  return n;
}

int Pool::DropIdleKept() {
  int n = 0;
  for (auto& [prefab, data] : prefabs_) {
    if (!std::exchange(data.spawnedSinceDrop, false)) {
      for (std::uint64_t id : data.kept) {
        auto it = members_.find(id);
        if (it == members_.end() || !it->second.kept) continue;
        if (GameObject* go = it->second.go.get(); go && !go->destroyRequested()) {
          Destroy(go);
          ++n;
        }
        members_.erase(it);
      }
      data.kept.clear();
    }
  }
  return n;
}

void Pool::ProcessTimers(double now) {
  for (size_t i = 0; i < timers_.size();) {
    if (timers_[i].due > now) {
      ++i;
      continue;
    }
    Timer due = timers_[i];
    timers_.erase(timers_.begin() + static_cast<long>(i));
    auto it = members_.find(due.id);
    if (it != members_.end() && !it->second.kept && it->second.serial == due.serial) DespawnNow(due.id);
  }
  if (members_.size() >= sweepAt_) Sweep();
}

void Pool::Sweep() {
  // Members destroyed out in the scene are only noticed here or when met again.
  std::erase_if(members_, [](const auto& entry) { return !entry.second.go; });
  for (auto& [prefab, data] : prefabs_)
    std::erase_if(data.kept, [this](std::uint64_t id) { return !members_.count(id); });
  sweepAt_ = std::max<size_t>(64, members_.size() * 2);
}

}  // namespace engine
