// The hot peppers of a revenge level: no gesture; the peppers are thrown down from above the
// counter as triggers, turn solid once all are in the air, and pouring starts with no pause and no
// interstitial.
#pragma once
#include "engine/core/Prefab.h"
#include "game/levels/regular/IngredientOpening.h"

namespace game {

class HotPepperSpawning : public IngredientOpening {
 public:
  static constexpr float kSolidAfter = 0.1f;  // after the last pepper
  static constexpr float kWait = 1.5f;        // the peppers land before pouring

  const engine::Prefab* pepperPrefab = nullptr;
  engine::Ref<engine::Transform> spawnPoint;  // its collider's bounds are the drop area
  int pieceCount = 5;
  float fallSpeed = 10;  // the downward impulse of each pepper
  float spawnDelay = 0;  // between peppers; 0 throws them all in one frame

  engine::Routine StartStage();
  engine::Routine SpawnPieces();
  void CompleteStage();
};

}  // namespace game
