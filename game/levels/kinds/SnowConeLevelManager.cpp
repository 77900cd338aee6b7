/*
 * Runs the snow-cone level through scooping, blending, syrup and serving, with currentState naming
 * the stage. The scoop and syrup controllers do their own stages and report back through
 * CompleteScoopingStage and CompletePouringStage, while blending is driven here frame by frame.
 * Between stages the flow continues in callbacks of tweens and interstitials, so each stage is set
 * up only once the one before has left the screen. The cubes gathered at the end of scooping are
 * the ones that sink and vanish during the blend.
 */
#include "game/levels/kinds/SnowConeLevelManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/catalogues/SnowConeSyrupManager.h"
#include "game/core/CustomerManager.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/levels/kinds/KindStages.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

namespace {
UIController* UI() { return UIController::Instance(); }
void ResetGravity() {
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
}
}  // namespace

void SnowConeLevelManager::OnStart() {
  // Every shot of this level but the syrup's looks along +z: a regular level before must not leave
  // the input's depth on the camera's x. The syrup bottle turns it back on for its own shot.
  if (InputManager* input = InputManager::Instance()) input->isRotated = false;
  StartRoutine(Begin());
}

engine::Routine SnowConeLevelManager::Begin() {
  if (UIController* ui = UI()) {
    ui->SetStageProgress(2);
    if (ui->progressBar) ui->progressBar->Reset();
  }
  // The scoop stage multiplies gravity when it starts, so it has to begin from the normal value.
  ResetGravity();
  // Blending needs only the hold state, so the tap and stop callbacks are empty.
  if (!touch_.Subscribe(
          this, [] {}, [this](bool held) { isHeld = held; }, [] {}))
    engine::Log::Warning(name() + ": no InputManager to blend with");
  co_await engine::WaitSeconds{1};
  currentState = SnowConeLevelStates::SCOOP;
  if (scoopController) scoopController->StartStage();
  cubes.clear();
}

void SnowConeLevelManager::FinishButton() {
  if (currentState != SnowConeLevelStates::SYRUP || !syrupController) return;
  // Done is shown only after a pour; a call before one would serve bare snow.
  if (!syrupController->pourStarted || syrupController->bottleState == BottleState::FINISHED) return;
  syrupController->CompletePouring();
}

void SnowConeLevelManager::SetSyrup(SnowConeSyrupProperties record) {
  if (syrupController) syrupController->SetSyrup(std::move(record));
}

// ---- Scooping.

void SnowConeLevelManager::CompleteScoopingStage() {
  // A second call would send the tray away again and start another blend.
  if (scoopDone_) return;
  scoopDone_ = true;
  KindStages::StageEffectOffScreen();
  if (UIController* ui = UI()) {
    ui->ShowGreetText();
    ui->CompleteStage();
  }
  KindStages::PlayStageSound(stageCompleteSound, Parent());
  // The cubes that fell into the blender go with it; the others stay in the tray.
  engine::Collider* box = mixer ? mixer->GetComponentInChildren<engine::Collider>(true) : nullptr;
  if (tray && box) {
    const engine::Bounds inside = box->bounds();
    for (auto* body : tray->GetComponentsInChildren<engine::Rigidbody>(true)) {
      // The test takes the cube's position against the collider's axis-aligned world box. A cube
      // that merely overlaps the edge, with its position outside, stays with the tray.
      if (!inside.Contains(body->transform()->position())) continue;
      // This has to happen before the tray slides away and is switched off, or the cubes in the
      // blender would go with it. Passing true keeps them where they lie in the world.
      body->transform()->SetParent(mixer->transform(), true);
      if (auto* cube = body->GetComponent<SnowConeCube>()) cubes.emplace_back(cube);
    }
  }
  // Shared by both ways out: after the tray's slide, or at once when there is no tray to move.
  auto next = [this] {
    KindStages::Interstitial("post_snowcone_scoop", this, true, [this] {
      if (tray) tray->SetActive(false);
      StartRoutine(StartBlending());
    });
  };
  if (!tray) {
    next();
    return;
  }
  engine::DOMoveX(tray->transform(), tray->transform()->position().x + kOutDistance, kOutTime).OnComplete(next);
}

// ---- Blending.

engine::Routine SnowConeLevelManager::StartBlending() {
  currentState = SnowConeLevelStates::BLEND;
  // Undoes the stronger gravity of the scoop stage.
  ResetGravity();
  KindStages::Camera(27);
  UIController* ui = UI();
  if (ui && ui->progressBar) ui->progressBar->Reset();
  if (mixerAnim) mixerAnim->SetEnabled(true);
  if (cupAnim) cupAnim->SetEnabled(true);
  // A hold that began while swiping never heard its release: only a finger held from here blends.
  isHeld = false;
  isMixing = true;
  // The scoop controller switched swipe input on for its tipping gesture; blending needs plain
  // holding again.
  if (InputManager* input = InputManager::Instance()) input->SetSwipe(false);
  if (ui) ui->ShowTutorial(5);
  for (const auto& cube : cubes) {
    if (!cube) continue;
    // From here Blend places the cubes directly, so gravity and collisions must no longer move
    // them.
    if (auto* body = cube->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    // The fixed start of the sinking path; interpolating from the current position instead would
    // speed the cubes up every frame.
    cube->startPos = cube->transform()->position();
  }
  co_await engine::NextFrame{};
}

void SnowConeLevelManager::OnFrame() {
  if (currentState == SnowConeLevelStates::BLEND && isMixing) Blend();
}

void SnowConeLevelManager::SetBlending(bool on) {
  for (auto* anim : {mixerAnim.get(), cupAnim.get()})
    if (anim) anim->SetFloat("Speed", on ? 1.0f : 0.0f);
  for (const auto& effect : mixingEffects)
    if (effect) effect->SetActive(on);
}

void SnowConeLevelManager::Blend() {
  // Letting go only pauses the blend: the progress and the cubes' positions stay as they are until
  // the next hold.
  if (!isHeld) {
    SetBlending(false);
    if (mixingSound.isPlaying()) mixingSound.Stop();
    return;
  }
  SetBlending(true);
  // Progress comes from the cup's animation rather than a timer, so the bar, the cubes and the
  // snow keep step. Without a cup animator it is 1, and the first held frame completes the blend.
  mixingProgress = cupAnim ? cupAnim->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
  if (UIController* ui = UI(); ui && ui->progressBar) ui->progressBar->UpdateProgress(mixingProgress);
  // Each cube covers the same share of its own path. At progress 0.25, a cube that started at
  // height 4 over a bottom at 0 stands at height 3.
  if (mixerBottom)
    for (const auto& cube : cubes)
      if (cube) cube->transform()->SetPosition(engine::Lerp(cube->startPos, mixerBottom->position(), mixingProgress));
  if (!mixingSound.isPlaying()) mixingSound.On(SoundType::DoughMix, Parent());
  if (mixingProgress >= 1) StartRoutine(CompleteBlending());
}

engine::Routine SnowConeLevelManager::CompleteBlending() {
  if (UIController* ui = UI()) ui->DisableTutorial(false);
  // Cleared before the first wait, so that OnFrame stops calling Blend and cannot start this
  // routine again while it waits.
  isMixing = false;
  if (mixerAnim) mixerAnim->SetEnabled(false);
  if (cupAnim) cupAnim->SetEnabled(false);
  mixingSound.Release();
  for (const auto& effect : mixingEffects)
    if (effect) effect->SetActive(false);
  for (const auto& cube : cubes)
    if (cube) cube->gameObject()->SetActive(false);
  co_await engine::WaitSeconds{0.25f};
  KindStages::Interstitial("post_snowcone_blend", this, true, [this] { StartSyrupStage(); });
}

// ---- Syrup.

void SnowConeLevelManager::StartSyrupStage() {
  currentState = SnowConeLevelStates::SYRUP;
  KindStages::Camera(28);
  if (syrupController) syrupController->gameObject()->SetActive(true);
  // Pouring opens only when the cup stands under the bottle. The first syrup of the catalogue is
  // chosen at once, so the player can pour without picking one.
  auto arrived = [this] {
    if (syrupController) syrupController->StartStage();
    if (UIController* ui = UI()) ui->SetSnowConeSyrupPanel();
    SnowConeSyrupManager* syrups = SnowConeSyrupManager::Instance();
    if (syrupController && syrups && !syrups->properties.empty()) syrupController->SetSyrup(syrups->properties.front());
  };
  // With no cup or no target there is no tween to wait for, so the stage opens immediately instead
  // of hanging.
  if (!cup || !cupSyrupPosition) {
    arrived();
    return;
  }
  engine::DOMove(cup->transform(), cupSyrupPosition->position(), kCupMoveTime).OnComplete(arrived);
}

void SnowConeLevelManager::CompletePouringStage() {
  // Keeps a repeated completion from serving the cup twice.
  if (pourDone_) return;
  pourDone_ = true;
  KindStages::Interstitial("post_snowcone_syrup", this, false, [this] { StartRoutine(Serve()); });
}

engine::Routine SnowConeLevelManager::Serve() {
  KindStages::Camera(0);
  CustomerManager* customers = CustomerManager::Instance();
  if (customers) customers->DisableVIPCrown();
  KindStages::LevelDone(Parent(), {"Level", "Smile"});
  if (UIController* ui = UI()) ui->DisableGameplayScreen();
  co_await engine::WaitSeconds{0.5f};
  // The manager is looked up afresh after each wait, since the pointer taken before may no longer
  // be valid by then.
  if ((customers = CustomerManager::Instance())) customers->Receive();
  co_await engine::WaitSeconds{1};
  if ((customers = CustomerManager::Instance()))
    StartRoutine(customers->ServePopsicle(cup.get(), LevelType::SnowCone, Vec3(0), ConeMoldType::None));
  // The serving routine is started but not awaited, so gravity is reset while it may still be
  // running.
  ResetGravity();
}

}  // namespace game
