/*
 * Fills the bag with pooled chips, then holds them still until the pack opens. The spawn puts each
 * chip at a random point of the spawn box and into a list, and both the freeze and the release
 * walk that list, so the spawn has to come first.
 */
#include "game/levels/regular/DoritoOpening.h"

#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"

namespace game {

namespace {
engine::Rigidbody* Body(const engine::Ref<engine::GameObject>& chip) {
  return chip ? chip->GetComponent<engine::Rigidbody>() : nullptr;
}
}  // namespace

engine::Routine DoritoOpening::StartStage() {
  SpawnDoritos();
  co_await engine::WaitSeconds{0.5f};
  DisablePhysics();
  co_await AwaitIntroThenGoLive();
}

void DoritoOpening::SpawnDoritos() {
  // Without a template or a spawn point the list stays empty, and the freeze and the release then
  // loop over nothing.
  if (!doritoPrefab || !spawnPoint) {
    engine::Log::Error("DoritoOpening: no chip template or spawn point; the bag stays empty");
    return;
  }
  engine::Bounds bounds = SpawnBounds(spawnPoint.get(), "DoritoOpening");
  for (int i = 0; i < doritosToSpawn; ++i) {
    engine::GameObject* chip = engine::PoolManager::Spawn(doritoPrefab, spawnPoint.get());
    if (!chip) continue;
    chip->transform()->SetPosition(RandomPointIn(bounds));
    doritos.emplace_back(chip);
    AddPiece(chip);
  }
}

void DoritoOpening::DisablePhysics() {
  for (const auto& chip : doritos)
    if (engine::Rigidbody* body = Body(chip)) body->SetKinematic(true);
}

void DoritoOpening::EnablePhysics() {
  for (const auto& chip : doritos) {
    engine::Rigidbody* body = Body(chip);
    if (!body) continue;
    // A kinematic body does not react to forces, so it is made dynamic before the impulse.
    body->SetKinematic(false);
    chip->transform()->SetParent(transform(), true);
    body->AddForce(engine::Vec3(0, 0, kPourImpulse), engine::ForceMode::Impulse);
  }
}

}  // namespace game
