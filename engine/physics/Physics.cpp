/*
 * Checks the arguments of the physics settings and hands them to the physics world, which holds
 * all the state. Setters given bad input leave the world as it was: layers out of range and
 * non-finite gravity are logged, while null colliders are passed over silently.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/WorldImpl.h"

namespace engine::Physics {

namespace {
bool ValidLayer(int layer) {
  if (layer >= 0 && layer < LayerMask::kLayerCount) return true;
  Log::Error("layer " + std::to_string(layer) + " is out of range 0..31");
  return false;
}
}  // namespace

// The world keeps gravity; each dynamic body takes it again every step (see PreStep).
Vec3 gravity() { return detail::ToVec(detail::World().gravity); }

void SetGravity(const Vec3& g) {
  // Each component is tested because a single NaN or infinity would spread into the motion of
  // every body gravity acts on.
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    Log::Error("gravity must be finite; left as it was");
    return;
  }
  detail::World().gravity = detail::ToBt(g);
}

bool queriesHitTriggers() { return detail::World().queriesHitTriggers; }
void SetQueriesHitTriggers(bool on) { detail::World().queriesHitTriggers = on; }

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
  detail::World().SetLayerIgnored(layer1, layer2, ignore);
}

bool GetIgnoreLayerCollision(int layer1, int layer2) {
  // False also means "not ignored", so only the log tells a bad layer apart.
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return detail::World().LayerIgnored(layer1, layer2);
}

void IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  detail::World().SetPairIgnored(a, b, ignore);
}

bool GetIgnoreCollision(const Collider* a, const Collider* b) {
  if (!a || !b) return false;
  // Pairs are looked up by instance id, not by address.
  return detail::World().PairIgnored(a->instanceId(), b->instanceId());
}

int IgnoredPairCount() {
  // Without a world there are no pairs to count, hence 0.
  auto* w = detail::TryWorld();
  return w ? static_cast<int>(w->ignoredPairs.size()) : 0;
}

}  // namespace engine::Physics
