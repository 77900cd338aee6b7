/*
 * Places the object around a fixed point from two angles and a distance held between frames.
 * OnStart takes the angles from the current rotation and the centre from the target; OnLateFrame
 * adjusts angles and distance from the mouse, then writes rotation and position.
 */
#include "game/core/CameraOrbit.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace game {

float CameraOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return engine::Mathf::Clamp(angle, min, max);
}

void CameraOrbit::OnStart() {
  engine::Vec3 angles = transform()->eulerAngles();
  rotationYAxis = angles.y;
  rotationXAxis = angles.x;
  // The orbit sets the rotation itself; a body left free to spin would fight it.
  if (auto* body = GetComponent<engine::Rigidbody>())
    body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezeRotation);
  if (target) fixedPosition = target->position();
  lastMouse_ = engine::Vec2(engine::Input::mousePosition());
}

void CameraOrbit::OnLateFrame() {
  engine::Vec2 mouse(engine::Input::mousePosition());
  engine::Vec2 move = (mouse - lastMouse_) * kMouseUnitsPerPixel;
  // Updated even with no button held or no target, so a drag does not begin with a jump from an
  // old position.
  lastMouse_ = mouse;
  if (!target) return;
  if (engine::Input::GetMouseButton(1)) {
    rotationYAxis += xSpeed * move.x * distance;
    rotationXAxis -= ySpeed * move.y;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
  }
  distance = engine::Mathf::Clamp(distance - engine::Input::mouseScrollDelta().y * 5, distanceMin, distanceMax);
  engine::Quat rotation = engine::Euler(rotationXAxis, rotationYAxis, 0);
  transform()->SetRotation(rotation);
  // At distance 2 the object sits at -2 on its own z axis, measured from the centre.
  transform()->SetPosition(fixedPosition + rotation * engine::Vec3(0, 0, -distance));
}

}  // namespace game
