/*
 * Reduces the capsule to a world-space segment and a radius, both taken from the transform's
 * current pose and scale. The bounds and the nearest point are built from those two alone, so they
 * agree with each other. Setters skip equal values, so ShapeChanged asks for a rebuild only after
 * a real change.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vec3& c) {
  if (c == center_) return;
  center_ = c;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (h == height_) return;
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // The axis indexes vector components in WorldRadius and WorldSegment, so a value outside 0..2
  // must never be stored.
  if (axis < 0 || axis > 2) {
    Log::Error("capsule direction must be 0, 1 or 2, not " + std::to_string(axis));
    return;
  }
  if (axis == direction_) return;
  direction_ = axis;
  ShapeChanged();
}

// The radius grows with the larger of the two scales across the axis, as the shape does.
float CapsuleCollider::WorldRadius() const {
  Vec3 s = WorldScale();
  return std::fabs(radius_) * std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
}

// The segment the surface is `radius` away from: the height less both caps, along the axis.
void CapsuleCollider::WorldSegment(Vec3& a, Vec3& b) const {
  const Transform* t = transform();
  Vec3 s = WorldScale();
  float r = WorldRadius();
  // At unit scale, height 2 and radius 0.5 give 0.5; a height below twice the radius gives 0,
  // which leaves a sphere.
  float half = std::max(std::fabs(height_) * s[direction_] * 0.5f - r, 0.0f);
  Vec3 axis(0);
  axis[direction_] = 1;
  Vec3 c = t->TransformPoint(center_);
  Vec3 along = t->rotation() * axis * half;
  a = c - along;
  b = c + along;
}

Bounds CapsuleCollider::bounds() const {
  Vec3 a, b;
  WorldSegment(a, b);
  Vec3 r(WorldRadius());
  return Bounds::FromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
}

Vec3 CapsuleCollider::ClosestPoint(const Vec3& position) const {
  Vec3 a, b;
  WorldSegment(a, b);
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A sphere-like capsule has a equal to b, and dividing by len2 would then be a division by zero.
  float t = len2 > 0 ? std::clamp(glm::dot(position - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  Vec3 onSegment = a + ab * t;
  Vec3 d = position - onSegment;
  float len = glm::length(d);
  float r = WorldRadius();
  // This also catches a point on the segment itself, where r / len would divide by zero.
  if (len <= r) return position;
  return onSegment + d * (r / len);
}

}  // namespace engine
