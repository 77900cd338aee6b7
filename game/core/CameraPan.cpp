/*
 * Shifts the object by the gap between the world point where the mouse was pressed and the one now
 * under it, and keeps the result in a box around StartPos.
 */
#include "game/core/CameraPan.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
std::string Text(const engine::Vec3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return buf;
}
}  // namespace

bool CameraPan::PointUnderMouse(engine::Vec3& out) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Vec3 mouse = engine::Input::mousePosition();
  out = cam->ScreenToWorldPoint(engine::Vec3(mouse.x, mouse.y, cam->transform()->position().z));
  return true;
}

void CameraPan::PanCamera() {
  engine::Vec3 here;
  if (engine::Input::GetMouseButtonDown(0) && PointUnderMouse(here)) dragStart = here;
  if (!engine::Input::GetMouseButton(0) || !PointUnderMouse(here)) return;
  // Pressed at x 3 with the mouse now at 5 gives -2, so the object moves against the drag.
  engine::Vec3 difference = dragStart - here;
  engine::Log::Info("Origin" + Text(dragStart) + "new Pos " + Text(here) + "= Difference " + Text(difference));
  engine::Vec3 p = transform()->position() + difference;
  using engine::Mathf::Clamp;
  // With a start x of 10, minX 2 and maxX 4, x stays within 8 to 14; limits left at 0 pin the axis
  // to its start.
  p.x = Clamp(p.x, StartPos.x - minX, StartPos.x + maxX);
  p.y = Clamp(p.y, StartPos.y - minY, StartPos.y + maxY);
  p.z = Clamp(p.z, StartPos.z - minZ, StartPos.z + maxZ);
  transform()->SetPosition(p);
}

engine::Routine CameraPan::MoveToStart() { co_await engine::WaitSeconds{5}; }

}  // namespace game
