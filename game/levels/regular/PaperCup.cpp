#include "game/levels/regular/PaperCup.h"

#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "game/core/CoreLinks.h"
#include "game/core/HapticFeedbackController.h"

namespace game {

engine::Vec3 PaperCup::RandomPointIn(const engine::Collider* box) {
  if (!box) return engine::Vec3(0);
  engine::Bounds b = box->bounds();
  engine::Vec3 mn = b.min(), mx = b.max();
  return {engine::Random::Range(mn.x, mx.x), engine::Random::Range(mn.y, mx.y), engine::Random::Range(mn.z, mx.z)};
}

void PaperCup::CheckCubes() {
  if (!boundry) {
    engine::Log::Error("PaperCup: no inner box to check the pieces against");
    return;
  }
  const engine::Bounds inside = boundry->bounds();
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true))
    if (!inside.Contains(body->transform()->position())) body->gameObject()->SetActive(false);
}

void PaperCup::ActivateStinkEffects() {
  if (stinkEffects && !stinkEffects->activeSelf()) stinkEffects->SetActive(true);
}

void PaperCup::ActivateFireEffects() {
  if (fireEffects && !fireEffects->activeSelf()) fireEffects->SetActive(true);
}

engine::Routine PaperCup::PourToppings(ToppingProperties record) {
  const engine::Prefab* piece = engine::Prefabs::Load(record.toppingPrefab);
  if (!piece || !toppingSpawnPoint) co_return;
  for (int i = 0; i < record.toppingAmount; ++i) {
    // At the template's own rotation, at a random point of the drop box.
    if (engine::GameObject* go = engine::PoolManager::Spawn(piece, transform())) {
      go->transform()->SetPosition(RandomPointIn(toppingSpawnPoint.get()));
      if (auto* body = go->GetComponent<engine::Rigidbody>())
        body->AddForce(engine::Vectors::Down * 5.0f, engine::ForceMode::Impulse);
      if (!record.colours.empty())
        if (auto* renderer = go->GetComponentInChildren<engine::Renderer>())
          renderer->material()->SetColor(
              record.colours[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(record.colours.size())))]);
    }
    HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
    co_await engine::WaitSeconds{record.spawnDelay};
  }
}

namespace {

// The customers are served the cup, not the tray it stands on.
const bool linked = [] {
  coreLinks.pieces.paperCupIn = [](engine::GameObject* served) -> engine::GameObject* {
    PaperCup* cup = served->GetComponentInChildren<PaperCup>(true);
    return cup ? cup->gameObject() : nullptr;
  };
  return true;
}();

}  // namespace

}  // namespace game
