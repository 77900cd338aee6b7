/*
 * Runs the waffle level from the first ingredient to the served waffle as a chain of stages. A
 * panel's pick or a finished action starts a routine, the routine moves objects and waits on their
 * tweens, and its end starts the next stage, often behind an interstitial. currentLevelState
 * decides which input, picks and completion calls count, and one-time flags keep a repeated call
 * from running a stage twice. Mixing and pouring are polled in OnFrame; the other stages advance
 * through callbacks. The mix material picked with the ingredient is reused for the dough and the
 * baked waffle.
 */
#include "game/levels/kinds/WaffleLevelManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerManager.h"
#include "game/core/EffectController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManager.h"
#include "game/levels/kinds/KindStages.h"
#include "game/levels/kinds/StationMoves.h"
#include "game/tools/LiquidTint.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;
using States = WaffleLevelStates;
namespace st = stations;

namespace {
constexpr int kToppingLayer = 14;
// Mixing counts as finished from here on; Mix then sets the bar and the colour to their full
// values.
constexpr float kDone = 0.99f;
constexpr float kEffectLife = 3;

UIController* UI() { return UIController::Instance(); }
using KindStages::Bar;

// The first frame at or after `due` (simulated seconds), from the next frame on.
engine::WaitUntil UntilDue(double due) {
  // due is copied into the predicate, which is still polled after this call has returned.
  return {[due] { return engine::Time::time() >= due; }};
}

void ShowObject(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The stage effect moved aside, the praise and the stage dot.
void StageEnd(bool moveEffect) {
  if (EffectController* effects = EffectController::Instance())
    effects->SetPositionAndPlay("Stage", WaffleLevelManager::kStageEffectSpot, moveEffect);
  if (UIController* ui = UI()) {
    ui->ShowGreetText();
    ui->CompleteStage();
  }
}

// A one-shot sound under the parent, back in the pool after the seconds.
void PlayFor(SoundType type, engine::Transform* parent, float seconds) {
  if (SoundManager* sounds = SoundManager::Instance())
    if (engine::GameObject* go = sounds->PlaySound(type, parent)) engine::PoolManager::Despawn(go, seconds);
}
}  // namespace

// Gives the named axes a random whole angle and leaves the others as passed in: for Axis::XZ and
// (10, 20, 30), x and z are drawn anew and y stays 20.
Vec3 WaffleLevelManager::IngredientRotation(Vec3 euler, Axis axis) {
  auto angle = [] { return static_cast<float>(engine::Random::Range(0, 359)); };
  const bool x = axis == Axis::X || axis == Axis::All || axis == Axis::XY || axis == Axis::XZ;
  const bool y = axis == Axis::Y || axis == Axis::All || axis == Axis::XY || axis == Axis::YZ;
  const bool z = axis == Axis::Z || axis == Axis::All || axis == Axis::XZ || axis == Axis::YZ;
  if (x) euler.x = angle();
  if (y) euler.y = angle();
  if (z) euler.z = angle();
  return euler;
}

void WaffleLevelManager::OnCreated() { AssignInstance(this); }

void WaffleLevelManager::OnStart() {
  if (!touch_.Subscribe(
          this, [this] { OnTap(); }, [this](bool held) { OnHold(held); }, [this] { OnStop(); }))
    engine::Log::Warning(name() + ": no InputManager to mix with");
  if (InputManager* input = InputManager::Instance()) input->isRotated = false;
  StartRoutine(LevelStart());
}

void WaffleLevelManager::Init() {
  // A LevelStart still in its opening wait would otherwise open the ingredient panel a second
  // time.
  StopAllRoutines();
  StartRoutine(LevelStart());
}

engine::Routine WaffleLevelManager::LevelStart() {
  // Five is the number of stages here that end in StageEnd: ingredients, mixing, pressing,
  // spreading and cream. A stage added or dropped must change this number too.
  if (UIController* ui = UI()) ui->SetStageProgress(5);
  KindStages::OpenLevel();
  co_await engine::WaitSeconds{1};
  if (UIController* ui = UI()) ui->SetWaffleIngredientPanel();
  StartStep("waffle_ingredient");
}

void WaffleLevelManager::StartStep(const std::string& stepName) { KindStages::StartStep(step, stepName); }

void WaffleLevelManager::CompleteStep(const std::string& stepName) { KindStages::CompleteStep(step, stepName); }

void WaffleLevelManager::PlayStageCompleteSound() {
  // Restarted each time, unlike the cone's.
  KindStages::PlayStageSound(stageCompleteSound, transform()->parent(), true);
}

void WaffleLevelManager::OnTap() {
  if (currentLevelState != States::MIXING || !canMix) return;
  Turn(true);
  // The drag is measured from this place, so it is taken anew at each tap; without it the whisk
  // would jump back to where an earlier drag began.
  if (mixer) mixerStartPos = mixer->transform()->position();
}

void WaffleLevelManager::OnHold(bool held) { isHeld = held; }

void WaffleLevelManager::OnStop() {
  if (currentLevelState != States::MIXING || !canMix) return;
  // Cleared at once rather than when the whisk has tilted up, so progress stops as the finger
  // lifts.
  isMixing = false;
  ShowObject(mixingEffect, false);
  Turn(false);
}

void WaffleLevelManager::OnFrame() {
  switch (currentLevelState) {
    case States::MIXING:
      if (canMix && isHeld) MoveWhisk();
      // Moving needs a held finger, but mixing also needs the whisk fully down: Turn sets isMixing
      // when its tilt completes.
      if (canMix && isMixing) Mix();
      break;
    case States::WAFFLEMAKING: Pour(); break;
    default: break;
  }
}

// ---- Ingredients.

void WaffleLevelManager::SelectIngredient(WaffleIngredientProperties record) {
  // Noted before the checks, so a refused pick is recorded too.
  received.emplace_back("SelectIngredient", record.name);
  if (ingredientPicked_ || currentLevelState != States::NONE) return;
  ingredientPicked_ = true;
  // Read before mixing recolours the dough: this is the fixed start of the blend in
  // SetDoughColour, and the first skin's colour stands for the others.
  if (!dough.empty() && dough.front()) doughStartColour = dough.front()->material()->color();
  mixMaterial = record.mixMaterial;
  StartRoutine(SpawnIngredients(std::move(record)));
}

engine::Routine WaffleLevelManager::SpawnIngredients(WaffleIngredientProperties record) {
  const int amount = record.amount;
  // The size is also the number of landings that DropIngredient must count before the stage can
  // end; the slots stay null until the broken versions are spawned.
  ingredients.assign(static_cast<size_t>(amount > 0 ? amount : 0), nullptr);
  if (amount <= 0) {
    engine::Log::Error(name() + ": ingredient '" + record.name + "' has an amount of " + std::to_string(amount) +
                       "; nothing is dropped in");
    // With no drops there is no last landing to end the stage, so it is ended here.
    IngredientsDone();
    co_return;
  }
  // Each piece is due a delay after the last was due, not after the frame that spawned it: a slow
  // frame rate would otherwise drop each piece up to a frame late.
  double due = engine::Time::time();
  for (int i = 0; i < amount; ++i) {
    if (i > 0) co_await UntilDue(due += ingredientSpawnDelay);
    Vec3 at = transform()->position();
    if (ingredientSpawnPoint) {
      engine::Bounds box = ingredientSpawnPoint->bounds();
      Vec3 lo = box.min(), hi = box.max();
      at = {engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y), engine::Random::Range(lo.z, hi.z)};
    }
    // Started without waiting for it, so falls overlap when the spawn delay is shorter than the
    // fall.
    StartRoutine(DropIngredient(record, at));
  }
}

// Drops one whole ingredient to the dough surface, then swaps it for its broken version in the
// same pose. The record is taken by value because the routine still reads it after its waits.
engine::Routine WaffleLevelManager::DropIngredient(WaffleIngredientProperties record, Vec3 at) {
  const engine::Prefab* whole = engine::Prefabs::Load(record.ingredient);
  engine::GameObject* go = whole ? engine::PoolManager::Spawn(whole, transform()->parent()) : nullptr;
  engine::Ref<engine::GameObject> ingredient = go;
  if (go) {
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(IngredientRotation(go->transform()->localEulerAngles(), record.rotateAxis));
  } else {
    engine::Log::Error(name() + ": ingredient '" + record.name + "' has no template at '" + record.ingredient + "'");
  }
  const float surface = ingredientDropPoint ? ingredientDropPoint->position().y : at.y;
  // Runs beside the fall and fires after a quarter of its time, because the OutBack ease covers
  // most of the way early, passes the surface and comes back to it.
  StartRoutine(LandingEffect({at.x, surface, at.z}));
  if (ingredient) {
    engine::TweenRef fall =
        engine::DOMoveY(ingredient->transform(), surface, ingredientFallTime).SetEase(engine::Ease::OutBack);
    co_await st::Finished(fall);
  } else {
    // Without a template the same time passes, so the landing is still counted in step with the
    // others.
    co_await engine::WaitSeconds{ingredientFallTime};
  }
  // The pose is read before the whole ingredient goes back to the pool.
  const Vec3 landed = ingredient ? ingredient->transform()->position() : Vec3(at.x, surface, at.z);
  const engine::Quat turned = ingredient ? ingredient->transform()->rotation() : engine::QuatIdentity;
  const engine::Prefab* broken = engine::Prefabs::Load(record.ingredientPieces);
  engine::GameObject* pieces =
      broken ? engine::PoolManager::Spawn(broken, landed, turned, transform()->parent()) : nullptr;
  // Slots are filled in the order of landing, not of spawning; ingredientIndex is both the next
  // free slot and the count of landings.
  const size_t slot = static_cast<size_t>(ingredientIndex);
  if (slot < ingredients.size()) ingredients[slot] = pieces ? pieces->GetComponent<WaffleIngredient>() : nullptr;
  if (ingredient) engine::PoolManager::Despawn(ingredient.get());
  // Counted even if a template failed to load, or the stage would wait for ever for the missing
  // piece.
  ++ingredientIndex;
  if (ingredientIndex == static_cast<int>(ingredients.size())) IngredientsDone();
}

engine::Routine WaffleLevelManager::LandingEffect(Vec3 at) {
  co_await engine::WaitSeconds{ingredientFallTime * 0.25f};
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  PlayFor(SoundType::DropIntoDough, transform()->parent(), kEffectLife);
  if (!ingredientEffect) co_return;
  if (engine::GameObject* splash =
          engine::PoolManager::Spawn(ingredientEffect, at, engine::QuatIdentity, bowl ? bowl->transform() : nullptr)) {
    splash->SetActive(true);
    engine::PoolManager::Despawn(splash, kEffectLife);
  }
}

void WaffleLevelManager::IngredientsDone() {
  CompleteStep("waffle_ingredient");
  KindStages::Interstitial("post_ingredient_waffle", this, true, [this] {
    // Under the bowl the ingredients travel with it when it moves to pour.
    for (auto& ingredient : ingredients)
      if (ingredient && bowl) ingredient->transform()->SetParent(bowl->transform(), true);
    StageEnd(true);
    PlayStageCompleteSound();
    StartMixing();
  });
}

// ---- Mixing.

void WaffleLevelManager::StartMixing() {
  StartStep("waffle_mix");
  currentLevelState = States::MIXING;
  if (InputManager* input = InputManager::Instance()) input->SetSwipe(false);
  engine::Collider* bounds = stirAnim ? stirAnim->GetComponentInChildren<engine::Collider>(true) : nullptr;
  if (bounds)
    mixingBounds = bounds->bounds();
  else
    engine::Log::Warning(name() + ": no mixing bounds under the stirring animation");
  // The whisk's pivot need not lie at the centre of the bounds. With the pivot at z 3 and the
  // centre at z 1 the offset is 2, and MoveWhisk shifts its z limits by that much.
  if (mixer) mixerOffset = mixer->transform()->position().z - mixingBounds.center.z;
  StartRoutine(WhiskIn());
}

engine::Routine WaffleLevelManager::WhiskIn() {
  engine::TweenRef move = st::EnterFromSide(mixer ? mixer->transform() : nullptr);
  co_await st::Finished(move);
  // Set after the entrance, so that a touch cannot move the whisk while the tween still drives it.
  // The mouse position and the drag's start are then taken afresh for a finger that is already
  // down.
  canMix = true;
  if (UIController* ui = UI()) ui->ShowTutorial(0);
  ShowObject(bowlColliders, true);
  if (InputManager* input = InputManager::Instance()) input->ResetMousePos();
  if (mixer) mixerStartPos = mixer->transform()->position();
}

void WaffleLevelManager::Turn(bool on) {
  if (!mixer) return;
  // The completion of a tilt switches mixing on or off, so only the newest may live. After a quick
  // tap and release the downward tilt is killed here and its completion cannot start the mixing
  // late.
  mixerTween.Kill();
  mixerTween = engine::DOLocalRotate(mixer->transform(), on ? kWhiskDown : kWhiskUp, kTiltTime).OnComplete([this, on] {
    isMixing = on;
    if (stirAnim) stirAnim->SetFloat("Speed", on ? 1.0f : 0.0f);
    if (on) {
      ShowObject(mixingEffect, true);
      mixingSound.On(SoundType::DoughMix, mixer->transform());
    } else {
      mixingSound.Stop();
    }
  });
}

// Places the whisk from the whole drag since the tap rather than adding up steps, so being stopped
// at an edge leaves no error behind. The offset is start minus end: a drag from x 100 to x 60 with
// a multiplier of 0.01 moves the whisk by +0.4.
void WaffleLevelManager::MoveWhisk() {
  InputManager* input = InputManager::Instance();
  if (!input || !mixer) return;
  if (!mixingTutorialShown) {
    mixingTutorialShown = true;
    if (UIController* ui = UI()) ui->DisableTutorial(true);
  }
  const Vec3 offset((input->startPos.x - input->endPos.x) * mixerInputMultiplier, 0,
                    (input->startPos.y - input->endPos.y) * mixerInputMultiplier);
  const Vec3 mn = mixingBounds.min(), mx = mixingBounds.max();
  const float x = engine::Mathf::Clamp(mixerStartPos.x + offset.x, mn.x + mixerBoundsOffset, mx.x - mixerBoundsOffset);
  // With bounds from z -1 to 1, mixerOffset 2 and mixerBoundsOffset 0.5, z stays between 1.5 and
  // 2.9; the far side has its own fixed margin of 0.1.
  const float z = engine::Mathf::Clamp(mixerStartPos.z + offset.z, mn.z + mixerOffset + mixerBoundsOffset,
                                       mx.z + mixerOffset - 0.1f);
  mixerDir = offset;
  mixerPos = {x, mixerStartPos.y, z};
  mixer->transform()->SetPosition(mixerPos);
}

void WaffleLevelManager::Mix() {
  // With a mixing time of 4 s, a frame of 0.02 s adds 0.005. A time of zero or less divides the
  // frame by itself and fills the bar in one frame.
  mixingProgress += engine::Time::deltaTime() / (mixingTime > 0 ? mixingTime : engine::Time::deltaTime());
  if (ProgressBar* bar = Bar()) bar->UpdateProgress(std::min(mixingProgress, 1.0f));
  SetDoughColour(mixingProgress);
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  // Called on each mixing frame with the whole mixing time; the ingredient itself spaces out its
  // batches.
  for (auto& ingredient : ingredients)
    if (ingredient) ingredient->BreakIntoPieces(mixingTime);
  if (mixingProgress < kDone) return;
  if (ProgressBar* bar = Bar()) bar->UpdateProgress(1);
  SetDoughColour(1);
  CompleteMixing();
}

void WaffleLevelManager::SetDoughColour(float t) {
  // Blended from the stored start colour, not from the present one, so the colour follows t evenly
  // instead of compounding from frame to frame.
  const engine::Color colour = engine::Lerp(doughStartColour, mixMaterial.colour, t);
  for (auto& skin : dough) {
    if (!skin) continue;
    auto m = skin->material();
    m->SetColor(colour);
    if (mixMaterial.texture) m->SetMainTexture(mixMaterial.texture);
  }
  if (mixingEffect)
    if (engine::Transform* child = mixingEffect->transform()->GetChild(0))
      if (auto* ps = child->GetComponent<engine::ParticleSystem>())
        ps->main.startColor = engine::MinMaxGradient(colour);
}

void WaffleLevelManager::CompleteMixing() {
  // canMix is cleared below, so a second call ends here and the stage is completed once.
  if (!canMix) return;
  CompleteStep("waffle_mix");
  canMix = isMixing = false;
  // A re-tap's tilt still under way would turn the whisk on again after the end.
  mixerTween.Kill();
  ShowObject(mixingEffect, false);
  ShowObject(bowlColliders, false);
  mixingSound.Release();
  if (stirAnim) stirAnim->SetFloat("Speed", 0);
  StageEnd(true);
  PlayStageCompleteSound();
  StartRoutine(WhiskOut());
}

engine::Routine WaffleLevelManager::WhiskOut() {
  if (mixer) {
    engine::TweenRef tilt = engine::DOLocalRotate(mixer->transform(), kWhiskUp, 0.25f);
    co_await st::Finished(tilt);
    // A short pause with the whisk raised before it slides away.
    co_await engine::WaitSeconds{0.25f};
    engine::TweenRef away = st::LeaveSide(mixer->transform());
    co_await st::Finished(away);
    ShowObject(mixer, false);
  }
  KindStages::Interstitial("post_mixing_waffle", this, true, [this] { StartWaffleMaking(); });
}

// ---- Pouring and pressing.

void WaffleLevelManager::StartWaffleMaking() {
  // From here OnFrame polls Pour instead of the mixing, but Pour does nothing until MoldIn sets
  // canPour.
  currentLevelState = States::WAFFLEMAKING;
  for (auto& ingredient : ingredients)
    if (ingredient) ingredient->SubmergePieces(ingredientSubmergePoint.get());
  if (stirAnim) stirAnim->gameObject()->SetActive(false);
  if (pourAnim) pourAnim->gameObject()->SetActive(true);
  if (UIController* ui = UI()) ui->SetWaffleMoldPanel();
}

void WaffleLevelManager::SelectMold(WaffleMoldProperties record) {
  received.emplace_back("SelectMold", record.name);
  // One mold per level. After a failed load waffleMold is still null, so another pick is accepted.
  if (currentLevelState != States::WAFFLEMAKING || waffleMold) return;
  StartStep("waffle_pour");
  moldProperties = std::move(record);
  engine::Transform* parent = transform()->parent();
  const engine::Prefab* moldPrefab = engine::Prefabs::Load(moldProperties.waffleMold);
  engine::GameObject* mold = moldPrefab ? engine::PoolManager::Spawn(moldPrefab, parent) : nullptr;
  waffleMold = mold ? mold->GetComponent<WaffleMold>() : nullptr;
  if (!waffleMold) {
    engine::Log::Error(name() + ": mold '" + moldProperties.name + "' has no iron at '" + moldProperties.waffleMold +
                       "'");
    return;
  }
  if (const engine::Prefab* wafflePrefab = engine::Prefabs::Load(moldProperties.waffle)) {
    engine::Transform* at = waffleMold->waffleSpawnPosition ? waffleMold->waffleSpawnPosition.get() : mold->transform();
    // Placed before MoldIn puts the mold aside and not parented to it, so the waffle already
    // waits, hidden, where the mold will come to rest. Pressing shows it.
    if (engine::GameObject* w = engine::PoolManager::Spawn(wafflePrefab, at->position(), at->rotation(), parent))
      waffle = w->GetComponent<Waffle>();
  }
  if (waffle) {
    waffle->gameObject()->SetActive(false);
    waffle->SetWaffleMaterial(mixMaterial);
  } else {
    engine::Log::Error(name() + ": mold '" + moldProperties.name + "' has no waffle at '" + moldProperties.waffle +
                       "'");
  }
  waffleMold->SetDoughMaterial(mixMaterial);
  StartRoutine(MoldIn());
}

engine::Routine WaffleLevelManager::MoldIn() {
  engine::TweenRef mold = st::EnterFromSide(waffleMold->transform(), 0.25f);
  if (bowl && pouringPosition) {
    // The bowl has the same delay and duration as the mold, so waiting for the mold's tween covers
    // both.
    engine::DOMove(bowl->transform(), pouringPosition->position(), st::kMoveTime).SetDelay(0.25f);
    engine::DORotate(bowl->transform(), pouringPosition->eulerAngles(), st::kMoveTime).SetDelay(0.25f);
  }
  co_await st::Finished(mold);
  if (InputManager* input = InputManager::Instance()) {
    input->SetSwipe(true);
    input->Reset();
  }
  if (UIController* ui = UI()) ui->ShowTutorial(2);
  // Set last, so a swipe counts only once the bowl and the mold are in place.
  canPour = true;
}

void WaffleLevelManager::Pour() {
  InputManager* input = InputManager::Instance();
  if (canPour && input && input->swipeDown) {
    canPour = false;
    isPouring = true;
    if (UIController* ui = UI()) ui->DisableTutorial(false);
    // Enabling the animator starts the pour clip, whose events reach this class through
    // WaffleAnim: the sound, the dough in the mold and the end.
    if (pourAnim) pourAnim->SetEnabled(true);
  }
  if (!isPouring) return;
  HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  if (!pourAnim) return;
  engine::AnimatorStateInfo info = pourAnim->GetCurrentAnimatorStateInfo(0);
  // A normalized time of 1 means one full run of the state; the name is checked too, since another
  // state may also have run past 1.
  if (info.normalizedTime >= 1 && info.IsName("Pour")) {
    isPouring = false;
    pouringSound.Release();
  }
}

void WaffleLevelManager::PlayPouringSound() {
  pouringSound.On(SoundType::DoughPour, pourAnim ? pourAnim->transform() : transform());
}

void WaffleLevelManager::CompletePouring() {
  // Once: the end event may come again (the clip's last frame after an early end).
  if (currentLevelState != States::WAFFLEMAKING || !waffleMold || pouringDone_) return;
  pouringDone_ = true;
  // The pour's end event may come before the clip's last frame: the haptics and the sound end here.
  isPouring = false;
  canPour = false;
  pouringSound.Release();
  CompleteStep("waffle_pour");
  // Switched off, the animator no longer drives the pose while the bowl leaves.
  if (pourAnim) pourAnim->SetEnabled(false);
  StartRoutine(BowlOut());
}

engine::Routine WaffleLevelManager::BowlOut() {
  engine::TweenRef away = st::LeaveSide(bowl ? bowl->transform() : nullptr);
  co_await st::Finished(away);
  ShowObject(bowl, false);
  KindStages::Interstitial("post_pouring_waffle", this, true, [this] { StartRoutine(Pressing()); });
}

// Shuts the lid, steams, swaps the dough for the baked waffle and opens the lid again. The mold is
// checked once more after the steam wait, since it may have gone by then.
engine::Routine WaffleLevelManager::Pressing() {
  if (!waffleMold) co_return;
  engine::Transform* lid = waffleMold->moldTop ? waffleMold->moldTop->transform() : nullptr;
  engine::TweenRef close = st::TurnLid(lid, waffleMold->topRotateAngle);
  co_await st::Finished(close);
  engine::Ref<engine::ParticleSystem> steam = waffleMold->steamEffects;
  engine::Ref<engine::GameObject> freeze = st::StartSteam(steam, transform()->parent());
  co_await engine::WaitSeconds{st::kPressTime};
  if (!waffleMold) co_return;
  // The swap is done while the lid is still shut, so it is not seen.
  ShowObject(waffleMold->dough, false);
  if (waffle) waffle->gameObject()->SetActive(true);
  st::EndSteam(steam, freeze, transform()->parent());
  engine::TweenRef open = st::TurnLid(lid, waffleMold->topStartAngle);
  co_await st::Finished(open);
  if (steam) steam->gameObject()->SetActive(false);
  PlayStageCompleteSound();
  StageEnd(true);
  // Ends the swipe mode that MoldIn turned on for the pour.
  if (InputManager* input = InputManager::Instance()) input->SetSwipe(false);
  co_await WaffleOut();
}

engine::Routine WaffleLevelManager::WaffleOut() {
  if (!waffle) {
    engine::Log::Error(name() + ": no waffle came out of the mold; the level cannot go on");
    co_return;
  }
  engine::Transform* w = waffle->transform();
  if (plate) {
    // The plate waits 25 to the -x side and 0.2 below the waffle, opposite to where the mold
    // leaves. For a waffle at x 3 it starts at -22 and later slides to 3.
    plate->transform()->SetPosition(w->position() + Vec3(-st::kAside, -0.2f, 0));
    plate->SetActive(true);
  }
  // Two yoyo loops lift the waffle by 5 and bring it back, 0.5 s each way. The mold slides out
  // during the rise, and the plate slides in during the descent.
  engine::DOMoveY(w, w->position().y + 5, st::kMoveTime).SetLoops(2, engine::LoopType::Yoyo);
  engine::TweenRef away = st::LeaveSide(waffleMold->transform());
  co_await st::Finished(away);
  waffleMold->gameObject()->SetActive(false);
  if (plate) engine::DOMoveX(plate->transform(), w->position().x, st::kMoveTime);
  while (waffle && engine::Tweens::IsTweening(waffle->transform())) co_await engine::NextFrame{};
  StartSpreading();
}

// ---- Spreading.

void WaffleLevelManager::StartSpreading() {
  StartStep("waffle_spread");
  currentLevelState = States::SPREADING;
  if (UIController* ui = UI()) ui->SetWaffleSpreadPanel();
}

engine::Routine WaffleLevelManager::SelectSpread(WaffleSpreadProperties record) {
  received.emplace_back("SelectSpread", record.name);
  // A frame for the panel that called to close first.
  co_await engine::NextFrame{};
  // Checked after the wait, because another pick may have been taken in that frame. The counter
  // below goes up for refused picks too.
  if (currentLevelState == States::SPREADING && !spreadPicked_ && waffle) co_await Spreading(std::move(record));
  ++routinesFinished;
}

engine::Routine WaffleLevelManager::Spreading(WaffleSpreadProperties record) {
  // Set before the first wait, so that a second pick arriving during the spawning is refused.
  spreadPicked_ = true;
  const size_t count = waffle->wafflePieces.size();
  // One entry per piece; the size of spreadingProgress is also what the average in
  // UpdateSpreadingProgress is divided by.
  waffleSpreads.assign(count, nullptr);
  spreadingProgress.assign(count, 0);
  // Awaited, so the knife appears after the blobs have been laid and have had a second to settle.
  co_await SpawnSpreads(record);
  if (knife) {
    knife->gameObject()->SetActive(true);
    knife->StartSpreading();
  } else {
    engine::Log::Error(name() + ": no knife to spread with");
  }
}

engine::Routine WaffleLevelManager::SpawnSpreads(WaffleSpreadProperties record) {
  waffle->SetSpreadMaterial(record.spreadMaterial);
  const engine::Prefab* blob = engine::Prefabs::Load(moldProperties.spread);
  if (!blob)
    engine::Log::Error(name() + ": mold '" + moldProperties.name + "' has no spread at '" + moldProperties.spread +
                       "'");
  double due = engine::Time::time();
  for (size_t i = 0; i < waffleSpreads.size(); ++i) {
    if (i > 0) co_await UntilDue(due += spreadSpawnDelay);
    if (!waffle || !blob) break;
    engine::GameObject* piece = waffle->wafflePieces[i].get();
    engine::GameObject* pose = i < waffle->finishedSpreads.size() ? waffle->finishedSpreads[i].get() : nullptr;
    if (!piece) continue;
    // The blob lies where the finished spread will show, or on the piece itself if it has none,
    // and is parented to the piece so that it moves along.
    engine::Transform* at = pose ? pose->transform() : piece->transform();
    engine::GameObject* go = engine::PoolManager::Spawn(blob, at->position(), at->rotation(), piece->transform());
    auto* spread = go ? go->GetComponent<WaffleSpread>() : nullptr;
    if (!spread) continue;
    spread->SetSpreadMaterial(record.spreadMaterial);
    if (spread->spread) {
      // Gives the blob the number of its piece, the same numbering that UpdateSpreadingProgress
      // uses.
      spread->spread->index = static_cast<int>(i);
      spread->spread->tool = knife ? knife->spreadBoxCast : nullptr;
    }
    waffleSpreads[i] = spread;
  }
  co_await engine::WaitSeconds{1};
}

// Takes the spread fraction of one piece, from 0 to 1, and ends the stage when the average over
// the pieces reaches 1.
void WaffleLevelManager::UpdateSpreadingProgress(float fraction, int index) {
  if (index < 0) {
    engine::Log::Error(name() + ": spreading progress for piece " + std::to_string(index) + " dropped");
    return;
  }
  const size_t i = static_cast<size_t>(index);
  if (i >= spreadingProgress.size()) spreadingProgress.resize(i + 1, 0);
  // A piece once done stays done.
  if (spreadingProgress[i] >= 1) return;
  spreadingProgress[i] = fraction;
  const WaffleSpread* blob = i < waffleSpreads.size() ? waffleSpreads[i].get() : nullptr;
  const float percent = blob && blob->spread ? blob->spread->percentToComplete : 95;
  // With percentToComplete 95, a fraction of 0.96 gives 96 and the piece is rounded up to 1.
  // Without this rounding the average could hardly reach 1, as the last few percent would have to
  // be covered too.
  if (percent <= fraction * 100) {
    spreadingProgress[i] = 1;
    // The worked blob gives way to the ready-made finished spread.
    if (blob) blob->gameObject()->SetActive(false);
    if (waffle && i < waffle->finishedSpreads.size() && waffle->finishedSpreads[i])
      waffle->finishedSpreads[i]->SetActive(true);
  }
  if (currentLevelState != States::SPREADING || !spreadPicked_) return;
  float total = 0;
  for (float p : spreadingProgress) total += p;
  // Four pieces at 1, 1, 0.5 and 0 give 0.625 on the bar.
  total /= static_cast<float>(spreadingProgress.size());
  if (total < 1) {
    if (ProgressBar* bar = Bar()) bar->UpdateProgress(total);
    return;
  }
  if (ProgressBar* bar = Bar()) bar->UpdateProgress(1);
  CompleteSpreading();
}

void WaffleLevelManager::CompleteSpreading() {
  if (spreadingDone_) return;
  spreadingDone_ = true;
  CompleteStep("waffle_spread");
  if (knife) knife->ToggleSpreading(false, true);
  PlayStageCompleteSound();
  StageEnd(true);
  KindStages::Interstitial("post_spreading_waffle", this, true, [this] { StartRoutine(Stacking()); });
}

// ---- Stacking.

engine::Routine WaffleLevelManager::Stacking() {
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(14);
  engine::Physics::IgnoreLayerCollision(kToppingLayer, kToppingLayer);
  // Heavier gravity makes the pieces drop quickly; it stays in force through the toppings until
  // Serving resets it.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->MultiplyGravity(10);
  if (toppingController) toppingController->gameObject()->SetActive(true);
  co_await engine::WaitSeconds{1};
  if (!waffle) co_return;
  waffle->StackWaffles(waffleStackPosition.get());
  // Four pieces get 2 s. The last one ends its flight at 0.75 + 0.5 = 1.25 s, which leaves 0.75 s
  // to fall and settle before the bodies are made kinematic. Longer stack timings in Waffle need a
  // longer wait here.
  co_await engine::WaitSeconds{0.5f * static_cast<float>(waffle->wafflePieces.size())};
  if (!waffle) co_return;
  waffle->DisablePhysics();
  if (ProgressBar* bar = Bar()) bar->Reset();
  StartWhippedCream();
}

// ---- Whipped cream.

void WaffleLevelManager::StartWhippedCream() {
  StartStep("waffle_cream");
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(24);
  currentLevelState = States::WHIPPEDCREAM;
  StartRoutine(CreamIn());
}

engine::Routine WaffleLevelManager::CreamIn() {
  engine::Animator* anim = waffle ? waffle->whippedCreamAnim.get() : nullptr;
  if (anim) {
    engine::Transform* t = anim->transform();
    const float y = t->position().y;
    t->SetPosition(t->position() + Vec3(0, kCreamDrop, 0));
    anim->gameObject()->SetActive(true);
    // The animator is off while the tween lowers the object, so the clip neither starts early nor
    // competes for the position; SelectWhippedCream turns it on.
    anim->SetEnabled(false);
    ShowObject(waffle->cream, false);
    engine::TweenRef down = engine::DOMoveY(t, y, st::kMoveTime);
    co_await st::Finished(down);
  }
  if (UIController* ui = UI()) ui->SetWaffleWhippedCreamPanel();
}

void WaffleLevelManager::SelectWhippedCream(WaffleWhippedCreamProperties record) {
  received.emplace_back("SelectWhippedCream", record.name);
  if (currentLevelState != States::WHIPPEDCREAM || creamPicked_ || !waffle) return;
  creamPicked_ = true;
  if (waffle->cream) {
    // Coloured before it is shown, so the cream does not appear in its old material.
    if (auto* r = waffle->cream->GetComponentInChildren<engine::Renderer>(true))
      ApplyLiquidMaterial(*r->material(), record.creamMaterial);
    waffle->cream->SetActive(true);
  }
  if (waffle->whippedCreamAnim) waffle->whippedCreamAnim->SetEnabled(true);
  whippedCreamSound.On(SoundType::WhippedCream, transform()->parent());
  // Without an animator no end event will come from the clip, so the stage is ended directly.
  if (!waffle->whippedCreamAnim) CompleteWhippedCreamStage();
}

void WaffleLevelManager::CompleteWhippedCreamStage() {
  // A clip's end event may come early or twice; it counts once, and only after a cream was picked.
  if (currentLevelState != States::WHIPPEDCREAM || !creamPicked_ || creamDone_) return;
  creamDone_ = true;
  CompleteStep("waffle_cream");
  whippedCreamSound.Release();
  PlayStageCompleteSound();
  StageEnd(false);
  // Moved under the waffle, the cream stays on it when CreamOut lifts the animated object away,
  // and goes to the customer with it.
  if (waffle && waffle->cream) waffle->cream->transform()->SetParent(waffle->transform(), true);
  StartRoutine(CreamOut());
}

engine::Routine WaffleLevelManager::CreamOut() {
  if (engine::Animator* anim = waffle ? waffle->whippedCreamAnim.get() : nullptr) {
    // Off before the lift, or the clip could go on setting the position that the tween moves.
    anim->SetEnabled(false);
    engine::TweenRef up =
        engine::DOMoveY(anim->transform(), anim->transform()->position().y + kCreamDrop, st::kMoveTime);
    co_await st::Finished(up);
  }
  KindStages::Interstitial("post_whipped_cream_waffle", this, true, [this] {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(14);
    AfterCream();
  });
}

void WaffleLevelManager::AfterCream() {
  // A player who has not unlocked toppings goes straight to the serving.
  if (PlayerData::TOPPINGSUNLOCKED.Get() != 0)
    StartToppings();
  else
    StartRoutine(Serving());
}

// ---- Toppings.

void WaffleLevelManager::StartToppings() {
  StartStep("waffle_topping");
  currentLevelState = States::TOPPING;
  UIController* ui = UI();
  if (!ui) return;
  ui->SetToppingPanel();
  if (ui->progressBar) ui->progressBar->gameObject()->SetActive(false);
  if (ui->DoneButton) ui->DoneButton->SetActive(true);
}

void WaffleLevelManager::SelectTopping(ToppingProperties record) {
  received.emplace_back("SelectTopping", record.name);
  if (currentLevelState == States::TOPPING && toppingController) toppingController->SetTopping(std::move(record));
}

void WaffleLevelManager::FinishButton() {
  // Passes the button on to the controller; the stage itself is closed in CompleteToppingStage.
  if (currentLevelState == States::TOPPING && toppingController) toppingController->Finish();
}

void WaffleLevelManager::CompleteToppingStage() {
  if (currentLevelState != States::TOPPING) return;
  CompleteStep("waffle_topping");
  // Set before the routine starts, so a second call fails the check above.
  currentLevelState = States::SERVING;
  // The whole close: hiding the panel alone would leave its polling running.
  if (UIController* ui = UI()) ui->DisableToppingMenu();
  StartRoutine(Serving());
}

// ---- Serving.

engine::Routine WaffleLevelManager::Serving() {
  // Needed here as well, because AfterCream can come straight from the cream stage.
  currentLevelState = States::SERVING;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(0);
  if (CustomerManager* customers = CustomerManager::Instance()) customers->DisableVIPCrown();
  PlayFor(SoundType::LevelCompletion, transform()->parent(), kEffectLife);
  KindStages::ServedCheer();
  co_await engine::WaitSeconds{0.5f};
  if (CustomerManager* customers = CustomerManager::Instance()) customers->Receive();
  co_await engine::WaitSeconds{1};
  // Looked up again after the waits rather than kept across them.
  CustomerManager* customers = CustomerManager::Instance();
  if (customers && waffle)
    customers->StartRoutine(
        customers->ServePopsicle(waffle->gameObject(), LevelType::Waffle, Vec3(0), ConeMoldType::None));
  else
    engine::Log::Error(name() + ": no customer or no waffle to serve");
  // Undoes the tenfold gravity set in Stacking.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
}

}  // namespace game
