/*
 * Sizes a flat box from the nearest collider at or above the object, then sweeps it down and, on a
 * miss, up.
 */
#include "game/tools/SpatulaBoxCast.h"

namespace game {

void SpatulaBoxCast::Measure() {
  // Set before the search, so that a probe without a collider keeps its default size of 0.1 and
  // does not search again on each cast.
  measured_ = true;
  engine::Collider* found = nullptr;
  for (engine::Transform* t = transform(); t && !found; t = t->parent())
    found = t->gameObject()->GetComponent<engine::Collider>();
  if (!found) {
    engine::Log::Warning("SpatulaBoxCast on '" + gameObject()->name + "': no collider to size the probe by");
    return;
  }
  engine::Vec3 e = found->bounds().extents;
  halfExtents = {e.x, 0.1f, e.z};
}

bool SpatulaBoxCast::Raycast(engine::RaycastHit& hit) {
  // A probe asked before its first frame sizes itself now.
  if (!measured_) Measure();
  engine::Vec3 at = transform()->position();
  if (engine::Physics::BoxCast(at, halfExtents, engine::Vectors::Down, hit, engine::QuatIdentity,
                               engine::Physics::Infinity, layerMask))
    return true;
  return engine::Physics::BoxCast(at, halfExtents, engine::Vectors::Up, hit, engine::QuatIdentity,
                                  engine::Physics::Infinity, layerMask);
}

}  // namespace game
