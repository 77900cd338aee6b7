// The smashing behaviour of the spatula rig: the rig follows the finger over the opened
// ingredient inside the level's boundary while its animation hammers the spatulas down at the
// rate "Speed"; it runs the smashing sounds and asks the level flow to measure the smashing.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/render/Mesh.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"

namespace game {

class SpatulaSmashing : public engine::Component {
 public:
  float inputMultiplier = 1;
  engine::Ref<engine::Animator> anim;
  engine::Vec3 startPos{0};  // rig position when the current drag began
  engine::Bounds bounds;     // the level's boundary, taken on the first enabled frame
  ToolSound smashingSound, crackingSound;
  bool isHeld = false, inputEnabled = false, tutorialShown = false, isSmashing = false, smashingStarted = false;
  float boundsOffset = 0;  // spatula 0's world x minus the rig's

  // Each blade's middle stands this far to either side of the rig's along z, as the rig's template
  // lays them out.
  static constexpr float kBladeSpread = 0.5f;

  // Where the rig may stand: the position given, brought inside the part of the boundary the
  // finger can carry the rig over (x and z; y as given).
  engine::Vec3 WithinReach(engine::Vec3 rigPosition) const { return WithinReach(bounds, boundsOffset, rigPosition); }
  // The same over a given boundary, before the rig has taken its own (the level lays its pieces
  // out before the smashing starts); `leadOffset` is spatula 0's x from the rig's.
  static engine::Vec3 WithinReach(const engine::Bounds& area, float leadOffset, engine::Vec3 rigPosition);

  // Called by the rig when piling starts.
  void CompleteSmashing();
  void StartSmashing();
  void StopSmashing();

  void OnStart() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  engine::Routine MoveIn();
  void SetSpatulaBoxColliders(bool on);
  void SetLiquidSmash(bool on);
  void Sounds(bool on);
  bool Cracks() const;
  TouchSubscription touch_;
};

}  // namespace game
