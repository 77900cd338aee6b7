// A development aid: drags its object with the primary mouse button, within set distances of
// where it started.
#pragma once
#include "engine/core/Core.h"

namespace game {

class CameraPan : public engine::Component {
 public:
  engine::Vec3 dragStart{0};
  engine::Vec3 StartPos{0};
  engine::Vec3 TutorialPos{0};
  // How far it may move below (min) and above (max) its start position on each axis.
  float minX = 0, minY = 0, minZ = 0;
  float maxX = 0, maxY = 0, maxZ = 0;

  // Call once a frame to pan.
  void PanCamera();
  engine::Routine MoveToStart();
  void CheckTutorial() {}

  void OnCreated() override { StartPos = transform()->position(); }

 private:
  // The world point under the mouse, at the main camera's z as the touch input takes it.
  static bool PointUnderMouse(engine::Vec3& out);
};

}  // namespace game
