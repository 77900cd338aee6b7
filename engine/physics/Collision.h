// The contact handed to OnContactBegin/Stay/End: the other collider, its body, the contact
// points and the relative velocity, seen from the object that receives the callback.
// Callbacks come after each physics step, to the enabled components of both sides (a collider's
// object and its body's object), once per touching pair and phase: Begin, Stay every step while
// either body is awake, End when they part or one side is switched off or deactivated (not
// when it is destroyed). Pairs of two kinematic or static colliders raise nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0};  // points from the other collider towards this one
  float separation = 0;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  // The other collider; when several colliders of the other body touch, the first of them.
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  // The other body's linear velocity minus this one's, as they met (before the step).
  Vec3 relativeVelocity{0};
  // Empty in OnContactEnd.
  std::vector<ContactPoint> contacts;

  // The other rigid body's object, else the other collider's object.
  GameObject* gameObject() const;
  Transform* transform() const;
  bool CompareTag(const std::string& tag) const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  // Out of range is logged and gives an empty point.
  const ContactPoint& GetContact(int index) const;
};

}  // namespace engine
