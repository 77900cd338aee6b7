/*
 * Moves an object by the pointer's travel in world space. Presses and drags arrive from
 * InputManagers, and both are projected at a camera distance fixed once at creation.
 */
#include "game/core/MoveTool.h"

#include "engine/render/Camera.h"
#include "game/core/InputManagers.h"

namespace game {

void MoveTool::OnCreated() {
  _cTransform = transform();
  engine::Camera* cam = engine::Camera::main();
  if (useCustomCameraDistance)
    _camDist = customCameraDistance;
  else if (cam)
    _camDist = glm::length(transform()->position() - cam->transform()->position());
  InputManagers* hub = InputManagers::inst();
  if (!hub) {
    engine::Log::Warning("MoveTool on '" + gameObject()->name + "': no InputManagers to follow");
    return;
  }
  hub->OnClick.Subscribe(this, &MoveTool::StartMove);
  hub->OnDrag.Subscribe(this, &MoveTool::Move);
}

bool MoveTool::WorldPoint(engine::Vec2 screen, engine::Vec3& out) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  out = cam->ScreenToWorldPoint(engine::Vec3(screen, _camDist));
  return true;
}

void MoveTool::StartMove(engine::Vec2 startPos) {
  // Records the press point even without a jump, so the first drag step is measured from this
  // press and not from the end of the last drag.
  if (!WorldPoint(startPos, _lastPos)) return;
  if (jumpToTouch) _cTransform->SetPosition(_lastPos + offset);
}

void MoveTool::Move(engine::Vec2 currentPos) {
  engine::Vec3 now;
  if (!WorldPoint(currentPos, now)) return;
  // A travel of 0.5 at sensitivity 120 and a 1/60 second frame moves the object by 1.
  engine::Vec3 change = (now - _lastPos) * sensitivity * engine::Time::deltaTime();
  _lastPos = now;
  engine::Vec3 step = swapYZ ? engine::Vec3(change.x, change.y, 0) : engine::Vec3(change.x, 0, change.y);
  _cTransform->SetPosition(_cTransform->position() + step);
}

}  // namespace game
