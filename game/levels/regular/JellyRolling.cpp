/*
 * Rolls the strips up in pairs as the player swipes and sends each finished pair to the first cup.
 * OnCreated collects rolls and cups and readies the spatula rig; PairRoutine brings the spatulas
 * to a pair and sets canRoll. From then on each physics step drives animators, spatulas, sound and
 * stage bar from the swipe, until ServeRoll launches the pair and starts either the next one or
 * Completion. canRoll is what keeps Roll and ServeRoll idle between pairs.
 */
#include "game/levels/regular/JellyRolling.h"

#include <string>

#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/CameraManager.h"
#include "game/core/EffectController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPInterstitials.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/tools/SpatulaManager.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game {

void JellyRolling::OnCreated() {
  engine::Animator* own = GetComponent<engine::Animator>();
  // The component's own animator is not a strip. The others keep the order of the search, and
  // neighbours in that order make a pair.
  for (engine::Animator* a : GetComponentsInChildren<engine::Animator>(true))
    if (a != own) rolls.emplace_back(a);
  if (rolls.size() % 2 != 0)
    engine::Log::Error("JellyRolling: " + std::to_string(rolls.size()) +
                       " rolls do not make pairs; the last one is left out");
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (level && level->PaperCups)
    for (PaperCup* cup : level->PaperCups->GetComponentsInChildren<PaperCup>(true)) cups.emplace_back(cup);
  if (SpatulaManager* rig = SpatulaManager::Instance()) {
    rig->state = SpatulaState::SPATULA_ROLL;
    rig->ActivateSpatulas();
  }
  stage_bar::Reset();
  progressFraction = 1.0f / 3;
  if (UsableRolls() < 2) {
    // Nothing to roll: the level goes on rather than wait for a roll that never ends.
    engine::Log::Error("JellyRolling: no pair of rolls; the roll cut ends at once");
    StartRoutine(Completion());
    return;
  }
  StartRoutine(PairRoutine());
  if (InputManager* input = InputManager::Instance()) input->IsSwiping = true;
}

engine::Transform* JellyRolling::Point(const engine::Ref<engine::Transform>& points, int index) const {
  engine::Transform* p = points ? points->GetChild(index) : nullptr;
  if (!p) engine::Log::Error("JellyRolling: no spatula point " + std::to_string(index));
  return p;
}

engine::Routine JellyRolling::PairRoutine() {
  if (SpatulaManager* rig = SpatulaManager::Instance())
    co_await rig->MoveSpatulasToPositions(Point(spatulaStartPositions, rollIndex),
                                          Point(spatulaStartPositions, rollIndex + 1));
  if (InputManager* input = InputManager::Instance()) input->Reset();
  // Set only after the spatulas have arrived and the input has been cleared, so a swipe made on
  // the way does not roll the new pair.
  canRoll = true;
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(4);
}

void JellyRolling::OnPhysicsStep() {
  if (canRoll) Roll();
}

void JellyRolling::Roll() {
  engine::Animator* first = rolls[static_cast<size_t>(rollIndex)].get();
  engine::Animator* second = rolls[static_cast<size_t>(rollIndex + 1)].get();
  for (engine::Animator* a : {first, second})
    if (a) a->Play("Roll", 0);
  // The first strip alone measures the pair; both get the same speed below.
  progress = first ? first->GetCurrentAnimatorStateInfo(0).normalizedTime : 0;
  InputManager* input = InputManager::Instance();
  const float v = input ? input->swipeDelta.y : 0;
  // Without a forward swipe the step ends here, so spatulas and bar hold their place and the sound
  // is paused rather than released, ready for the next swipe.
  if (v <= 0) {
    for (engine::Animator* a : {first, second})
      if (a) a->SetFloat("Speed", 0);
    rollingSound.Pause();
    return;
  }
  // A swipe of 20 in a step of 0.02 seconds gives a speed of 0.4 times inputDamping.
  for (engine::Animator* a : {first, second})
    if (a) a->SetFloat("Speed", v * engine::Time::deltaTime() * inputDamping);
  // The spatulas run a tenth ahead of the strip: at progress 0.5 they are 55 percent along, and
  // from about 0.91 the clamp holds them at the end.
  const float c = engine::Mathf::Clamp01(progress * 1.1f);
  SpatulaManager* rig = SpatulaManager::Instance();
  for (int k = 0; k < 2; ++k) {
    // Read directly rather than through Point, which would log a missing point again on every
    // step.
    engine::Transform* from = spatulaStartPositions ? spatulaStartPositions->GetChild(rollIndex + k) : nullptr;
    engine::Transform* to = spatulaEndPositions ? spatulaEndPositions->GetChild(rollIndex + k) : nullptr;
    if (rig && from && to) rig->SetSpatulaPos(k, engine::Lerp(from->position(), to->position(), c));
  }
  // Each pair is worth a third of the bar: with cupIndex 1 and progress 0.5 it stands at 1.5 / 3,
  // which is one half.
  stage_bar::Set(progressFraction * (progress + static_cast<float>(cupIndex)));
  if (progress >= 0.1f) {
    rollingSound.On(SoundType::Rolling, rig ? rig->transform()->parent() : transform()->parent());
    HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  }
}

void JellyRolling::ServeRoll() {
  // The end event of a pair counts once, and only while that pair is being rolled.
  if (!canRoll) return;
  // All rolls go to the first cup, so cupOffset walks along its drop points: at offset 2 a pair
  // takes points 2 and 3, and the next pair 4 and 5.
  PaperCup* cup = cups.empty() ? nullptr : cups[0].get();
  for (int k = 0; k < 2; ++k) {
    engine::Animator* roll = rolls[static_cast<size_t>(rollIndex + k)].get();
    if (!roll) continue;
    engine::Transform* drop = nullptr;
    if (cup && cupOffset + k < static_cast<int>(cup->rollDropPoints.size()))
      drop = cup->rollDropPoints[static_cast<size_t>(cupOffset + k)].get();
    if (!drop) {
      engine::Log::Error("JellyRolling: no cup drop point " + std::to_string(cupOffset + k) + " for a roll");
      // The roll stays where it is, but the pair still counts as served, so the stage can go on.
      continue;
    }
    roll->transform()->SetParent(cup->transform());
    // Rolled up for good: an animator enabled again starts over from the flat strip, and the cup
    // is shown and hidden on its way to the customer.
    roll->SetEnabled(false);
    StartRoutine(RollFlight(roll->transform(), drop));
  }
  cupOffset += 2;
  // Closed before the next pair is chosen, so no physics step rolls it while the spatulas are
  // still moving there.
  canRoll = false;
  rollingSound.Release();
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(false);
  // With six usable rolls, pairs start at 0, 2 and 4; at 4 the test fails and the stage ends.
  if (rollIndex < UsableRolls() - 2) {
    rollIndex += 2;
    ++cupIndex;
    StartRoutine(PairRoutine());
    return;
  }
  // The thirds fill the bar only with three pairs; two would leave it at 2/3, so it is set full
  // outright.
  stage_bar::Set(1);
  if (EffectController* fx = EffectController::Instance())
    for (const char* effect : {"Acid", "Poison", "Fire"}) fx->DisableEffect(effect);
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->DespawnPoopEffects();
  StartRoutine(Completion());
}

engine::Routine JellyRolling::RollFlight(engine::Ref<engine::Transform> roll, engine::Ref<engine::Transform> target) {
  const engine::Vec3 from = roll->position();
  const engine::Quat turn = roll->rotation();
  for (float t = 0; t < 1;) {
    co_await engine::NextFrame{};
    // A flight time of zero or less lands the roll after a single frame.
    t += rollToCupTime > 0 ? engine::Time::deltaTime() / rollToCupTime : 1;
    // Both are checked after every wait, as either may be destroyed during the flight.
    if (!roll || !target) co_return;
    // The target is read anew each frame, so the roll still meets its point if the cup moves.
    engine::Vec3 p = engine::Lerp(from, target->position(), t);
    p.y += rollToCupCurve.Evaluate(engine::Mathf::Clamp01(t));
    roll->SetPositionAndRotation(p, engine::Slerp(turn, target->rotation(), t));
  }
  PaperCup* cup = cups.empty() ? nullptr : cups[0].get();
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (cup && level) {
    if (level->ShouldActivateStinkEffects()) cup->ActivateStinkEffects();
    if (level->ShouldActivateFireEffects()) cup->ActivateFireEffects();
  }
  HapticFeedbackController::TriggerHaptics(HapticKind::MediumImpact);
}

engine::Routine JellyRolling::Completion() {
  if (InputManager* input = InputManager::Instance()) {
    input->IsSwiping = false;
    input->Reset();
  }
  stage_bar::Reset();
  if (UIController* ui = UIController::Instance()) ui->DisableTutorial(false);
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(5);
  co_await engine::WaitSeconds{0.5f};
  for (auto& cup : cups)
    if (cup && cup->rollCollider) cup->rollCollider->SetActive(true);
  // Started on the rig, so the move belongs to the rig and not to this component; nothing here
  // waits for it.
  if (SpatulaManager* rig = SpatulaManager::Instance()) rig->StartRoutine(rig->MoveOutOfScreen());
  if (IngredientLevelManager* level = IngredientLevelManager::Instance()) level->CompleteStep("regular_roll");
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_rolling_regular", this, [] {
    // Restored before the level is looked up, so the early return below cannot leave the time
    // scale at 0.
    engine::Time::SetTimeScale(1);
    IngredientLevelManager* level = IngredientLevelManager::Instance();
    if (!level) return;
    // With no topping unlocked there is no topping stage: the level completes at once and gravity
    // is left alone.
    if (PlayerData::TOPPINGSUNLOCKED.Get() == 0) {
      level->StartRoutine(level->CompleteLevel());
      return;
    }
    if (PhysicsManager* physics = PhysicsManager::Instance()) {
      // The reset comes first so that the factor does not multiply on top of an earlier one.
      physics->ResetGravity();
      physics->MultiplyGravity(10);
    }
    level->SetToppingStage();
  });
}

void JellyRolling::SetMaterial(const std::vector<LiquidMaterial>& materials,
                               std::shared_ptr<engine::Texture2D> texture) {
  for (engine::SkinnedMeshRenderer* r : GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    std::vector<std::shared_ptr<engine::Material>> own = r->materials();
    // Slots are matched by index up to the shorter list. With a texture given, only the first two
    // change: slot 0 takes its material's own texture, slot 1 the given one, and both take their
    // material's colour. Without one, each matched slot takes texture and colour from its
    // material.
    for (size_t j = 0; j < own.size() && j < materials.size(); ++j) {
      if (texture && j > 1) break;
      own[j]->SetMainTexture(texture && j == 1 ? texture : materials[j].texture);
      own[j]->SetColor(materials[j].colour);
    }
    r->SetMaterials(std::move(own));
  }
}

}  // namespace game
