// The pool in use, for game code: spawns go to the current pool (made on first use, in the
// active scene, as an object named "Pool"), despawns to whichever pool spawned the object.
// PoolSystem keeps the live pools and runs their delayed despawns at the end of each frame.
#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class Pool;
class Prefab;
class Transform;

class PoolSystem final : public System {
 public:
  PoolSystem();
  ~PoolSystem() override;
  void EndFrame() override;
  void Add(Pool* pool);
  void Remove(Pool* pool);
  // The oldest live pool, or null.
  Pool* Current() const;
  // The live pool that spawned the object, or null.
  Pool* OwnerOf(const GameObject* go) const;
  // Destroys an object no pool knows, warning once per object name.
  void DestroyForeign(GameObject* go, float delay);

 private:
  std::vector<Ref<Pool>> pools_;
  std::unordered_set<std::string> warned_;
  int trim_ = 0;  // its AssetCaches entry
};

namespace PoolManager {
Pool& Current();
GameObject* Spawn(const Prefab* prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
GameObject* Spawn(const Prefab* prefab, Transform* parent = nullptr);
// A copy of an object that came from a prefab (its sourcePrefab); null, with an error, otherwise.
GameObject* Spawn(const GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
GameObject* Spawn(const GameObject* original, Transform* parent = nullptr);
// See Pool::Despawn. The component form despawns the component's object.
void Despawn(GameObject* go, float delay = 0);
void Despawn(Component* c, float delay = 0);
bool IsSpawned(const GameObject* go);
// Copies of this prefab are built anew on every spawn (OnCreated and OnStart run each time) and
// destroyed on despawn. Kept by resource path, for the whole program.
void SetFreshEachSpawn(const Prefab* prefab, bool fresh = true);
bool IsFreshEachSpawn(const Prefab* prefab);
}  // namespace PoolManager

}  // namespace engine
