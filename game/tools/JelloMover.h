// Drags its object with the pointer: the object follows the pointer's world point at depth 10
// from the main camera, scaled by the sensitivity.
#pragma once
#include "engine/core/Core.h"

namespace game {

class JelloMover : public engine::Component {
 public:
  float sensitivity = 10;
  engine::Vec3 _lastPos{0};

  void OnFrame() override;
};

}  // namespace game
