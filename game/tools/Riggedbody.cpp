/*
 * Gives each set bone a configured rigid body, then links the bodies in a second pass, because a
 * spring needs the bodies at both ends to exist.
 */
#include "game/tools/Riggedbody.h"

#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Riggedbody::OnStart() {
  std::vector<engine::Rigidbody*> bodies;
  for (auto& bone : _bones) {
    if (!bone) continue;
    auto* rb = bone->GetComponent<engine::Rigidbody>();
    if (!rb) rb = bone->AddComponent<engine::Rigidbody>();
    rb->SetMass(_mass);
    rb->SetDrag(_drag);
    rb->SetAngularDrag(_angularDrag);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotationY);
    bodies.push_back(rb);
  }
  // Both orders of a pair are visited, so two bones share two springs: 4 bones make 4 x 3 = 12
  // joints.
  for (engine::Rigidbody* a : bodies)
    for (engine::Rigidbody* b : bodies) {
      if (a == b) continue;
      auto* joint = a->gameObject()->AddComponent<engine::SpringJoint>();
      joint->spring = _spring;
      joint->SetConnectedBody(b);
    }
}

}  // namespace game
