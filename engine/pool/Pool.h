// An object pool: spawns copies of prefabs and takes them back for reuse. Put-away objects are
// deactivated and kept under a hidden child ("Kept") of the pool's object, so they live as long
// as the pool does: mark the pool's object DontDestroyOnLoad to keep them across scene loads.
// A reused copy comes back re-parented, at the prefab's pose (or the one asked for), active as
// the prefab's root is built, with its tweens gone and its routines stopped. Its components keep
// their state: OnCreated and OnStart do not run again; IPoolable tells them about each spawn.
// Prefabs whose copies must start fresh every time are marked PoolManager::SetFreshEachSpawn:
// their copies are destroyed on despawn instead of kept, so every spawn builds a new one.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Prefab;
class Transform;

class Pool final : public Component {
 public:
  Pool();
  ~Pool() override;

  // A copy at a world position and rotation, under `parent` or at the root of the active scene.
  GameObject* Spawn(const Prefab* prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
  // A copy at the prefab's own pose, taken as local to `parent`.
  GameObject* Spawn(const Prefab* prefab, Transform* parent = nullptr);
  // Puts a spawned object away now or after `delay` seconds of scaled time. An object this pool
  // did not spawn is handed on to the pool that did, or destroyed (with a warning); a second
  // despawn of an object already put away is ignored.
  void Despawn(GameObject* go, float delay = 0);

  // Spawned by this pool and out in the scene.
  bool IsSpawned(const GameObject* go) const;
  // Spawned by this pool, out or put away.
  bool Owns(const GameObject* go) const;
  // Copies of the prefab waiting for reuse.
  int KeptCount(const Prefab* prefab) const;
  // Destroys the copies kept of every prefab not spawned since the last call, so a pool that lives
  // through many levels keeps only what recent levels use; the count destroyed. Unloading unused
  // assets calls it.
  int DropIdleKept();

  // Called by PoolSystem at the end of each frame: delayed despawns that are due.
  void ProcessTimers(double now);

 private:
  struct Member;
  struct PrefabData;
  GameObject* SpawnAt(const Prefab* prefab, const Vec3* position, const Quat* rotation, Transform* parent);
  GameObject* TakeKept(PrefabData& data);
  GameObject* Build(const Prefab* prefab, PrefabData& data, const Vec3* position, const Quat* rotation,
                    Transform* parent);
  void Reuse(GameObject* go, const PrefabData& data, const Vec3* position, const Quat* rotation, Transform* parent);
  void DespawnNow(std::uint64_t id);
  Transform* KeptRoot();
  void Sweep();

  struct Member {
    Ref<GameObject> go;
    const Prefab* prefab = nullptr;
    std::uint32_t serial = 0;  // bumped on every spawn; stale delayed despawns do not match
    bool kept = false;
  };
  struct PrefabData {
    std::vector<std::uint64_t> kept;  // instance ids, most recently put away last
    bool poseKnown = false;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    bool active = true;  // the prefab's root comes out active
    bool spawnedSinceDrop = false;
  };
  struct Timer {
    std::uint64_t id;
    std::uint32_t serial;
    double due;
  };
  std::unordered_map<std::uint64_t, Member> members_;
  std::unordered_map<const Prefab*, PrefabData> prefabs_;
  std::vector<Timer> timers_;
  Ref<GameObject> keptRoot_;
  size_t sweepAt_ = 64;
};

}  // namespace engine
