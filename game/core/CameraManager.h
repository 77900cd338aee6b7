// Keeps exactly one of the scene's virtual cameras active, chosen by its index in the list; the
// camera brain on the manager's own object blends the main camera to it.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/Singleton.h"

namespace game {

class CameraManager : public engine::Component, public Singleton<CameraManager> {
 public:
  std::vector<engine::Ref<engine::VirtualCamera>> vCams;
  std::vector<engine::Ref<engine::Light>> lights;
  engine::Ref<engine::CameraBrain> brain;
  engine::Ref<engine::Camera> mainCamera;  // taken from this object when created
  bool isTargetLocked = false;

  // Activates the camera at index and deactivates all others. With a look target the chosen
  // camera looks at it and follows followTarget. An index outside the list leaves every
  // camera inactive (and is logged).
  void ActivateCamera(int index, engine::Transform* lookTarget = nullptr, engine::Transform* followTarget = nullptr);
  // Switches off every listed light but the given one (which it leaves as it is).
  void ActivateDirectionalLight(engine::Light* light);
  // The index last activated, -1 when none is.
  int activeCamera() const { return active_; }

  void OnCreated() override;

 private:
  int active_ = -1;
};

}  // namespace game
