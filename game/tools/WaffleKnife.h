// The waffle level's spreading knife: it slides in from the side, lowers while the finger is
// down, follows the drag inside the waffle's boundary and carries the probe under which every
// waffle piece's blob of spread flattens.
#pragma once
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tweens.h"
#include "game/tools/SpatulaBoxCast.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"

namespace game {

class WaffleKnife : public engine::Component {
 public:
  engine::Ref<SpatulaBoxCast> spreadBoxCast;  // its object is active only while the knife is down
  float inputMultiplier = 1;
  float lowerHeight = 0.2f;
  float lowerSpeed = 0.15f;  // seconds a lowering or raising takes
  engine::Ref<engine::Collider> boundry;
  engine::Vec3 startPos{0};
  engine::Bounds bounds;
  float startHeight = 0;
  float boundsOffset = 0;  // the knife's own collider centre z minus its world z
  ToolSound spreadingSound;
  bool isHeld = false, inputEnabled = false, tutorialShown = false, canMove = false, spreadingFinished = false;
  engine::TweenRef lowerTween;

  // Slides in from 25 units along +x; input opens when it arrives.
  void StartSpreading();
  // start lowers the knife; otherwise it rises, and with complete the knife leaves.
  void ToggleSpreading(bool start, bool complete);

  void OnTap();
  void OnHold(bool held);
  void OnStop();

  void OnStart() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void ChangeHeight(bool lower);
  void CompleteSpreading();
  TouchSubscription touch_;
  bool lowered_ = false;  // a press has lowered the knife and no lift has raised it
};

}  // namespace game
