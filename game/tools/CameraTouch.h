// Pointer pokes for the jelly scenes: CameraTouch presses a Softbody where the pointer ray hits
// it while the button is held; CameraTouchRandomForce pushes a hit rigid body in a random
// direction at each press.
#pragma once
#include "engine/core/Core.h"

namespace game {

class CameraTouch : public engine::Component {
 public:
  float pressure = 10;
  void OnFrame() override;
};

class CameraTouchRandomForce : public engine::Component {
 public:
  float force = 5;  // largest force along each axis
  void OnFrame() override;
};

}  // namespace game
