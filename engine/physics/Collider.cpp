#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

// Normally gone already through OnDisabled/OnDestroyed; this covers a collider freed otherwise,
// and one never enabled, which has no OnDestroyed but may have ignores.
Collider::~Collider() {
  if (auto* w = detail::TryWorld()) {
    if (entry_) w->RemoveCollider(this);
    w->ForgetIgnores(instanceId());
  }
}

void Collider::OnEnabled() { detail::World().AddCollider(this); }

void Collider::OnDisabled() {
  if (auto* w = detail::TryWorld()) w->RemoveCollider(this);
}

void Collider::OnDestroyed() {
  if (auto* w = detail::TryWorld()) w->RemoveCollider(this);
}

// A trigger is an actor of its own, so toggling moves the collider between actors at the next
// flush; the shape itself is kept.
void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (entry_)
    if (auto* w = detail::TryWorld()) w->ColliderChanged(this);
}

void Collider::ShapeChanged() {
  if (!entry_) return;
  entry_->shapeDirty = true;
  if (auto* w = detail::TryWorld()) w->ColliderChanged(this);
}

void Collider::MeshEdited() {
  if (entry_) entry_->meshVersion = 0;  // versions start at 1, so this never matches
}

// Worked out from the hierarchy rather than the world, so it is right before the next flush too.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Vec3 Collider::WorldScale() const { return glm::abs(transform()->lossyScale()); }

Vec3 Collider::ClosestPointOnBounds(const Vec3& position) const {
  Bounds b = bounds();
  return glm::clamp(position, b.min(), b.max());
}

}  // namespace engine
