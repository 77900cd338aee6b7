/*
 * Builds up the syrup in the popsicle mold as drops land, one layer per chosen syrup. A pick
 * stores the syrup and lets go of the current layer; the next landed drop spawns a new one from
 * the mold's prefab and tints it. The fill progress belongs to the whole pour, so a change of
 * syrup does not restart it here. The mold turns that progress into a surface height, which goes
 * to the current layer alone. The mold has to be set before drops land, or no layer can be made.
 */
#include "game/levels/kinds/PopsicleSyrupController.h"

#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/LevelManager.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/tools/LiquidTint.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

engine::Renderer* FirstMesh(engine::GameObject* liquid) {
  return liquid ? liquid->GetComponentInChildren<engine::Renderer>(true) : nullptr;
}
}  // namespace

void PopsicleSyrupController::Init(PopsicleMold* popsicleMold) {
  mold = popsicleMold;
  if (mold && mold->pouringStart) mold->pouringStart->gameObject()->SetActive(true);
}

void PopsicleSyrupController::SetLiquid(PopsicleLiquidProperties properties) {
  // The comparison counts only after a first pick, so that pick goes through even if it equals the
  // default properties.
  if (started && properties.name == liquidProperties.name && properties.liquidType == liquidProperties.liquidType)
    return;
  if (!started) {
    started = true;
    inputEnabled = true;
    if (UIController* ui = UIController::Instance()) ui->ShowTutorial(5);
  }
  liquidProperties = std::move(properties);
  // The next drop to land starts a layer in the new colour.
  currentLiquid.reset();
}

void PopsicleSyrupController::StartFillLiquid(float madeInFrame) {
  // Drops still falling when the pour ends must not raise the fill or count for the customer
  // again.
  if (bottleState == BottleState::FINISHED) return;
  if (!currentLiquid) SpawnLiquid();
  AddLandedDrop(liquidFillTime, madeInFrame);
  SetLiquidFillScale(progress);
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  if (liquidProperties.revengeType != RevengeType::None) CountRevengeDrop();
  CheckProgress();
}

void PopsicleSyrupController::CountRevengeDrop() {
  if (LevelManager* levels = LevelManager::Instance()) {
    if (levels->IsRevengeLevel()) {
      levels->UpdateRevengeCustomerSatisfaction();
      // Only the goal's own syrup plays the goal, as the shakers compare their toppings.
      if (!goalChosen && levels->GetRevengeLevelGoalType() == RevengeGoalType::PopsicleLiquid &&
          liquidProperties.name == levels->GetRevengeLevelGoal()) {
        // Set before the animation starts, so later drops of the same syrup do not replay it.
        goalChosen = true;
        if (UIController* ui = UIController::Instance()) ui->StartRoutine(ui->PlayGoalAnim(true));
      }
    } else {
      levels->UpdateCustomerSatisfaction();
    }
  }
  if (!mold) return;
  if (liquidProperties.revengeType == RevengeType::HotPepper) {
    mold->EnableFireLiquidEffects();
    mold->EnableFireEffects();
  } else if (liquidProperties.revengeType == RevengeType::Poop) {
    mold->EnablePoisonEffects();
    mold->EnableStinkEffects();
  }
}

void PopsicleSyrupController::SpawnLiquid() {
  if (!mold || !mold->liquidFillPrefab) {
    engine::Log::Warning(name() + ": the mold has no syrup layer to fill");
    return;
  }
  engine::GameObject* liquid = engine::PoolManager::Spawn(mold->liquidFillPrefab, mold->transform());
  if (!liquid) return;
  liquid->transform()->SetLocalPosition(engine::Vec3(0));
  liquid->transform()->SetLocalRotation(engine::QuatIdentity);
  currentLiquid = liquid;
  SetLiquidColour(liquid, true);
}

void PopsicleSyrupController::SetLiquidColour(engine::GameObject* liquid, bool setRenderQueue) {
  engine::Renderer* r = FirstMesh(liquid);
  if (!r) return;
  ApplyLiquidMaterial(*r->material(), liquidProperties.popsicleLiquidMaterial);
  // The queue drops by one per layer: the first gets 3998, the second 3997. The later layer is
  // drawn before the earlier ones, although its fill stands higher.
  if (setRenderQueue) r->material()->SetRenderQueue(currentRenderQueue--);
}

void PopsicleSyrupController::SetLiquidFillScale(float t) {
  if (!mold) return;
  const float height = mold->GetFillValue(t);
  // Earlier layers are no longer referenced here, so each keeps the height it had when the syrup
  // changed.
  if (engine::Renderer* r = FirstMesh(currentLiquid.get()))
    for (auto& m : r->materials()) m->SetFloat("_Height", height);
}

void PopsicleSyrupController::CompletePouringStage() {
  if (PopsicleLevelManager* level = PopsicleLevelManager::Instance()) level->CompletePouringStage();
}

}  // namespace game
