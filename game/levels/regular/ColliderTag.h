// Whether a collider counts as tagged: its own object carries the tag, or the object of the body
// it belongs to does (a cup or a spatula made of several child colliders is tagged once).
#pragma once
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

inline bool HasTag(const engine::Collider* c, const std::string& tag) {
  if (!c) return false;
  if (c->CompareTag(tag)) return true;
  const engine::Rigidbody* body = c->attachedRigidbody();
  return body && body->CompareTag(tag);
}

inline bool HasTag(const engine::Collision& c, const std::string& tag) {
  return HasTag(c.collider, tag) || c.CompareTag(tag);
}

}  // namespace game
