#include "game/tools/JelloMover.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr float kDepth = 10;
}

void JelloMover::OnFrame() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vec3 mouse = engine::Input::mousePosition();
  engine::Vec3 p = camera->ScreenToWorldPoint({mouse.x, mouse.y, kDepth});
  if (engine::Input::GetMouseButtonDown(0)) {
    _lastPos = p;
  } else if (engine::Input::GetMouseButton(0)) {
    // The drag itself (its direction times its length), so a still pointer moves nothing.
    transform()->SetPosition(transform()->position() + (p - _lastPos) * sensitivity * engine::Time::deltaTime());
    _lastPos = p;
  }
}

}  // namespace game
