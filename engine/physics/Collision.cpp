#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// As game code expects: the object the other body belongs to, which for a child collider of a
// body is the body's object.
GameObject* Collision::gameObject() const {
  if (rigidbody) return rigidbody->gameObject();
  return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  GameObject* go = gameObject();
  return go ? go->transform() : nullptr;
}

bool Collision::CompareTag(const std::string& tag) const {
  GameObject* go = gameObject();
  return go && go->tag == tag;
}

const ContactPoint& Collision::GetContact(int index) const {
  if (index >= 0 && index < contactCount()) return contacts[static_cast<size_t>(index)];
  Log::Error("contact " + std::to_string(index) + " asked of a collision with " + std::to_string(contactCount()));
  static const ContactPoint none;
  return none;
}

Transform* RaycastHit::transform() const {
  if (rigidbody) return rigidbody->transform();
  return collider ? collider->transform() : nullptr;
}

}  // namespace engine
