/*
 * Freezes and hides a crumb through its body constraints and renderer, counts trigger contacts,
 * and on the last one reverses both, makes the collider solid and pushes the crumb down.
 */
#include "game/levels/regular/IngredientPiece.h"

#include "engine/render/Renderer.h"
#include "game/levels/regular/IngredientLevelManager.h"

namespace game {

void IngredientPiece::OnCreated() {
  rb = GetComponent<engine::Rigidbody>();
  if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

void IngredientPiece::OnTriggerBegin(engine::Collider* other) {
  if (isHit || !other || !other->CompareTag(TriggerTag())) return;
  // With maxHits 3, two touches only count and the third releases the crumb; isHit then shuts out
  // later ones.
  if (++hits < maxHits) return;
  isHit = true;
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetTrigger(false);
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (level && level->SmashedJellyPieces) transform()->SetParent(level->SmashedJellyPieces->transform());
  if (rb) {
    // The freeze must go first, or the push would not move the body.
    rb->SetConstraints(engine::RigidbodyConstraints::None);
    rb->AddForce(engine::Vectors::Down * 50.0f, engine::ForceMode::Impulse);
  }
}

}  // namespace game
