/*
 * Runs the smashing stage: while a touch is held, the rig follows the drag within the level's
 * bounds and the jellies are updated. OnStart subscribes to the touch and starts MoveIn, which
 * lets input through after a second. StartSmashing and StopSmashing then switch the colliders,
 * animation speed, sounds, progress bar and liquid together, and CompleteSmashing shuts input off
 * and releases the sounds.
 */
#include "game/tools/SpatulaSmashing.h"

#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/LiquidSmash.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/ToolBounds.h"
#include "game/ui/StageBar.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

namespace {

// A manager on the same object comes before the current instance; the result can be null, so
// callers test it.
SpatulaManager* Rig(const engine::Component* c) {
  if (auto* rig = c->GetComponent<SpatulaManager>()) return rig;
  return SpatulaManager::Instance();
}

}  // namespace

void SpatulaSmashing::OnStart() {
  touch_.Subscribe(
      this,
      [this] {
        if (inputEnabled) StartSmashing();
      },
      [this](bool held) {
        if (inputEnabled) isHeld = held;
      },
      [this] {
        if (inputEnabled) StopSmashing();
      });
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  bounds = BoundsOrUnbounded(level ? level->boundry.get() : nullptr, "spatula smashing");
  SpatulaManager* rig = Rig(this);
  SpatulaSpread* lead = rig && !rig->spatulas.empty() ? rig->spatulas[0].get() : nullptr;
  boundsOffset = lead ? lead->transform()->position().x - transform()->position().x : 0;
  anim = GetComponent<engine::Animator>();
  SetSpatulaBoxColliders(false);
  StartRoutine(MoveIn());
}

// The handlers capture this component, so they are dropped when it is disabled, as happens on the
// change to piling.
void SpatulaSmashing::OnDisabled() { touch_.Unsubscribe(); }

engine::Routine SpatulaSmashing::MoveIn() {
  if (anim) anim->SetEnabled(true);
  co_await engine::WaitSeconds{1};
  inputEnabled = true;
  if (UIController* ui = UIController::Instance()) ui->ShowTutorial(0);
  if (LevelManager::LEVELCOUNT.Get() == 0 && anim) anim->SetTrigger("Smash");
}

void SpatulaSmashing::SetSpatulaBoxColliders(bool on) {
  if (SpatulaManager* rig = Rig(this))
    for (const auto& s : rig->spatulas)
      if (s)
        if (auto* box = s->boxCollider()) box->SetEnabled(on);
}

void SpatulaSmashing::SetLiquidSmash(bool on) {
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (!level || !level->liquidOnGround) return;
  if (auto* splash = level->liquidOnGround->GetComponent<LiquidSmash>()) splash->SetEnabled(on);
}

bool SpatulaSmashing::Cracks() const {
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (!level) return false;
  IngredientType t = level->ingredientType;
  return t == IngredientType::Cookie || t == IngredientType::Doritos || t == IngredientType::Chocolate;
}

void SpatulaSmashing::Sounds(bool on) {
  bool cracks = Cracks();
  if (on) {
    smashingSound.On(SoundType::Smashing, transform());
    if (cracks) crackingSound.On(SoundType::ChipsCrack, transform());
  } else {
    smashingSound.Pause();
    if (cracks) crackingSound.Pause();
  }
}

void SpatulaSmashing::StartSmashing() {
  smashingStarted = true;
  if (InputManager* input = InputManager::Instance()) input->ResetMousePos();
  isSmashing = true;
  SetSpatulaBoxColliders(true);
  // Each press takes the rig's present position as its origin and resets the mouse positions, so a
  // new drag goes on from where the last one ended without a jump.
  startPos = transform()->position();
  if (anim) anim->SetFloat("Speed", 1);
  Sounds(true);
  if (ProgressBar* bar = stage_bar::Get()) bar->SetState(ProgressState::Progress_Start);
  SetLiquidSmash(true);
}

void SpatulaSmashing::StopSmashing() {
  isSmashing = false;
  SetSpatulaBoxColliders(false);
  if (anim) anim->SetFloat("Speed", 0);
  Sounds(false);
  if (ProgressBar* bar = stage_bar::Get()) {
    bar->SetState(ProgressState::Progress_Pause);
    bar->Speed = 0;
  }
  SetLiquidSmash(false);
}

void SpatulaSmashing::OnFrame() {
  if (!isHeld || !inputEnabled) return;
  // Once the tutorial is off, no store read per frame.
  if (!tutorialShown && LevelManager::LEVELCOUNT.Get() != 0) {
    if (UIController* ui = UIController::Instance()) ui->DisableTutorial(true);
    tutorialShown = true;
  }
  // A press that began before input was enabled had its start ignored; this starts the smashing
  // for it.
  if (!isSmashing) StartSmashing();
  InputManager* input = InputManager::Instance();
  if (!input) return;
  // The drag's y drives x and its z drives z, measured from the start of the press and not added
  // up per frame. With a multiplier of 2, a drag from y 3 to y 1 puts the rig 4 further along x,
  // before the limits apply.
  transform()->SetPosition(
      WithinReach({startPos.x + (input->startPos.y - input->endPos.y) * inputMultiplier, startPos.y,
                   startPos.z - inputMultiplier * (input->startPos.z - input->endPos.z)}));
  IngredientLevelManager* level = IngredientLevelManager::Instance();
  if (smashingStarted && level && level->currentLevelState == LevelStates::SMASHING) {
    level->UpdateSmashedJellies();
    level->CheckSmashingFinished();
  }
}

Vec3 SpatulaSmashing::WithinReach(const engine::Bounds& area, float leadOffset, Vec3 p) {
  p.x = engine::Mathf::Clamp(p.x, area.min().x + leadOffset, area.max().x + leadOffset - 1);
  // Keeps 1.25 clear of both z edges: an area from -5 to 5 allows -3.75 to 3.75. The height passes
  // through unchanged.
  p.z = engine::Mathf::Clamp(p.z, area.min().z + 1.25f, area.max().z - 1.25f);
  return p;
}

// Unlike StopSmashing, this leaves the box colliders on and releases the sounds where a pause
// would keep them. With input disabled, later touches and frames do nothing.
void SpatulaSmashing::CompleteSmashing() {
  isSmashing = false;
  inputEnabled = false;
  if (anim) anim->SetFloat("Speed", 0);
  smashingSound.Release();
  crackingSound.Release();
  SetSpatulaBoxColliders(true);
  SetLiquidSmash(false);
}

}  // namespace game
