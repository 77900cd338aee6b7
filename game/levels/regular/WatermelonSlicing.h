// The watermelon: the hand takes the knife, a swipe right scrubs the knife through the melon
// (its slices fall as it passes), then the knife leaves and the sliced melon is the one opened piece.
#pragma once
#include "engine/anim/Animator.h"
#include "game/levels/regular/IngredientOpening.h"
#include "game/levels/regular/OpeningScrub.h"

namespace game {

class WatermelonSlicing : public IngredientOpening {
 public:
  engine::Ref<engine::Animator> sliceAnim;          // knife and melon: "Watermelon Slicing", "Watermelon_Exit"
  engine::Ref<engine::GameObject> watermelonPiece;  // the sliced melon
  engine::Ref<engine::Transform> knifeHandPoint;    // where the hand holds the knife
  float inputDamping = scrub::kWatermelon.damping;
  float moveOutTime = 0.5f;  // kept for the editor; nothing reads it
  engine::Ref<engine::GameObject> slicingSound;
  engine::Ref<engine::Animator> anim;  // the object's own: the intro
  bool isSlicing = false;

  engine::Routine StartStage();
  engine::Routine MoveHandToPeeling();
  void Slice();
  engine::Routine CompleteSlice();
  engine::Routine MoveSkinOut();

  void OnCreated() override;
  void OnPhysicsStep() override;
};

}  // namespace game
