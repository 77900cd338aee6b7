/*
 * Holds a sphere's local centre and radius, and works out its world bounds and closest point from
 * the transform on each call; the setters call ShapeChanged only when a value really differs.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetCenter(const Vec3& c) {
  if (c == center_) return;
  center_ = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

// A sphere stays a sphere: the largest scale axis decides its radius.
float SphereCollider::WorldRadius() const {
  Vec3 s = WorldScale();
  return std::fabs(radius_) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const {
  Bounds b;
  b.center = transform()->TransformPoint(center_);
  // Extents are half sizes, so the radius goes in undoubled.
  b.extents = Vec3(WorldRadius());
  return b;
}

Vec3 SphereCollider::ClosestPoint(const Vec3& position) const {
  Vec3 c = transform()->TransformPoint(center_);
  Vec3 d = position - c;
  float len = glm::length(d);
  float r = WorldRadius();
  // With a radius of 0 or more this also catches len 0, before the division below.
  if (len <= r) return position;
  return c + d * (r / len);
}

}  // namespace engine
