// The shape morphers: components that blend their object's mesh from a start shape into an end
// shape where a tool touches it (one ShapeMorph underneath), hand each step to the object's
// mesh collider so later casts see the new shape, and run the fading after-touch flows.
//   SpreadShapesMorpher        the regular level's spread, under a spatula's probe, by touch
//   PileShapesMorpher          the pile and the puddle, polled while the spatulas pile
//   WaffleSpreadShapesMorpher  one waffle piece's spread, under the knife's probe, by touch
//   ShapesMorpher              a sphere-cast variant driven by InputManagers' pointer callbacks
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "game/tools/ShapeMorph.h"
#include "game/tools/SpatulaBoxCast.h"
#include "game/tools/TouchSubscription.h"

namespace game {

class ShapesMorpherBase : public engine::Component {
 public:
  // Same vertex count and order as the deformed mesh.
  std::shared_ptr<engine::Mesh> startMesh, endMesh;
  float radius = 1;                     // world units over which a touch acts
  engine::AnimationCurve falloffCurve;  // strength over nearness 0..1 (1 at the touch point)
  float strength = 1;
  float horizontalStrength = 1, verticalStrength = 1;  // x and z; y
  float flowStrength = 1, flowDuration = 0.5f;         // the after-touch flow
  float afterHorizontalFlow = 1, afterVerticalFlow = 1;
  bool useStartFlow = false;
  float startFlowDuration = 0, startFlowStrength = 0, startHorizontalFlow = 0, startVerticalFlow = 0;
  bool updatePrecentage = true;  // report progress after each direct touch

  // Constant 1: the start flow raises every vertex alike.
  engine::AnimationCurve _startFalloff{{0, 1}, {1, 1}};
  engine::Vec3 _lastHitPos{0};
  bool _manipulating = false;
  bool _wasFlowing = false;
  std::shared_ptr<engine::Mesh> _mesh;  // the object's own copy, deformed in place
  engine::Ref<engine::MeshCollider> _meshCollider;
  engine::Ref<engine::Transform> _transform;

  // One deforming step (see ShapeMorph::MovePoints), then normals, bounds and the collider.
  void MovePoints(const engine::Vec3& point, const engine::AnimationCurve& curve, float s, float vertical,
                  float horizontal);
  // With the direct-touch settings.
  void ManipulatePoints(const engine::Vec3& point);
  // The mean blend, 0..1.
  float Fraction() const { return morph_.Progress(); }
  const ShapeMorph& morph() const { return morph_; }
  bool afterTouchRemembered() const { return flowRemembered_; }
  bool flowRunning() const { return afterTouch_.IsRunning(); }

  // Touch handling shared by the morphers driven by a finger (tap, hold, release).
  void StartManipulate();
  void Manipulate(bool held);
  virtual void EndManipulate();

  void OnCreated() override;
  void OnStart() override;

 protected:
  // The tool's touch point on the surface.
  virtual bool CastTool(engine::RaycastHit& hit) = 0;
  virtual void ReportProgress() {}
  // One frame of a flow: the step at every point the flow acts at.
  virtual void FlowStep(const engine::AnimationCurve& curve, float s, float vertical, float horizontal);
  // The remembered after-touch flow stops and is forgotten; a new one starts and is remembered.
  void ForgetFlow();
  void StartAfterTouchFlow();

 private:
  engine::Routine RunFlow(MorphFlow flow, bool startFlow);
  ShapeMorph morph_;
  engine::RoutineHandle afterTouch_;
  bool flowRemembered_ = false;
};

// Shared by the two morphers that listen to InputManager from creation until disabled.
class TouchShapesMorpher : public ShapesMorpherBase {
 public:
  engine::Ref<SpatulaBoxCast> tool;  // the probe whose cast gives the touch point

  void OnCreated() override;
  void OnDisabled() override;

 protected:
  bool CastTool(engine::RaycastHit& hit) override;

 private:
  TouchSubscription touch_;
};

class SpreadShapesMorpher : public TouchShapesMorpher {
 public:
  void OnCreated() override;
  // To the regular level flow, when one exists.
  void UpdatePercantage();

 protected:
  void ReportProgress() override { UpdatePercantage(); }
};

class WaffleSpreadShapesMorpher : public TouchShapesMorpher {
 public:
  float percentToComplete = 95;  // the waffle flow completes the piece at this blend, in percent
  int index = 0;                 // the waffle piece, given at spawn

  void OnCreated() override;

 protected:
  // To the waffle level flow, when one exists.
  void ReportProgress() override;
};

enum class PileState { PILING = 0, NOTPILING = 1 };

class PileShapesMorpher : public ShapesMorpherBase {
 public:
  std::vector<engine::Ref<SpatulaBoxCast>> tools;
  PileState state = PileState::NOTPILING;
  float UpdateInterval = 0.085f;  // seconds between polls
  float timer = 0;
  // One per probe of tools.
  std::vector<engine::Vec3> lastHitPositions;
  std::vector<bool> manipulating, wasFlowing;

  void SetPileState(PileState s) { state = s; }
  // Each probe in turn: a hit deforms there and forgets the flow; a miss restarts the flow.
  void Poll();

  void OnCreated() override;
  void OnFrame() override;

 protected:
  bool CastTool(engine::RaycastHit&) override { return false; }
  void FlowStep(const engine::AnimationCurve& curve, float s, float vertical, float horizontal) override;

 private:
  void SizeArrays();
};

class ShapesMorpher : public ShapesMorpherBase {
 public:
  engine::Ref<engine::Transform> toolRaycastPoint;  // casts along its forward axis
  engine::Ref<engine::Transform> marker;            // scaled to the radius, follows each hit
  int layerMask = engine::Physics::DefaultRaycastLayers;
  engine::Event<float> OnUpdatePrecentage;

  // Releasing starts a flow (unless one is already flowing).
  void EndManipulate() override;

  void OnCreated() override;
  void OnDestroyed() override;

 protected:
  bool CastTool(engine::RaycastHit& hit) override;
  void ReportProgress() override { OnUpdatePrecentage.Invoke(Fraction()); }

 private:
  int clickId_ = 0, dragId_ = 0, endId_ = 0;
};

}  // namespace game
