#include "game/tools/CameraTouch.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Random.h"
#include "game/tools/Softbody.h"

namespace game {

namespace {
// The hit of the main camera's ray through the pointer, unlimited.
bool PointerHit(engine::RaycastHit& hit) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  return engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit);
}
}  // namespace

void CameraTouch::OnFrame() {
  if (!engine::Input::GetMouseButton(0)) return;
  engine::RaycastHit hit;
  if (!PointerHit(hit) || !hit.collider) return;
  if (auto* body = hit.collider->gameObject()->GetComponent<Softbody>())
    body->ApplyPressureToPoint(hit.point, pressure);
}

void CameraTouchRandomForce::OnFrame() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::RaycastHit hit;
  // Something without a body of its own cannot be pushed.
  if (!PointerHit(hit) || !hit.rigidbody) return;
  using engine::Random::Range;
  hit.rigidbody->AddForce({Range(-force, force), Range(-force, force), Range(-force, force)});
}

}  // namespace game
