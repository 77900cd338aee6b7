/*
 * Runs the scooping stage as a loop of strokes. StartStage sizes the run and subscribes to touch,
 * BoxIn brings the box in, and ReadyForStroke opens input; OnFrame then moves the scooper and
 * grows the current scoop until Collect carries it to the cup and either returns the scooper for
 * another stroke or starts Finish. canScoop is true only during a stroke, so touches can't move
 * the scooper while a routine does. scoopIndex picks the slot in scoops, the place in the cup and
 * the share of the progress bar.
 */
#include "game/levels/regular/ScoopController.h"

#include <algorithm>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/InputManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/VertexPullPlane.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

void Tint(engine::GameObject* go, const LiquidMaterial& look) {
  auto* r = go ? go->GetComponentInChildren<engine::Renderer>() : nullptr;
  if (!r) return;
  auto m = r->material();
  m->SetMainTexture(look.texture);
  m->SetColor(look.colour);
}

void SetBar(float fill) {
  UIController* ui = UIController::Instance();
  if (ui && ui->progressBar) ui->progressBar->UpdateProgress(fill);
}

}  // namespace

VertexPullPlane* ScoopController::Plane() const { return cream ? cream->GetComponent<VertexPullPlane>() : nullptr; }

VertexPullInput* ScoopController::PullInput() const { return cream ? cream->GetComponent<VertexPullInput>() : nullptr; }

void ScoopController::StartStage(ScoopProperties record) {
  // A cup with fewer places than scoops would have nowhere to put the last ones.
  int places = scoopsCupPositions ? scoopsCupPositions->childCount() : 0;
  // With maxScoops 3 and two places this gives 2; a negative maxScoops gives 0, which sends BoxIn
  // straight to Finish.
  scoopsToMake_ = std::max(0, std::min(maxScoops, places));
  if (scoopsToMake_ < maxScoops)
    engine::Log::Error("ScoopController: " + std::to_string(places) + " places in the cup for " +
                       std::to_string(maxScoops) + " scoops; scooping " + std::to_string(scoopsToMake_));
  // The slots start out null, and ScoopCream fills each one when its stroke first advances.
  scoops.assign(static_cast<size_t>(scoopsToMake_), nullptr);
  scoopIndex = 0;
  currentScale = 0;

  scoopMaterial = record.scoopMaterial;
  Tint(cream.get(), scoopMaterial);

  // The callbacks hold a checked reference, so a touch that arrives after this component is gone
  // does nothing.
  engine::Ref<ScoopController> self = this;
  touch_.Subscribe(
      this,
      [self] {
        if (self) self->OnTap();
      },
      [self](bool held) {
        if (self) self->OnHold(held);
      },
      [self] {
        if (self) self->OnStop();
      });
  if (InputManager* input = InputManager::Instance()) {
    input->IsSwiping = false;
    input->isRotated = false;
  }
  StartRoutine(BoxIn());
}

engine::Routine ScoopController::BoxIn() {
  if (cup) cup->SetActive(true);
  // Kept as the base step: Collect adds it before each further stroke, so a speed of 2 becomes 4,
  // then 6.
  if (VertexPullPlane* plane = Plane()) vertexSpeed = plane->speed_VertexAnimation_Inverse;
  if (box) {
    engine::Transform* b = box->transform();
    engine::Vec3 down = b->position();
    // Raised before it is switched on, so the box is not seen at its resting place before it drops
    // there.
    b->SetPosition(down + engine::Vec3(0, kBoxDrop, 0));
    box->SetActive(true);
    engine::TweenRef drop = engine::DOMove(b, down, 0.5f);
    engine::WaitWhile dropping{[drop] { return drop.IsActive(); }};
    co_await dropping;
  }
  if (scoopsToMake_ == 0) {
    StartRoutine(Finish());
    co_return;
  }
  if (scooper) {
    scooperStartPos = scooper->position();
    // Length of a full stroke towards smaller z: from 5 to 2 it is 3. Without an end position it
    // is 0, which ScoopCream treats as a finished stroke.
    distance = scooperStartPos.z - (scooperEndPos ? scooperEndPos->position().z : scooperStartPos.z);
  }
  ReadyForStroke();
}

void ScoopController::ReadyForStroke() {
  canScoop = true;
  // Touch positions and startPos are renewed together, so the new stroke begins with no offset
  // left from the last one.
  if (InputManager* input = InputManager::Instance()) input->ResetMousePos();
  if (scooper) startPos = scooper->position();
  ShowTutorial(2);
}

void ScoopController::OnTap() {
  if (canScoop && scooper) startPos = scooper->position();
}

void ScoopController::OnHold(bool held) { isHeld = held; }

void ScoopController::OnStop() {
  if (canScoop) SoundOff();
}

void ScoopController::SoundOn() {
  scoopingSound.On(SoundType::Spreading, transform());
  Haptic(HapticKind::LightImpact);
}

void ScoopController::SoundOff() { scoopingSound.Pause(); }

void ScoopController::OnFrame() {
  if (!canScoop || !isHeld || !scooper) return;
  InputManager* input = InputManager::Instance();
  if (VertexPullInput* pull = PullInput()) pull->HandleInputPoint(scooper->position());
  if (!input) return;
  // An upward drag lowers z: with startPos.z 5, 200 units upward and a multiplier of 0.01, z is 3.
  // Sliding back to 100 units gives 4, which is not ahead of 3, so the scooper stays.
  float z = startPos.z + (input->startPos.y - input->endPos.y) * inputMultiplier;
  // The scooper only ever goes forward.
  bool advancing = scooper->position().z > z;
  if (advancing) scooper->SetPosition({startPos.x, startPos.y, z});
  // A finger at rest, or going back, leaves the scoop as it is and the sound quiet.
  if (!advancing || input->isStationary) {
    SoundOff();
    return;
  }
  SoundOn();
  ScoopCream();
}

void ScoopController::ScoopCream() {
  if (scoopIndex < 0 || scoopIndex >= static_cast<int>(scoops.size())) return;
  engine::Ref<engine::GameObject>& scoop = scoops[static_cast<size_t>(scoopIndex)];
  if (!scoop && scoopPrefab && scoopPosition) {
    scoop = engine::PoolManager::Spawn(scoopPrefab, scoopPosition.get());
    if (scoop) {
      scoop->transform()->SetLocalPosition(engine::Vec3(0));
      // Kinematic until Finish tips the cup, so physics doesn't pull the scoop away while it grows
      // and travels.
      if (auto* body = scoop->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
      Tint(scoop.get(), scoopMaterial);
    }
  }
  // A stroke of no length is over as soon as it starts.
  float f = distance > 0 ? (scooperStartPos.z - scooper->position().z) / distance : 1;
  f = engine::Mathf::Clamp01(f);
  // Finished scoops count as whole parts: halfway through the second of four, the bar shows (0.5 +
  // 1) / 4 = 0.375.
  SetBar((f + static_cast<float>(scoopIndex)) / static_cast<float>(std::max(scoopsToMake_, 1)));
  currentScale = engine::Mathf::Lerp(minScale, maxScale, f);
  if (scoop) scoop->transform()->SetLocalScale(engine::Vec3(currentScale));
  if (currentScale >= maxScale) {
    // Cleared before Collect starts, so the next frame can't collect the same scoop again.
    canScoop = false;
    SoundOff();
    StartRoutine(Collect());
  }
}

engine::Routine ScoopController::Collect() {
  HideTutorial();
  if (scooper) engine::DOLocalRotate(scooper.get(), scooperCollectAngle, 0.3f);
  co_await engine::WaitSeconds{0.15f};
  engine::Ref<engine::GameObject> scoop = scoops[static_cast<size_t>(scoopIndex)];
  engine::Ref<engine::Transform> place = scoopsCupPositions && scoopIndex < scoopsCupPositions->childCount()
                                             ? scoopsCupPositions->GetChild(scoopIndex)
                                             : nullptr;
  if (scoop && place) {
    engine::Transform* s = scoop->transform();
    // Parented before the flight, keeping its world position, and the target is read anew in each
    // pass, so the scoop still lands right if the cup moves.
    s->SetParent(place.get(), true);
    engine::Vec3 from = s->position();
    float t = 0;
    while (t < 1) {
      // The floor on the duration avoids a division by zero; a scoopToCupTime of 0 ends the flight
      // almost at once.
      t += engine::Time::deltaTime() / std::max(scoopToCupTime, 1e-4f);
      if (!scoop || !place) break;
      float k = engine::Mathf::Clamp01(t);
      s->SetPosition(engine::Lerp(from, place->position(), k) + engine::Vec3(0, scoopToCupCurve.Evaluate(t), 0));
      if (t < 1) co_await engine::NextFrame{};
    }
  }
  // Counted even when the scoop or its place was missing, so the stage moves on instead of
  // repeating the stroke.
  ++scoopIndex;
  currentScale = 0;
  if (scoopIndex < scoopsToMake_) {
    co_await ScooperBack();
    if (VertexPullPlane* plane = Plane()) plane->speed_VertexAnimation_Inverse += vertexSpeed;
    ReadyForStroke();
  } else {
    StartRoutine(Finish());
  }
}

engine::Routine ScoopController::ScooperBack() {
  if (!scooper) co_return;
  engine::DOLocalRotate(scooper.get(), scooperDefaultAngle, 0.5f);
  engine::TweenRef back = engine::DOMove(scooper.get(), scooperStartPos, 0.5f);
  engine::WaitWhile moving{[back] { return back.IsActive(); }};
  co_await moving;
}

namespace {
// Moves the object to world z in half a second and hides it on arrival.
void Leave(const engine::Ref<engine::GameObject>& go, float z) {
  if (!go) return;
  // The callback keeps its own reference and checks it, since the object may be destroyed during
  // the half second of the move.
  engine::Ref<engine::GameObject> held = go;
  engine::DOMoveZ(go->transform(), z, 0.5f).OnComplete([held] {
    if (held) held->SetActive(false);
  });
}
}  // namespace

engine::Routine ScoopController::Finish() {
  Leave(box, kGoneZ);
  // The scooper's work is done: it goes with the box rather than hang over the rest of the level.
  if (scooper && !(box && scooper->IsChildOf(box->transform()))) Leave(scooper->gameObject(), kGoneZ);
  co_await engine::WaitSeconds{0.5f};
  if (cup && cupPourPos) engine::DOMove(cup->transform(), cupPourPos->position(), 0.5f);
  co_await engine::WaitSeconds{0.5f};
  if (cup) engine::DORotate(cup->transform(), cupPourAngle, 0.25f);
  co_await engine::WaitSeconds{0.25f};
  for (const auto& scoop : scoops) {
    if (!scoop) continue;
    // The scoops leave the cup before it slides away and is hidden, or they would go with it.
    scoop->transform()->SetParent(scoopsParent ? scoopsParent.get() : OpeningParent(), true);
    if (auto* body = scoop->GetComponent<engine::Rigidbody>()) {
      // Physics takes over only once the cup has tilted; the downward impulse then has a body it
      // can move.
      body->SetKinematic(false);
      body->AddForce({0, -kTipImpulse, 0}, engine::ForceMode::Impulse);
    }
    AddPiece(scoop.get());
  }
  // Gives the scoops a second to fall out before the cup leaves.
  co_await engine::WaitSeconds{1};
  Leave(cup, kGoneZ);
  StartRoutine(CompleteStage());
}

engine::Routine ScoopController::CompleteStage() {
  HideTutorial();
  scoopingSound.Release();
  CloseStage(true, false);
  co_await engine::WaitSeconds{0.5f};
  ShowInterstitial(kPlacement);
}

}  // namespace game
