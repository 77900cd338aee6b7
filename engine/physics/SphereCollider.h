// A sphere collider; a non-uniform scale grows the radius by the largest axis.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}

  Vec3 center() const { return center_; }
  void SetCenter(const Vec3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);

  Bounds bounds() const override;
  Vec3 ClosestPoint(const Vec3& position) const override;

  float WorldRadius() const;

 private:
  Vec3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace engine
