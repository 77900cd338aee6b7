// Plays the scene's named particle effects ("Stage", "Level", "Smile", "Freeze", "Acid", "Fire",
// "Poison", "Smash"): in place, moved to a point, wandering inside bounds, or as pooled copies.
// The newest instance becomes current; older ones are left alone.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"
#include "game/core/Singleton.h"

namespace game {

struct Effects {
  // Placed in the scene, and the template of pooled copies (it must come from a prefab).
  engine::Ref<engine::GameObject> efx;
  std::string name;
  float loopTime = 1;  // seconds between random moves of a looping effect
};

class EffectController : public engine::Component, public Singleton<EffectController> {
 public:
  static constexpr float kSpawnedLifetime = 5;  // seconds before a spawned copy goes back

  std::vector<Effects> effects;

  // Every entry of the name: optionally moved to position, activated and played; with loop it
  // then wanders inside bounds.
  void SetPositionAndPlay(const std::string& effectName, const engine::Vec3& position, bool changePosition = false,
                          bool loop = false, const engine::Bounds& bounds = {});
  // A pooled copy of the first entry of the name, playing, back in the pool after 5 seconds;
  // null when no entry has the name.
  engine::GameObject* SpawnEffect(const std::string& effectName, const engine::Vec3& position,
                                  engine::Transform* parent = nullptr);
  // The same at a random x and z inside bounds, at the template's own height.
  engine::GameObject* SpawnEffectAtRandomPosition(const std::string& effectName, const engine::Bounds& bounds,
                                                  engine::Transform* parent = nullptr);
  void DisableEffect(const std::string& effectName);
  void StartEffectLoop(const Effects& entry, const engine::Bounds& bounds);
  void StopLoops() { StopAllRoutines(); }
  static engine::Vec3 GetRandomPosition(const engine::Bounds& bounds);

  void OnCreated() override { AssignInstance(this, InstancePolicy::NewestCurrent); }

 private:
  engine::Routine EffectLoop(Effects entry, engine::Bounds bounds);
  void Missing(const std::string& effectName);
  std::set<std::string> reported_;
};

}  // namespace game
