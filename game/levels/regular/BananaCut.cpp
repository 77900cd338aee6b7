#include "game/levels/regular/BananaCut.h"

#include "engine/physics/Collider.h"

namespace game {

void BananaCut::OnTriggerBegin(engine::Collider* other) {
  auto* own = GetComponent<engine::Collider>();
  // Two spatula colliders may enter in the same step: the switched-off trigger keeps it to one.
  if (!other || !other->CompareTag(TriggerTag()) || (own && !own->enabled())) return;
  if (bananaPiece) bananaPiece->SetActive(false);
  if (bananaSmash) bananaSmash->SetActive(true);
  if (own) own->SetEnabled(false);
}

}  // namespace game
