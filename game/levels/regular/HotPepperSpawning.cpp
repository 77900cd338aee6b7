/*
 * Drops peppers one by one at random spots over the spawn area, then closes the stage and moves on
 * to pouring. They fall as triggers and turn solid together once the last has been dropped and a
 * delay has passed.
 */
#include "game/levels/regular/HotPepperSpawning.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Random.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/TemplateSpawn.h"

namespace game {

engine::Routine HotPepperSpawning::StartStage() {
  co_await SpawnPieces();
  co_await engine::WaitSeconds{kSolidAfter};
  // The flow's whole piece list is walked, skipping pieces that are gone or have no collider.
  if (IngredientLevelManager* flow = IngredientLevelManager::Instance())
    for (const auto& piece : flow->IngredientPieces)
      if (auto* collider = piece ? piece->GetComponent<engine::Collider>() : nullptr) collider->SetTrigger(false);
  co_await engine::WaitSeconds{kWait};
  CompleteStage();
}

engine::Routine HotPepperSpawning::SpawnPieces() {
  if (!pepperPrefab) {
    engine::Log::Error("HotPepperSpawning: no pepper template; nothing is dropped");
    co_return;
  }
  engine::Bounds area = SpawnBounds(spawnPoint.get(), "HotPepperSpawning");
  for (int i = 0; i < pieceCount; ++i) {
    engine::Vec3 lo = area.min(), hi = area.max();
    // Only x and z are random; the height is the middle of the area, so bounds from y 2 to 4 drop
    // from 3.
    engine::Vec3 at{engine::Random::Range(lo.x, hi.x), area.center.y, engine::Random::Range(lo.z, hi.z)};
    if (engine::GameObject* pepper = SpawnAtTemplateRotation(pepperPrefab, at, transform())) {
      if (auto* body = pepper->GetComponent<engine::Rigidbody>())
        body->AddForce({0, -fallSpeed, 0}, engine::ForceMode::Impulse);
      if (auto* collider = pepper->GetComponent<engine::Collider>()) collider->SetTrigger(true);
      AddPiece(pepper);
    }
    // A delay of 0 or less drops the peppers without waiting between them.
    if (spawnDelay > 0) co_await engine::WaitSeconds{spawnDelay};
  }
}

void HotPepperSpawning::CompleteStage() {
  CloseStage(false, false);
  StartPouring();
}

}  // namespace game
