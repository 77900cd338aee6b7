// An oriented box collider: size and centre in the object's local space.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}

  Vec3 center() const { return center_; }
  void SetCenter(const Vec3& c);
  Vec3 size() const { return size_; }
  void SetSize(const Vec3& s);

  Bounds bounds() const override;
  Vec3 ClosestPoint(const Vec3& position) const override;

  // World half extents (after scale) and pose of the box.
  Vec3 WorldHalfExtents() const;

 private:
  Vec3 center_{0};
  Vec3 size_{1};
};

}  // namespace engine
