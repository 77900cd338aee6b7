/*
 * Takes the camera from its own object at creation, then switches the listed virtual cameras and
 * lights on request.
 */
#include "game/core/CameraManager.h"

#include <string>

namespace game {

void CameraManager::OnCreated() {
  if (!AssignInstance(this)) return;
  mainCamera = GetComponent<engine::Camera>();
  if (!brain) brain = GetComponent<engine::CameraBrain>();
}

void CameraManager::ActivateCamera(int index, engine::Transform* lookTarget, engine::Transform* followTarget) {
  bool inRange = index >= 0 && index < static_cast<int>(vCams.size());
  if (!inRange)
    engine::Log::Warning("CameraManager: no virtual camera " + std::to_string(index) + " (there are " +
                         std::to_string(vCams.size()) + ")");
  active_ = inRange ? index : -1;
  // An index out of range equals no i, so this loop also carries out the all-off case.
  for (size_t i = 0; i < vCams.size(); ++i)
    if (vCams[i]) vCams[i]->gameObject()->SetActive(static_cast<int>(i) == index);
  // Without a look target the camera keeps its earlier aim and followTarget is ignored; with one,
  // a null followTarget replaces the old one.
  if (inRange && lookTarget && vCams[index]) {
    vCams[index]->lookAt = lookTarget;
    vCams[index]->follow = followTarget;
  }
}

void CameraManager::ActivateDirectionalLight(engine::Light* light) {
  for (auto& l : lights)
    if (l && l.get() != light) l->SetEnabled(false);
}

}  // namespace game
