// The poop of a revenge level: no gesture; the hidden poop pieces appear and drop onto the
// counter, and after a moment pouring starts, with no pause and no interstitial.
#pragma once
#include <vector>

#include "game/levels/regular/IngredientOpening.h"

namespace game {

class PoopSpawning : public IngredientOpening {
 public:
  static constexpr float kWait = 1.5f;  // the pieces land before pouring

  std::vector<engine::Ref<engine::GameObject>> poopPieces;  // hidden until the stage starts

  engine::Routine StartStage();
  void SpawnPoop();
  void CompleteStage();
};

}  // namespace game
