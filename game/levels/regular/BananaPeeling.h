// The bananas, one after another: each comes in with its intro clip, a swipe down scrubs its
// peel open, the four peel strips fly off and the fruit moves to its place under
// `bananaPiecesParent`, which is handed over as one piece after the last banana.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "game/levels/regular/IngredientOpening.h"
#include "game/levels/regular/OpeningScrub.h"

namespace game {

class BananaPeeling : public IngredientOpening {
 public:
  // A banana's children: the four peel strips (0-3), then the fruit (4).
  static constexpr int kStrips = 4;
  static constexpr int kFruit = 4;
  // Local point the strips fly toward.
  static constexpr engine::Vec3 kStripsGone{-2500, 0, 0};

  std::vector<engine::Ref<engine::Animator>> peelAnims;  // one per banana, on the banana's object
  engine::Ref<engine::Transform> bananaPiecesParent;     // one target child per banana
  float inputDamping = scrub::kBanana.damping;
  float moveOutTime = 0.75f;
  engine::Ref<engine::GameObject> peelingSound;
  bool isPeeling = false;
  int index = 0;

  // The current banana's start; runs again for each banana.
  engine::Routine StartStage();
  void Peel();
  engine::Routine CompletePeel();
  engine::Routine MoveSkinOut();
  // The banana's index is taken when it starts: the next banana may begin before it ends.
  engine::Routine MoveBanana(int bananaIndex);

  void OnPhysicsStep() override;

 private:
  engine::Animator* Current() const;
};

}  // namespace game
