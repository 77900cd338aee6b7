// A development aid: drags its object with the primary mouse button (the finger), through the
// click and drag callbacks of InputManagers. No level uses it.
#pragma once
#include "engine/core/Core.h"

namespace game {

class MoveTool : public engine::Component {
 public:
  // World travel per frame is the pointer's world travel times sensitivity times the frame
  // time: 60 follows the finger one to one at 60 frames a second.
  float sensitivity = 60;
  bool swapYZ = false;  // vertical travel moves along y instead of z
  bool useCustomCameraDistance = false;
  bool jumpToTouch = false;  // a press first puts the object under the pointer, plus offset
  float customCameraDistance = 10;
  engine::Vec3 offset{0};

  engine::Vec3 _lastPos{0};  // the world point of the pointer last seen
  float _camDist = 0;        // depth of the pointer's world points from the main camera
  engine::Ref<engine::Transform> _cTransform;

  void StartMove(engine::Vec2 startPos);
  void Move(engine::Vec2 currentPos);

  void OnCreated() override;

 private:
  // The pointer's world point at _camDist; false without a main camera.
  bool WorldPoint(engine::Vec2 screen, engine::Vec3& out) const;
};

}  // namespace game
