// Small steps the regular level's stage files share: the stage bar, effects, cameras, gravity,
// showing and hiding, and the physics layers the stages switch.
#pragma once
#include "engine/core/Core.h"
#include "game/core/EffectController.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/levels/kinds/KindStages.h"
#include "game/tools/MeshMorphing.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game::ingredient_level {

inline constexpr int kIngredientLayer = 8, kSoftPieceLayer = 9, kSmashedBitLayer = 12;

inline UIController* UI() { return UIController::Instance(); }
inline ProgressBar* Bar() { return stage_bar::Get(); }
inline void SetBar(float fill) { stage_bar::Set(fill); }
inline void ResetBar() { stage_bar::Reset(); }

inline void PlayEffect(const char* name) {
  if (EffectController* fx = EffectController::Instance()) fx->SetPositionAndPlay(name, engine::Vec3(0));
}

using KindStages::Camera;

inline void ResetGravity() {
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
}

inline void MultiplyGravity(float factor) {
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->MultiplyGravity(factor);
}

// The greeting and the stage dot of a stage end.
inline void GreetAndDot() {
  if (UIController* ui = UI()) {
    ui->ShowGreetText();
    ui->CompleteStage();
  }
}

inline void Hide(const engine::Ref<engine::GameObject>& go) {
  if (go) go->SetActive(false);
}

inline void Show(const engine::Ref<engine::GameObject>& go) {
  if (go) go->SetActive(true);
}

// Swipe mode off and a fresh touch.
inline void QuietInput() {
  if (InputManager* input = InputManager::Instance()) {
    input->IsSwiping = false;
    input->Reset();
  }
}

inline MeshMorphing* FirstMorpher(const engine::GameObject* go) {
  return go ? go->GetComponentInChildren<MeshMorphing>(true) : nullptr;
}

}  // namespace game::ingredient_level
