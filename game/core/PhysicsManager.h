// Makes things fall faster during some stages: multiplies the world's gravity and puts back the
// gravity the engine had when this manager was created.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class PhysicsManager : public engine::Component, public Singleton<PhysicsManager> {
 public:
  engine::Vec3 defaultGravity{0, -9.81f, 0};

  // Compounds: two calls with 2 give four times the gravity.
  void MultiplyGravity(float factor);
  void ResetGravity();

  void OnCreated() override;
};

}  // namespace game
