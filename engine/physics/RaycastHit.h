// What a ray, sphere or box cast found.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vec3 point{0};   // on the surface of the collider that was hit
  Vec3 normal{0};  // of that surface, facing the cast
  float distance = 0;
  // For concave mesh colliders the hit triangle: triangles()[3 * i .. 3 * i + 2] of its mesh.
  // -1 for every other collider.
  int triangleIndex = -1;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any

  // The rigid body's transform, else the collider's.
  Transform* transform() const;
};

}  // namespace engine
