// The chip bag: the chips are spawned inside it, then it opens like the cookie pack and pours
// them out with a push along the world's forward axis.
#pragma once
#include <vector>

#include "engine/core/Prefab.h"
#include "game/levels/regular/PackOpening.h"

namespace game {

class DoritoOpening : public PackOpening {
 public:
  static constexpr float kPourImpulse = 5;

  const engine::Prefab* doritoPrefab = nullptr;  // one chip, with a rigid body
  engine::Ref<engine::Transform> spawnPoint;     // its collider's bounds are the spawn box
  int doritosToSpawn = 20;                       // also the level flow's smashing target
  std::vector<engine::Ref<engine::GameObject>> doritos;

  engine::Routine StartStage();
  // The chips at random points of the spawn box, each an opened piece at once.
  void SpawnDoritos();
  void EnablePhysics() override;
  void DisablePhysics() override;

 protected:
  const char* Placement() const override { return "post_doritos_open"; }
  const ScrubRow& Row() const override { return scrub::kDorito; }
};

}  // namespace game
