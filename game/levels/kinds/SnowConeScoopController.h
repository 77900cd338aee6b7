// The snow-cone level's scooper: dragged down into the tray and up again, it tilts from its
// scooping angle to level with its height; lifted high with enough ice cubes in it, it is taken to
// the blender, where a swipe down tips the cubes in and ends the scooping stage.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "game/tools/TouchSubscription.h"

namespace game {

class SnowConeScoopController : public engine::Component {
 public:
  static constexpr float kTakeAwayTime = 1;   // seconds to the blender
  static constexpr float kTipWait = 2;        // seconds the tipped scooper stays
  static constexpr float kExitDistance = 25;  // it leaves this far along x
  static constexpr float kExitTime = 0.5f;
  static constexpr float kGravity = 5;  // the cubes fall this much faster while scooping

  // Editor data.
  engine::Ref<engine::Transform> scooper;                                // with a kinematic body and a renderer
  engine::Ref<engine::Transform> scoopPourPosition;                      // where it tips, turned as it tips
  engine::Ref<engine::Transform> scoopBottomPosition, scoopTopPosition;  // lowest height; height of full tilt
  engine::Ref<engine::Transform> scoopEndPosition;                       // above this a filled scooper is taken away
  float scoopMinAngle = 0, scoopMaxAngle = 0;                            // Euler x at the bottom and at the top
  float pourRotateTime = 0.5f;
  float inputMultiplier = 1;
  int cubesToComplete = 1;

  // Run-time state.
  engine::Vec3 startPos{0};
  std::vector<engine::Ref<engine::Rigidbody>> iceCubes;  // the bodies under the tray
  bool isHeld = false;
  bool inputEnabled = false;
  bool hasStarted = false;

  void StartStage();
  void OnTap();
  void OnHold(bool held);
  void OnStop() {}
  // The ice cubes inside the scooper's box now.
  int CubesInside() const;

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  // Where the body goes this frame: the physics steps of the next frame take it there in even
  // parts, so that a slow frame does not jerk the cubes out of the dish in one step.
  void MoveBodyTo(const engine::Vec3& position, const engine::Quat& rotation);
  struct Leg {
    engine::Vec3 fromPos{0}, toPos{0};
    engine::Quat fromRot{1, 0, 0, 0}, toRot{1, 0, 0, 0};
    float time = 0, elapsed = 0;
    bool active = false;
  };
  Leg leg_;
  void Drag();
  engine::Routine TakeAway();
  engine::Routine Tip();
  engine::Rigidbody* Body() const;
  TouchSubscription touch_;
};

}  // namespace game
