// A development aid: orbits its object around a target while the secondary mouse button is held,
// and zooms with the scroll wheel. On its first frame it freezes its rigid body's rotation.
#pragma once
#include "engine/core/Core.h"

namespace game {

class CameraOrbit : public engine::Component {
 public:
  // One unit of mouse movement is this many pixels' worth of travel in a frame.
  static constexpr float kMouseUnitsPerPixel = 0.1f;

  engine::Ref<engine::Transform> target;
  engine::Vec3 fixedPosition{0};
  float distance = 2;
  float xSpeed = 5;
  float ySpeed = 5;
  float yMinLimit = -90;
  float yMaxLimit = 90;
  float distanceMin = 2;
  float distanceMax = 10;
  float rotationYAxis = 0;  // degrees
  float rotationXAxis = 0;  // degrees

  // Brings the angle into -360..360 once, then clamps it.
  static float ClampAngle(float angle, float min, float max);

  void OnStart() override;
  void OnLateFrame() override;

 private:
  engine::Vec2 lastMouse_{0};
};

}  // namespace game
