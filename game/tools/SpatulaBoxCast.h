// A probe below a tool that finds the point of the surface under it: a thin box the size of
// the tool's footprint swept straight down, and failing that straight up.
#pragma once
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace game {

class SpatulaBoxCast : public engine::Component {
 public:
  // x and z: half the world footprint of the first collider on this object or a parent; y 0.1.
  engine::Vec3 halfExtents{0.1f};
  int layerMask = engine::Physics::DefaultRaycastLayers;

  // True with the hit when the box, centred here with no rotation, meets a collider of
  // layerMask going down (any distance), or else going up.
  bool Raycast(engine::RaycastHit& hit);

  void OnStart() override { Measure(); }

 private:
  void Measure();
  bool measured_ = false;
};

}  // namespace game
