// The jelly box: after its intro the hand takes the lid, a tap makes the lid live, a swipe down
// scrubs it off, then the box turns over and drops its jelly cubes one by one, each replaced by
// a copy of `JellyPrefab` that becomes an opened piece.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/regular/IngredientOpening.h"
#include "game/levels/regular/OpeningScrub.h"

namespace game {

class JellyPeeling : public IngredientOpening {
 public:
  engine::Ref<engine::Animator> PeelAnim;         // the lid's animator
  engine::Ref<engine::Transform> JellyPeelPoint;  // where the hand takes the lid
  float JellyTopDamping = scrub::kJelly.damping;
  const engine::Prefab* JellyPrefab = nullptr;  // a loose jelly cube
  int DroppedJellies = 0;
  float JellyDropTime = 0.3f;       // seconds from the lid's end to the first drop
  float DropTimeBetJellies = 0.2f;  // seconds between drops
  float TotalDropTime = 0;
  std::vector<engine::Ref<engine::Rigidbody>> rbBodies;  // the cubes in the box
  engine::Ref<engine::GameObject> peelingSound;
  float timer = 0;
  engine::Ref<engine::Animator> anim;  // the box's own: intro, "2" (turn over), "3" (leave)
  bool isPeeling = false;
  bool canPeel = false;
  bool isDropping = false;

  engine::Routine StartStage();
  engine::Routine MoveHandToPeeling();
  void Peel();
  void CompletePeel();
  void Drop();
  engine::Routine CompleteStage();

  void OnCreated() override;
  void OnPhysicsStep() override;
  void OnDisabled() override;

 private:
  // Listening is what makes the input set its tap flag.
  void OnTapped() {}
  void Listen(bool on);
  bool listening_ = false;
};

}  // namespace game
