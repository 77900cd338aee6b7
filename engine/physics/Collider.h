// Base of the box, sphere, capsule and mesh colliders: a shape on a GameObject that rigid bodies
// collide with and queries hit. Colliders on a Rigidbody's object or below it form that body;
// the others are static. A trigger reports overlaps (OnTriggerBegin/End) instead of colliding.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderEntry;
struct WorldImpl;
}  // namespace detail

class Collider : public Component {
 public:
  enum class Kind { Box, Sphere, Capsule, Mesh };

  ~Collider() override;
  Kind kind() const { return kind_; }

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The enabled body this collider belongs to: the nearest on its object or an ancestor.
  Rigidbody* attachedRigidbody() const;

  // World-space box around the collider.
  virtual Bounds bounds() const = 0;
  // The point of the collider nearest to `position`; `position` itself when it is inside.
  virtual Vec3 ClosestPoint(const Vec3& position) const = 0;
  Vec3 ClosestPointOnBounds(const Vec3& position) const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  explicit Collider(Kind kind) : kind_(kind) {}
  // Size, centre, mesh or convexity changed: the world rebuilds the shape before it is next used.
  void ShapeChanged();
  // The mesh was edited in place: compare it afresh before the next use.
  void MeshEdited();
  // Scale of the collider's transform as the shapes use it (absolute, per axis).
  Vec3 WorldScale() const;

 private:
  friend struct detail::WorldImpl;
  detail::ColliderEntry* entry_ = nullptr;  // set while the world holds the collider
  Kind kind_;
  bool isTrigger_ = false;
};

}  // namespace engine
