// A capsule collider: a cylinder of `height` overall (caps included) along one local axis
// (`direction` 0 = x, 1 = y, 2 = z) with hemispherical ends.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Kind::Capsule) {}

  Vec3 center() const { return center_; }
  void SetCenter(const Vec3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);  // 0..2; others are refused

  Bounds bounds() const override;
  Vec3 ClosestPoint(const Vec3& position) const override;

  // World radius and the end points of the inner segment.
  float WorldRadius() const;
  void WorldSegment(Vec3& a, Vec3& b) const;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
