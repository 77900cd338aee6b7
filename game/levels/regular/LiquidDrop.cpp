#include "game/levels/regular/LiquidDrop.h"

#include "engine/pool/PoolManager.h"
#include "game/levels/regular/ColliderTag.h"
#include "game/levels/regular/Pourer.h"

namespace game {

void LiquidDrop::OnTriggerBegin(engine::Collider* other) {
  if (!bottle || !other) return;
  if (!HasTag(other, bottle->policy.dropTarget)) return;
  // Forgotten first: the pool may hand this object to another pourer.
  engine::Ref<Pourer> owner = bottle;
  bottle.reset();
  engine::PoolManager::Despawn(gameObject());
  owner->DropLanded(madeInFrame);
}

}  // namespace game
