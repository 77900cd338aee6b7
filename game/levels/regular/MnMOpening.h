// The sweets jar: the sweets are spawned inside it in colours of their own and settle, the jar
// comes in, one swipe up unscrews its lid and tips it over, and the "Pour" clip's event lets the
// sweets roll out onto the counter.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "game/levels/regular/IngredientOpening.h"

namespace game {

class MnMOpening : public IngredientOpening {
 public:
  static constexpr const char* kPlacement = "post_mnm_open";
  static constexpr float kSettleTime = 0.5f;  // the sweets fall into place in the jar
  static constexpr float kLidSoundTime = 3;   // seconds before the lid's sound goes back

  const engine::Prefab* chocolatePrefab = nullptr;  // one sweet, with a rigid body
  engine::Ref<engine::Transform> spawnPoint;        // its collider's bounds are the spawn box
  int chocolatesToSpawn = 20;                       // also the level flow's smashing target
  std::vector<engine::Color> chocolateColours;      // empty: each sweet keeps its template's colour
  engine::Ref<engine::Animator> anim;  // the object's own (intro, "Open", "Pour"); taken on its first frame
  std::vector<engine::Ref<engine::GameObject>> chocos;
  engine::Ref<engine::Transform> jar, lid;
  bool inputEnabled = false;
  bool isOpen = false;

  engine::Routine StartStage();
  // The sweets at random points of the spawn box under the jar, each an opened piece at once.
  void SpawnChocolates();
  engine::Routine OpenJar();
  // The "Pour" clip's event: the sweets fall free beside the jar.
  void EnablePhysics();
  void DisablePhysics();

  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void SetSweetsKinematic(bool kinematic);
};

}  // namespace game
