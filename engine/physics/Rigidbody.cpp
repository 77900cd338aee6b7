#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

namespace {

// The live Bullet body of a rigid body, after pending changes are applied; null when it is not
// in the world (inactive object, disabled component).
btRigidBody* LiveBody(detail::Actor*& actor) {
  detail::WorldImpl* w = actor ? detail::TryWorld() : nullptr;
  if (!w) return nullptr;
  w->Flush();
  return actor && actor->inWorld ? actor->body.get() : nullptr;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Rigidbody::~Rigidbody() {
  if (actor_)
    if (auto* w = detail::TryWorld()) w->RemoveBody(this);
}

void Rigidbody::OnEnabled() { detail::World().AddBody(this); }

void Rigidbody::OnDisabled() {
  if (auto* w = detail::TryWorld()) w->RemoveBody(this);
}

void Rigidbody::OnDestroyed() {
  if (auto* w = detail::TryWorld()) w->RemoveBody(this);
}

void Rigidbody::Changed() {
  if (actor_)
    if (auto* w = detail::TryWorld()) w->BodyChanged(this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = std::isfinite(mass) ? std::max(mass, 1e-7f) : 1.0f;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
  Changed();
}

void Rigidbody::SetUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  Changed();
}

Vec3 Rigidbody::velocity() const {
  auto* self = const_cast<Rigidbody*>(this);
  if (btRigidBody* b = LiveBody(self->actor_)) return detail::ToVec(b->getLinearVelocity());
  return pendingVelocity_;
}

// A body not yet in the world starts with it; frozen axes stay still.
void Rigidbody::SetVelocity(const Vec3& v) {
  if (kinematic_ || !Finite(v)) return;
  if (btRigidBody* b = LiveBody(actor_)) {
    b->setLinearVelocity(detail::ToBt(v) * b->getLinearFactor());
    b->activate(true);
  } else {
    pendingVelocity_ = v;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  auto* self = const_cast<Rigidbody*>(this);
  if (btRigidBody* b = LiveBody(self->actor_)) return detail::ToVec(b->getAngularVelocity());
  return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (kinematic_ || !Finite(w)) return;
  if (btRigidBody* b = LiveBody(actor_)) {
    b->setAngularVelocity(detail::ToBt(w) * b->getAngularFactor());
    b->activate(true);
  } else {
    pendingAngularVelocity_ = w;
  }
}

// Forces act over the next step (Bullet clears them after each); impulses change the velocity
// now. A body outside the world (inactive object) ignores them.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (kinematic_ || !Finite(force)) return;
  btRigidBody* b = LiveBody(actor_);
  if (!b) return;
  btVector3 f = detail::ToBt(force);
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: b->applyCentralForce(f * b->getMass()); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(f * b->getMass()); break;
  }
  b->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_ || !Finite(torque)) return;
  btRigidBody* b = LiveBody(actor_);
  if (!b) return;
  btVector3 t = detail::ToBt(torque);
  // World inertia, for the modes that ignore it.
  const btMatrix3x3& basis = b->getWorldTransform().getBasis();
  btMatrix3x3 inertia = basis.scaled(b->getLocalInertia()) * basis.transpose();
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    case ForceMode::Acceleration: b->applyTorque(inertia * t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
  }
  b->activate(true);
}

// Applied in the next step's PreStep, so the body carries what it pushes.
void Rigidbody::MovePosition(const Vec3& position) {
  if (Finite(position)) movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) { moveRotation_ = rotation; }

// Until something touches or wakes it; kinematic bodies are moved by the game, not put to sleep.
void Rigidbody::Sleep() {
  btRigidBody* b = LiveBody(actor_);
  if (!b || kinematic_) return;
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = LiveBody(actor_)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  auto* self = const_cast<Rigidbody*>(this);
  btRigidBody* b = LiveBody(self->actor_);
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
