/*
 * Scales the engine's shared gravity in place and restores the value saved in OnCreated, so one
 * ResetGravity undoes several MultiplyGravity calls.
 */
#include "game/core/PhysicsManager.h"

#include "engine/physics/Physics.h"

namespace game {

void PhysicsManager::OnCreated() {
  if (!AssignInstance(this)) return;
  defaultGravity = engine::Physics::gravity();
}

void PhysicsManager::MultiplyGravity(float factor) { engine::Physics::SetGravity(engine::Physics::gravity() * factor); }

void PhysicsManager::ResetGravity() { engine::Physics::SetGravity(defaultGravity); }

}  // namespace game
