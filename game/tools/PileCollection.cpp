/*
 * Resolves the touching collider to its object, filters that by tag and stops its cube if it was
 * touched.
 */
#include "game/tools/PileCollection.h"

#include "engine/physics/Rigidbody.h"
#include "game/levels/regular/JellyCubeRb.h"

namespace game {

void PileCollection::OnTriggerBegin(engine::Collider* other) {
  if (!other) return;
  engine::Rigidbody* body = other->attachedRigidbody();
  // A collider attached to a rigid body stands for the body's object, so tag and cube are looked
  // up there.
  engine::GameObject* piece = body ? body->gameObject() : other->gameObject();
  if (!piece->CompareTag(TriggerTag())) return;
  auto* cube = piece->GetComponent<JellyCubeRb>();
  if (cube && cube->touched) cube->Stop(true);
}

}  // namespace game
