/*
 * Turns contacts of a tool with a surface into steps of a mesh blend. The base class takes the
 * object's mesh at creation, shares it with the collider and hands both shapes to morph_; after
 * that touch callbacks, pointer callbacks or a timed poll look for a hit, and MovePoints applies
 * each step. When contact is lost, a coroutine goes on calling FlowStep at the last hit until its
 * time is over. The subclasses differ in who drives them, how they cast and where progress goes.
 */
#include "game/tools/ShapesMorphers.h"

#include <string>

#include "engine/render/MeshFilter.h"
#include "game/core/InputManager.h"
#include "game/core/InputManagers.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"

namespace game {

using engine::AnimationCurve;
using engine::Vec3;

// ---------------------------------------------------------------------------------------------
// ShapesMorpherBase

void ShapesMorpherBase::OnCreated() {
  _transform = transform();
  _meshCollider = GetComponent<engine::MeshCollider>();
  auto* filter = GetComponent<engine::MeshFilter>();
  const std::string who = "shape morpher on '" + gameObject()->name + "'";
  if (!filter) {
    engine::Log::Error(who + ": no mesh filter to deform");
    return;
  }
  _mesh = filter->mesh();
  _mesh->MarkDynamic();
  // The collider takes the deformed copy now, so each step refits it instead of rebuilding.
  if (_meshCollider) _meshCollider->SetSharedMesh(_mesh);
  // Each early return from here on skips Init, so morph_ gets no shapes; OnStart and MovePoints
  // test ready() before they use it.
  if (!startMesh || !endMesh) {
    engine::Log::Error(who + ": start or end shape missing");
    return;
  }
  if (startMesh->vertexCount() != _mesh->vertexCount()) {
    engine::Log::Error(who + ": shapes of " + std::to_string(startMesh->vertexCount()) + " vertices for a mesh of " +
                       std::to_string(_mesh->vertexCount()));
    return;
  }
  morph_.Init(startMesh->vertices, endMesh->vertices);
}

void ShapesMorpherBase::OnStart() {
  // The handle of this routine is not kept, so ForgetFlow stops only after-touch flows and a start
  // flow runs on beside direct touches.
  if (useStartFlow && morph_.ready())
    StartRoutine(RunFlow({startFlowDuration, startFlowStrength, startVerticalFlow, startHorizontalFlow}, true));
}

void ShapesMorpherBase::MovePoints(const Vec3& point, const AnimationCurve& curve, float s, float vertical,
                                   float horizontal) {
  if (!_mesh || !morph_.ready()) return;
  // Copied at every step, so a radius changed at run time counts from the next step on.
  morph_.radius = radius;
  if (!morph_.MovePoints(point, curve, s, vertical, horizontal, transform()->localToWorldMatrix(), _mesh->vertices))
    return;
  // Saturated factors leave the surface as it was: its normals and bounds still hold. The
  // collider is handed the mesh all the same; it wakes only what lies where the surface moved.
  if (morph_.changed()) {
    _mesh->RecalculateNormalsLater();
    _mesh->RecalculateBounds();
  }
  if (_meshCollider) _meshCollider->SetSharedMesh(_mesh);
}

// Applies the whole strength in one call, without a frame share, because Poll calls it once per
// interval and not once per frame.
void ShapesMorpherBase::ManipulatePoints(const Vec3& point) {
  MovePoints(point, falloffCurve, strength, verticalStrength, horizontalStrength);
}

void ShapesMorpherBase::FlowStep(const AnimationCurve& curve, float s, float vertical, float horizontal) {
  MovePoints(_lastHitPos, curve, s, vertical, horizontal);
}

// The flow is taken by value because the callers pass a temporary and the coroutine needs its own
// copy across the waits. The curve is only a reference into this component, so the component must
// outlive the routine.
engine::Routine ShapesMorpherBase::RunFlow(MorphFlow flow, bool startFlow) {
  const AnimationCurve& curve = startFlow ? _startFalloff : falloffCurve;
  while (!flow.over()) {
    // The strength is read before the time advances, so the first step acts with the flow's
    // strength at time zero.
    FlowStep(curve, flow.StepStrength() * engine::Time::FrameShare(), flow.vertical, flow.horizontal);
    flow.Advance(engine::Time::deltaTime());
    co_await engine::WaitEndOfFrame{};
  }
}

// Does no harm when nothing runs. The flag is separate from the handle because it must outlast the
// flow: once a flow has ended by itself, the flag still tells Manipulate not to start another
// while the tool stays off the surface.
void ShapesMorpherBase::ForgetFlow() {
  if (afterTouch_.IsRunning()) StopRoutine(afterTouch_);
  afterTouch_ = {};
  flowRemembered_ = false;
}

void ShapesMorpherBase::StartAfterTouchFlow() {
  // Overwrites the handle without stopping an earlier flow, so callers first call ForgetFlow or
  // check that none is remembered.
  afterTouch_ = StartRoutine(RunFlow({flowDuration, flowStrength, afterVerticalFlow, afterHorizontalFlow}, false));
  flowRemembered_ = true;
}

// A press only arms the morpher. It moves no vertex, and it leaves a running flow alone until a
// held touch deforms the surface.
void ShapesMorpherBase::StartManipulate() {
  engine::RaycastHit hit;
  if (CastTool(hit)) {
    _manipulating = true;
    _wasFlowing = false;
  } else {
    _manipulating = false;
  }
}

// Called for each hold or drag. A miss does not clear _manipulating, so a finger that slides off
// the surface and back deforms again at the first hit, while one that began outside needs one hit
// to arm and a second to deform.
void ShapesMorpherBase::Manipulate(bool held) {
  if (!held) return;
  engine::RaycastHit hit;
  bool touching = CastTool(hit);
  if (touching && _manipulating) {
    MovePoints(hit.point, falloffCurve, strength * engine::Time::FrameShare(), verticalStrength, horizontalStrength);
    _lastHitPos = hit.point;
    _wasFlowing = false;
    ForgetFlow();
    if (updatePrecentage) ReportProgress();
  } else if (touching) {
    // The first hit only starts manipulating; deformation begins with the next hold.
    _manipulating = true;
  } else if (!flowRemembered_) {
    StartAfterTouchFlow();
    _wasFlowing = true;
  }
}

void ShapesMorpherBase::EndManipulate() {
  _manipulating = false;
  ForgetFlow();
}

// ---------------------------------------------------------------------------------------------
// Touch morphers

void TouchShapesMorpher::OnCreated() {
  // The base goes first, so the mesh and the blend are set up before a callback can arrive.
  ShapesMorpherBase::OnCreated();
  if (!touch_.Subscribe(
          this, [this] { StartManipulate(); }, [this](bool held) { Manipulate(held); }, [this] { EndManipulate(); }))
    engine::Log::Warning("shape morpher on '" + gameObject()->name + "': no InputManager to listen to");
}

// Re-enabling does not listen again: the surface is done with once its stage hides it.
void TouchShapesMorpher::OnDisabled() { touch_.Unsubscribe(); }

bool TouchShapesMorpher::CastTool(engine::RaycastHit& hit) {
  SpatulaBoxCast* probe = tool.get();
  // A missing probe counts as a miss.
  return probe && probe->Raycast(hit);
}

void SpreadShapesMorpher::OnCreated() {
  // Overrides the value set in the editor, as Manipulate reports progress only while this is on.
  updatePrecentage = true;
  TouchShapesMorpher::OnCreated();
}

void SpreadShapesMorpher::UpdatePercantage() {
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->UpdateSpreadingProgress(Fraction());
}

void WaffleSpreadShapesMorpher::OnCreated() {
  updatePrecentage = true;
  TouchShapesMorpher::OnCreated();
}

void WaffleSpreadShapesMorpher::ReportProgress() {
  // A spread placed outside a waffle level reports to nobody.
  if (WaffleLevelManager* level = WaffleLevelManager::Instance()) level->UpdateSpreadingProgress(Fraction(), index);
}

// ---------------------------------------------------------------------------------------------
// PileShapesMorpher

void PileShapesMorpher::OnCreated() {
  ShapesMorpherBase::OnCreated();
  SizeArrays();
}

// Resizing keeps the entries that exist and fills new ones with zero or false. It is repeated
// before each use because tools is public and can change length at run time.
void PileShapesMorpher::SizeArrays() {
  lastHitPositions.resize(tools.size(), Vec3(0));
  manipulating.resize(tools.size(), false);
  wasFlowing.resize(tools.size(), false);
}

void PileShapesMorpher::OnFrame() {
  if (state != PileState::PILING) return;
  timer += engine::Time::deltaTime();
  // With frames of 0.02 s the timer reaches 0.08, which is not enough, and polls at 0.10 on the
  // fifth frame. The rest of 0.015 is dropped, so a long frame causes one poll and not several.
  if (timer > UpdateInterval) {
    Poll();
    timer = 0;
  }
}

// All probes share one after-touch flow, so the last probe decides: if the first misses and the
// second hits, the new flow is stopped again; the other way round it keeps running.
void PileShapesMorpher::Poll() {
  SizeArrays();
  for (size_t j = 0; j < tools.size(); ++j) {
    SpatulaBoxCast* probe = tools[j].get();
    engine::RaycastHit hit;
    if (probe && probe->Raycast(hit)) {
      ManipulatePoints(hit.point);
      lastHitPositions[j] = hit.point;
      manipulating[j] = true;
      wasFlowing[j] = false;
      ForgetFlow();
    } else {
      // While a probe misses, the flow restarts at full strength at every poll.
      ForgetFlow();
      StartAfterTouchFlow();
      wasFlowing[j] = true;
    }
  }
}

void PileShapesMorpher::FlowStep(const AnimationCurve& curve, float s, float vertical, float horizontal) {
  SizeArrays();
  // The single flow acts at the stored point of every probe, including those still touching.
  for (const Vec3& at : lastHitPositions) MovePoints(at, curve, s, vertical, horizontal);
}

// ---------------------------------------------------------------------------------------------
// ShapesMorpher

void ShapesMorpher::OnCreated() {
  ShapesMorpherBase::OnCreated();
  if (marker) marker->SetLocalScale(Vec3(radius));
  InputManagers* input = InputManagers::Instance();
  if (!input) {
    engine::Log::Warning("ShapesMorpher on '" + gameObject()->name + "': no InputManagers to listen to");
    return;
  }
  clickId_ = input->OnClick.Subscribe(this, [this](engine::Vec2) { StartManipulate(); });
  dragId_ = input->OnDrag.Subscribe(this, [this](engine::Vec2) { Manipulate(true); });
  endId_ = input->OnClickEnd.Subscribe(this, [this](engine::Vec2) { EndManipulate(); });
}

// The pointer callbacks outlive scenes; this morpher's listening ends with it.
void ShapesMorpher::OnDestroyed() {
  // The instance is looked up again because it may be gone by now. An id of 0 means that OnCreated
  // never subscribed.
  if (InputManagers* input = InputManagers::Instance()) {
    if (clickId_) input->OnClick.Unsubscribe(clickId_);
    if (dragId_) input->OnDrag.Unsubscribe(dragId_);
    if (endId_) input->OnClickEnd.Unsubscribe(endId_);
  }
  clickId_ = dragId_ = endId_ = 0;
}

bool ShapesMorpher::CastTool(engine::RaycastHit& hit) {
  if (!toolRaycastPoint) return false;
  // The cast sphere has the same radius as the deformation. The marker moves on a hit only, so
  // after a miss it stays at the last one.
  if (!engine::Physics::SphereCast(toolRaycastPoint->position(), radius, toolRaycastPoint->forward(), hit,
                                   engine::Physics::Infinity, layerMask))
    return false;
  if (marker) marker->SetPosition(hit.point);
  return true;
}

void ShapesMorpher::EndManipulate() {
  _manipulating = false;
  // Lifting the finger lets the surface flow on from the last touch.
  if (!_wasFlowing) {
    ForgetFlow();
    StartAfterTouchFlow();
  }
}

}  // namespace game
