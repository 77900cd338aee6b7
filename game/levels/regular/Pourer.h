// The pourer family: a bottle or a spout that pours while the finger is down. The base holds what
// every member shares (input, the tilt and the flow, stream and sound, drops, the drag inside the
// work area, the entry move); a policy and a few hooks hold the rest: the regular bottle times its
// pour and grows a puddle, the snow-cone bottle paints, fixed spouts count the drops that land.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SoundType.h"
#include "game/levels/regular/BottleState.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"

namespace game {

// What a member of the family changes about the shared behaviour.
struct PourerPolicy {
  // A hold drags it inside `bounds`; false for a fixed spout, which hears only taps and releases.
  bool followsFinger = true;
  // Its first child turns to TiltRotation before the liquid flows, and back upright after.
  bool tilts = true;
  // Seconds from the end of the tilt until the liquid counts as flowing.
  float flowDelay = 0.25f;
  // bottleState is POURING while the liquid flows (fixed spouts never set it).
  bool marksPouring = true;
  // SpawnLiquidDrops runs while it pours.
  bool emitsDrops = false;
  // Drops leave along PourPosition's forward axis; false: straight down.
  bool dropsAlongSpout = true;
  // Drops spawn under the pourer's grandparent; false: under its parent.
  bool dropsUnderGrandparent = true;
  // Tag of the collider whose trigger a drop enters to land.
  std::string dropTarget = "Ground";
  SoundType pourSound = SoundType::LiquidPour;
};

class Pourer : public engine::Component {
 public:
  // Seconds after which a drop that never landed goes back to the pool.
  static constexpr float kDropLifetime = 4;

  // Editor data shared by the family.
  engine::Ref<engine::Transform> PourPosition;  // spout; drops leave from here
  engine::Vec3 TargetPosition{0};               // where the entry move ends
  engine::Vec3 TiltRotation{0};                 // world Euler angles of the first child while pouring
  float inputMultiplier = 1;
  float startMoveTime = 1;
  float bottleRotateTime = 0.2f;                        // seconds of the tilt and of the return upright
  engine::Ref<engine::ParticleSystem> liquidParticles;  // the stream, with its child systems
  const engine::Prefab* liquidDropPrefab = nullptr;     // a LiquidDrop
  float liquidPourSpeed = 1;                            // impulse of an emitted drop

  // Run-time state.
  BottleState bottleState = BottleState::IDLE;
  engine::Bounds bounds;                   // the work area the drag keeps it in
  float boundsOffset = 0;                  // own z minus the cursor's z
  engine::Vec3 moveStartPos{0};            // where it stood when the drag began
  engine::Quat defaultRot{1, 0, 0, 0};     // upright
  engine::Ref<engine::GameObject> cursor;  // the projected aim mark below it
  ToolSound pouringSound;
  bool inputEnabled = false;
  bool hasStarted = false;
  bool isPouring = false;
  bool tutorialShown = false;

  PourerPolicy policy;

  // The InputManager's events.
  void OnTap();
  void OnHold(bool isHeld);
  void OnStop();
  // Emits a drop every frame while it pours, so a drop stands for its frame's time.
  engine::Routine SpawnLiquidDrops();
  // One of its drops entered the collider it aims at; made in a frame of madeInFrame seconds.
  virtual void DropLanded(float /*madeInFrame*/) {}
  // The stage's pouring is done (its time, its fill, or Done): input off, upright, the finish.
  void CompletePouring();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 protected:
  void SubscribeInput();
  void UnsubscribeInput();
  // Finds the cursor among the children (switched off) and keeps boundsOffset and defaultRot.
  void TakeCursor();
  void SetCursor(bool on);
  // The tilting part: the first child.
  engine::Transform* TiltPart() const;
  // Over startMoveTime to TargetPosition; then input, cursor and tutorial 0 come on.
  engine::Routine MoveIn();
  // Tilt, stream and sound, the flow delay, then the flow.
  engine::Routine Pour();
  // Stream and sound stop, upright again; with complete, the member's Finish follows.
  engine::Routine ReturnUpright(bool complete);
  // The drag: the bottle's rule, clamped to the work area (asymmetric in x).
  void Place();

  // Hooks, each a no-op unless the member needs it.
  virtual bool CanPour() const { return true; }
  virtual void OnPourStarting() {}  // before the tilt
  virtual void OnFlowStarted() {}   // the liquid flows
  virtual void WhilePouring() {}    // each frame while POURING
  virtual void OnFlowStopped() {}   // the return upright began
  virtual void OnArrived() {}       // the entry move ended
  virtual void DressDrop(engine::GameObject* /*drop*/) {}
  virtual engine::Routine Finish() = 0;

 private:
  void SpawnDrop();
  TouchSubscription touch_;
  bool wantsInput_ = false;  // subscribed by the member; renewed when re-enabled
  bool warnedDrops_ = false;
};

// Adds frame time over `seconds` to t; a non-positive duration finishes at once.
inline float StepOver(float t, float seconds) { return seconds > 0 ? t + engine::Time::deltaTime() / seconds : 1.0f; }

}  // namespace game
