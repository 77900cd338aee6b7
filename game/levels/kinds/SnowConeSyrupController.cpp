/*
 * Turns a held pour into dabs of syrup colour on the snow. StartStage subscribes the input, works
 * out the snow layer's mask and brings the bottle in; SetSyrup dresses the bottle, its stream and
 * the paint sphere. While syrup flows, WhilePouring turns elapsed time into a number of dabs and
 * PaintAt casts a ray down for each one. Finish gives back the input, the sound and the buttons,
 * then reports to the level manager.
 */
#include "game/levels/kinds/SnowConeSyrupController.h"

#include <algorithm>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/EffectController.h"
#include "game/core/InputManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/tools/ToolBounds.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

void SnowConeSyrupController::StartStage() {
  if (hasStarted) return;
  hasStarted = true;
  if (InputManager* input = InputManager::Instance()) input->SetSwipe(false);
  SubscribeInput();
  bounds = BoundsOrUnbounded(boundry.get(), name());
  TakeCursor();
  snowMask_ = engine::LayerMask::GetMask("Ice Cream");
  if (snowMask_ == 0) engine::Log::Warning(name() + ": no \"Ice Cream\" layer to paint");
  StartRoutine(MoveIn());
}

void SnowConeSyrupController::SetSyrup(SnowConeSyrupProperties record) {
  syrupProperties = std::move(record);
  if (auto* label = GetComponentInChildren<engine::Renderer>(true); label && syrupProperties.bottleTexture)
    label->material()->SetMainTexture(syrupProperties.bottleTexture);
  if (liquidParticles)
    for (auto* ps : liquidParticles->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      ps->main.startColor.gradientMin = syrupProperties.syrupMinGradient;
      ps->main.startColor.gradientMax = syrupProperties.syrupMaxGradient;
    }
  if (paintSphere)
    paintSphere->blend = {syrupProperties.syrupMaterial.colour, syrupProperties.syrupMaterial.texture, {1, 1, 1, 1}};
}

void SnowConeSyrupController::OnFlowStarted() {
  if (pourStarted) return;
  pourStarted = true;
  UIController* ui = UIController::Instance();
  if (!ui) return;
  ui->DisableTutorial(true);
  if (ui->DoneButton) ui->DoneButton->SetActive(true);
}

void SnowConeSyrupController::WhilePouring() {
  constexpr float kDabsPerSecond = 60;
  const Vec3 at = cursor ? cursor->transform()->position() : transform()->position();
  const float due = engine::Time::deltaTime() * kDabsPerSecond;
  const long frame = engine::Time::frameCount();
  // Pouring frames that follow one another differ by one; a larger gap means the flow stopped in
  // between, so the new stroke must not be joined to the old one.
  if (lastDabFrame_ != frame - 1) {
    // A new pour starts where the cursor is, with a dab at once as at 60 fps.
    lastDab_ = at;
    // At 120 fps due is 0.5, so the count starts at 0.5 and the first frame makes 1 dab; at 30 fps
    // due is 2, the count starts at 0 and two dabs fall on the same spot.
    dabsDue_ = std::max(0.0f, 1 - due);
  }
  lastDabFrame_ = frame;
  dabsDue_ += due;
  const int dabs = static_cast<int>(dabsDue_);
  dabsDue_ -= static_cast<float>(dabs);
  for (int i = 1; i <= dabs; ++i) PaintAt(i == dabs ? at : engine::Lerp(lastDab_, at, float(i) / float(dabs)));
  // A frame too short for a dab leaves lastDab_ where it was, so the next dabs still span the
  // whole way since the last one.
  if (dabs > 0) lastDab_ = at;
}

bool SnowConeSyrupController::PaintSnowCone() {
  return PaintAt(cursor ? cursor->transform()->position() : transform()->position());
}

bool SnowConeSyrupController::PaintAt(const Vec3& at) {
  if (!paintSphere || snowMask_ == 0) return false;
  // The ray starts at world height kRayHeight, whatever the height of the cursor.
  rayPos = {at.x, kRayHeight, at.z};
  if (!engine::Physics::Raycast(rayPos, engine::Vectors::Down, hit, engine::Physics::Infinity, snowMask_)) return false;
  return paintSphere->Paint(hit.point, engine::LookRotation(-hit.normal), false, 0, 1, 0);
}

engine::Routine SnowConeSyrupController::Finish() {
  SetCursor(false);
  bottleState = BottleState::FINISHED;
  UnsubscribeInput();
  pouringSound.Release();
  UIController* ui = UIController::Instance();
  if (ui) {
    ui->DisableTutorial(false);
    ui->DisableSnowConeSyrupMenu();
    if (ui->DoneButton) ui->DoneButton->SetActive(false);
  }
  engine::DOMoveX(transform(), transform()->position().x + kExitDistance, kExitTime);
  if (EffectController* effects = EffectController::Instance()) effects->SetPositionAndPlay("Stage", Vec3(0));
  if ((ui = UIController::Instance())) {
    ui->ShowGreetText();
    ui->CompleteStage();
  }
  if (SnowConeLevelManager* level = SnowConeLevelManager::Instance()) level->CompletePouringStage();
  co_return;
}

}  // namespace game
