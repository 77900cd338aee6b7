// Fits each virtual camera's field of view to the screen's shape every frame, so the same shots
// frame the same things on tall phones, ordinary phones and tablets.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/VirtualCamera.h"

namespace game {

// Vertical fields of view in degrees by screen aspect (width / height).
struct CameraProperties {
  std::string cameraName;
  engine::Ref<engine::VirtualCamera> camera;
  float iPhoneX = 60;   // aspect at most 0.5
  float iPhhone6 = 60;  // aspect at most 0.6
  float iPad = 60;      // wider
};

class CameraScreenResolution : public engine::Component {
 public:
  bool maintainWidth = true;
  bool adaptPosition = false;
  std::vector<CameraProperties> vCam;
  engine::Vec3 CameraPos{0};

  // The field of view for an aspect; both limits are inclusive.
  static float FieldOfViewFor(const CameraProperties& p, float aspect);
  // Applies the rule once.
  void Init();

  void OnFrame() override { Init(); }
};

}  // namespace game
