/*
 * Works out the box's world-space bounds and nearest point from the transform's current pose,
 * without going through the physics world. Setters skip equal values, so ShapeChanged asks for a
 * rebuild only after a real change.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const Vec3& c) {
  if (c == center_) return;
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& s) {
  if (s == size_) return;
  size_ = s;
  ShapeChanged();
}

Vec3 BoxCollider::WorldHalfExtents() const { return glm::abs(size_) * WorldScale() * 0.5f; }

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  glm::mat3 r = glm::mat3_cast(t->rotation());
  Vec3 h = WorldHalfExtents();
  // Extent of a turned box along each world axis: |R| times the half extents.
  Vec3 ext(0);
  // A box with half extents of 1 turned 45 degrees about y reaches about 1.414 along x and z.
  for (int col = 0; col < 3; ++col) ext += glm::abs(r[col]) * h[col];
  Bounds b;
  b.center = t->TransformPoint(center_);
  b.extents = ext;
  return b;
}

Vec3 BoxCollider::ClosestPoint(const Vec3& position) const {
  const Transform* t = transform();
  Quat rot = t->rotation();
  Vec3 c = t->TransformPoint(center_);
  // Only the rotation is undone, because the half extents already include scale.
  Vec3 local = glm::inverse(rot) * (position - c);
  Vec3 h = WorldHalfExtents();
  Vec3 clamped = glm::clamp(local, -h, h);
  if (clamped == local) return position;  // inside
  return c + rot * clamped;
}

}  // namespace engine
