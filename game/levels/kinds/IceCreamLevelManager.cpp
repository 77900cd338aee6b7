/*
 * Drives the cone level as a chain of stages, where a coroutine moves a mold, machine or bowl and
 * the player's pick or a stage tool's finish starts the next link. currentLevelState is the shared
 * gate: picks and completion calls that arrive in the wrong stage are dropped by testing it. The
 * mold and the raw cone object are spawned at the pick, and once pressing or rolling is over the
 * finished cone is taken from that object and carried through the rest. Dipping and toppings are
 * entered only when PlayerData has them unlocked, so filling can follow the mold directly and
 * serving can follow filling.
 */
#include "game/levels/kinds/IceCreamLevelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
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
using States = IceCreamLevelStates;
namespace st = stations;

namespace {
constexpr int kToppingLayer = 14;

// May return null, so callers test the result before using it.
UIController* UI() { return UIController::Instance(); }
using KindStages::Bar;

// An empty reference is skipped, so callers can pass scene objects that were never assigned.
void ShowObject(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void ShowButton(const engine::Ref<engine::GameObject>& button, bool on) { ShowObject(button, on); }

}  // namespace

void IceCreamLevelManager::OnCreated() { AssignInstance(this); }

void IceCreamLevelManager::OnStart() {
  if (!touch_.Subscribe(
          this, [this] { OnTap(); }, [this](bool held) { OnHold(held); }, [this] { OnStop(); }))
    engine::Log::Warning(name() + ": no InputManager to dip with");
  // A regular level before this one may have left the input reading depth along x.
  if (InputManager* input = InputManager::Instance()) input->isRotated = false;
  StartRoutine(LevelStart());
}

// Plays the opening again. The running routines are stopped first, or an earlier stage flow would
// carry on beside the new one.
void IceCreamLevelManager::Init() {
  StopAllRoutines();
  StartRoutine(LevelStart());
}

// The step "cone_pour" opens here, together with the cone panel, and stays open through the mold's
// entry and the liquid pick until CompletePouringStage closes it.
engine::Routine IceCreamLevelManager::LevelStart() {
  KindStages::OpenLevel();
  co_await engine::WaitSeconds{1};
  if (UIController* ui = UI()) ui->SetIceCreamConePanel();
  StartStep("cone_pour");
}

void IceCreamLevelManager::StartStep(const std::string& stepName) { KindStages::StartStep(step, stepName); }

void IceCreamLevelManager::CompleteStep(const std::string& stepName) { KindStages::CompleteStep(step, stepName); }

void IceCreamLevelManager::PlayStageCompleteSound() {
  KindStages::PlayStageSound(stageCompleteSound, transform()->parent());
}

// An unlocked dip adds one stage to the count: a Regular cone passes 4 and shows 5 with the dip,
// another kind passes 3 and shows 4.
void IceCreamLevelManager::SetStageProgress(int count) {
  if (UIController* ui = UI()) ui->SetStageProgress(count + (PlayerData::DIPUNLOCKED.Get() == 1 ? 1 : 0));
}

// ---- The cone pick.

void IceCreamLevelManager::SelectCone(IceCreamConeProperties record) {
  // Recorded ahead of the checks, so a pick that is then ignored is in the list too.
  received.emplace_back("SelectCone", record.name);
  // The mold doubles as the mark that a cone was picked. When its prefab fails to load it stays
  // empty, and another pick is still accepted.
  if (coneMold) {
    engine::Log::Warning(name() + ": a cone was picked already; '" + record.name + "' ignored");
    return;
  }
  coneProperties = std::move(record);
  engine::Transform* parent = transform()->parent();
  const engine::Prefab* moldPrefab = engine::Prefabs::Load(coneProperties.coneMold);
  engine::GameObject* mold = moldPrefab ? engine::PoolManager::Spawn(moldPrefab, parent) : nullptr;
  coneMold = mold ? mold->GetComponent<IceCreamConeMold>() : nullptr;
  if (!coneMold) {
    engine::Log::Error(name() + ": cone '" + coneProperties.name + "' has no mold at '" + coneProperties.coneMold +
                       "'");
    return;
  }
  if (const engine::Prefab* conePrefab = engine::Prefabs::Load(coneProperties.cone)) {
    // A mold without a spawn point puts the cone at the mold's own position and rotation.
    engine::Transform* at = coneMold->coneSpawnPosition ? coneMold->coneSpawnPosition.get() : mold->transform();
    coneObj = engine::PoolManager::Spawn(conePrefab, at->position(), at->rotation(), parent);
  }
  // The cone stays hidden while liquid is poured; Pressing shows it in place of the liquid.
  if (coneObj)
    coneObj->SetActive(false);
  else
    engine::Log::Error(name() + ": cone '" + coneProperties.name + "' has no cone at '" + coneProperties.cone + "'");
  // A Regular cone counts one stage more than the other kinds because it is also rolled.
  SetStageProgress(coneMold->moldType == ConeMoldType::Regular ? 4 : 3);
  StartRoutine(MoldIn());
}

// The POURING state is set only in the interstitial's callback, after the mold has arrived, and
// CompletePouringStage does nothing before that.
engine::Routine IceCreamLevelManager::MoldIn() {
  engine::TweenRef move = st::EnterFromSide(coneMold->transform(), 0.25f);
  co_await st::Finished(move);
  KindStages::Interstitial("post_mold_cone", this, true, [this] {
    currentLevelState = States::POURING;
    if (UIController* ui = UI()) ui->SetIceCreamLiquidPanel();
  });
}

// ---- Pouring.

void IceCreamLevelManager::SetLiquid(IceCreamLiquidProperties record) {
  SetLiquidProperties(std::move(record));
  StartPouringStage();
}

// Gives the liquid's look to the three places that show it: the machine's window, the cone object
// and the mold. Each is skipped when absent, and a later call simply replaces the look.
void IceCreamLevelManager::SetLiquidProperties(IceCreamLiquidProperties record) {
  received.emplace_back("SetLiquidProperties", record.name);
  liquidProperties = std::move(record);
  const LiquidMaterial& look = liquidProperties.liquidOnGroundMaterial;
  // The window is found by position, as the machine's second child, so reordering the machine's
  // children would colour something else.
  if (liquidMachine)
    if (engine::Transform* window = liquidMachine->transform()->GetChild(1))
      if (auto* r = window->GetComponent<engine::Renderer>()) r->material()->SetColor(look.colour);
  if (coneObj && coneMold) {
    // A Regular cone object carries two looks, a skinned mesh and a plain mesh, and both need the
    // liquid. The other kinds have a single renderer on the object itself.
    if (coneMold->moldType == ConeMoldType::Regular) {
      if (auto* sheet = coneObj->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
        ApplyLiquidMaterial(*sheet->material(), look);
      if (auto* shell = coneObj->GetComponentInChildren<engine::MeshRenderer>(true))
        ApplyLiquidMaterial(*shell->material(), look);
    } else if (auto* own = coneObj->GetComponent<engine::Renderer>()) {
      ApplyLiquidMaterial(*own->material(), look);
    }
  }
  if (coneMold) coneMold->SetLiquidMaterial(liquidProperties);
}

// Brings the machine in once. Another SetLiquid still changes the liquid's look, but its second
// request to start is refused here.
void IceCreamLevelManager::StartPouringStage() {
  received.emplace_back("StartPouringStage", "");
  if (pouringStarted_) {
    engine::Log::Warning(name() + ": the pouring stage has started already");
    return;
  }
  pouringStarted_ = true;
  StartRoutine(MachineIn());
}

engine::Routine IceCreamLevelManager::MachineIn() {
  engine::TweenRef move = st::EnterFromAbove(liquidMachine ? liquidMachine->transform() : nullptr);
  co_await st::Finished(move);
  // Handing over the liquid also switches the pourer's input on, so it has to wait for the machine
  // to arrive. The properties are read now, after the move, so a pick changed during the entry is
  // the one poured.
  if (pouringController)
    pouringController->SetLiquid(liquidProperties);
  else
    engine::Log::Error(name() + ": no pourer; the cone cannot be poured");
}

// Called by the pourer when the mold is full. The state stays POURING while the machine leaves,
// until Pressing changes it.
void IceCreamLevelManager::CompletePouringStage() {
  if (currentLevelState != States::POURING) return;
  CompleteStep("cone_pour");
  PlayStageCompleteSound();
  StartRoutine(MachineOut());
}

engine::Routine IceCreamLevelManager::MachineOut() {
  engine::TweenRef move = st::LeaveUp(liquidMachine ? liquidMachine->transform() : nullptr);
  co_await st::Finished(move);
  ShowObject(liquidMachine, false);
  KindStages::Interstitial("post_syrup_cone", this, true, [this] { StartRoutine(Pressing()); });
}

// ---- Pressing.

engine::Routine IceCreamLevelManager::Pressing() {
  // The press runs in a fixed order: lid down, steam for kPressTime, liquid swapped for the cone,
  // lid up. Each move is awaited before the next one starts.
  currentLevelState = States::PRESSING;
  co_await engine::WaitSeconds{0.5f};
  if (!coneMold) co_return;
  engine::Transform* lid = coneMold->moldTop ? coneMold->moldTop->transform() : nullptr;
  engine::TweenRef close = st::TurnLid(lid, coneMold->topRotateAngle);
  co_await st::Finished(close);
  coneMold->StopEffects();
  engine::Ref<engine::ParticleSystem> steam = coneMold->steamEffects;
  engine::Ref<engine::GameObject> freeze = st::StartSteam(steam, transform()->parent());
  co_await engine::WaitSeconds{st::kPressTime};
  // Tested again because the mold may have gone during the wait; the lines below read its members.
  if (!coneMold) co_return;
  // The swap happens while the lid is still down, so the liquid is replaced by the cone out of
  // sight.
  ShowObject(coneMold->liquid, false);
  ShowObject(coneObj, true);
  st::EndSteam(steam, freeze, transform()->parent());
  engine::TweenRef open = st::TurnLid(lid, coneMold->topStartAngle);
  co_await st::Finished(open);
  // Only a Regular cone is rolled. Any other kind goes straight to CompleteRollingStage with the
  // state still PRESSING, which is why that method accepts two states.
  if (coneMold && coneMold->moldType == ConeMoldType::Regular)
    StartRolling();
  else
    CompleteRollingStage();
}

// ---- Rolling.

void IceCreamLevelManager::StartRolling() {
  StartStep("cone_roll");
  if (ProgressBar* bar = Bar()) bar->Reset();
  currentLevelState = States::ROLLING;
  // Without a rolling tool the stage is passed over, so the level still reaches filling.
  if (rollingController)
    rollingController->Init(coneObj.get());
  else
    CompleteRollingStage();
}

// Ends pressing or rolling and settles which object is the finished cone; every later stage works
// on that one.
void IceCreamLevelManager::CompleteRollingStage() {
  if (currentLevelState != States::PRESSING && currentLevelState != States::ROLLING) return;
  if (coneMold && coneMold->steamEffects) coneMold->steamEffects->gameObject()->SetActive(false);
  if (coneMold && coneMold->moldType == ConeMoldType::Regular) {
    PlayStageCompleteSound();
    // For a Regular cone the finished cone is a child of the rolled object. It must move to the
    // level's parent before the rolled object is hidden, or it would vanish with it.
    cone = coneObj ? coneObj->GetComponentInChildren<IceCreamCone>(true) : nullptr;
    if (cone) {
      cone->gameObject()->SetActive(true);
      cone->transform()->SetParent(transform()->parent(), true);
    }
    ShowObject(coneObj, false);
  } else {
    // The other kinds need no swap: the pressed object is itself the finished cone.
    cone = coneObj ? coneObj->GetComponent<IceCreamCone>() : nullptr;
  }
  if (!cone) {
    engine::Log::Error(name() + ": cone '" + coneProperties.name + "' has no finished cone; the level cannot go on");
    return;
  }
  // A harmful liquid shows on the finished cone: HotPepper turns on fire, Poop turns on stink.
  if (liquidProperties.revengeType == RevengeType::HotPepper) cone->EnableFireEffects();
  if (liquidProperties.revengeType == RevengeType::Poop) cone->EnableStinkEffects();
  // Ends the swipe mode that rolling switched on, since the dip works with presses and releases.
  if (InputManager* input = InputManager::Instance()) input->SetSwipe(false);
  StartRoutine(ToFillPose());
}

// The mold leaves while the cone travels. Only the cone's move is awaited; its turn has the same
// duration, so both end together. The mold is switched off after that.
engine::Routine IceCreamLevelManager::ToFillPose() {
  if (coneMold) st::LeaveSide(coneMold->transform());
  engine::DORotate(cone->transform(), cone->fillRotation, st::kMoveTime);
  engine::TweenRef move = engine::DOMove(cone->transform(), cone->fillPosition, st::kMoveTime);
  co_await st::Finished(move);
  if (coneMold) coneMold->gameObject()->SetActive(false);
  if (PlayerData::DIPUNLOCKED.Get() == 1)
    StartDipping();
  else
    StartFilling();
}

// ---- Dipping.

void IceCreamLevelManager::StartDipping() {
  StartStep("cone_dip");
  if (ProgressBar* bar = Bar()) bar->Reset();
  currentLevelState = States::DIPPING;
  // A finger held down since an earlier stage (swipe mode raises no release) is not a dip: only a
  // press made in this stage dips.
  isHeld = false;
  pressedInDip_ = false;
  // The texture depends on the cone's kind and is set before any dip is picked; SetDip adds the
  // colour later.
  cone->SetDipTexture(coneProperties);
  if (UIController* ui = UI()) ui->SetIceCreamDipPanel();
}

// The first dip picked in this stage is final. dipChosen_ keeps a second pick from recolouring the
// cone and bringing the bowl in again.
void IceCreamLevelManager::SetDip(IceCreamDipProperties record) {
  received.emplace_back("SetDip", record.name);
  if (currentLevelState != States::DIPPING || !cone || dipChosen_) return;
  dipChosen_ = true;
  dipProperties = std::move(record);
  const engine::Color colour = dipProperties.dipMaterial.colour;
  if (dippingLiquid)
    if (auto* r = dippingLiquid->GetComponent<engine::Renderer>()) r->material()->SetColor(colour);
  if (dippingParticles)
    for (auto* ps : dippingParticles->GetComponentsInChildren<engine::ParticleSystem>(true))
      ps->main.startColor = engine::MinMaxGradient(colour);
  cone->SetDipColour(dipProperties);
  StartRoutine(BowlIn());
}

engine::Routine IceCreamLevelManager::BowlIn() {
  engine::TweenRef move = st::EnterFromSide(dippingBowl ? dippingBowl->transform() : nullptr);
  co_await st::Finished(move);
  if (!cone) co_return;
  isDown = true;
  // The routine is kept in coneMove_, as are those of later flips and lifts, so that FinishDipCone
  // can stop whichever is running.
  coneMove_ = StartRoutine(PoseCone(cone->dipPosition, cone->dipRotation, true));
}

// Moves the cone to a resting pose with dipping switched off on the way. The pose then becomes
// dipStartPos, the height that drags are measured from and lifts return to. Only the first pose,
// from BowlIn, shows the tutorial and the flip button.
engine::Routine IceCreamLevelManager::PoseCone(Vec3 position, Vec3 rotation, bool tutorial) {
  canDip = false;
  engine::DORotate(cone->transform(), rotation, st::kMoveTime);
  engine::TweenRef move = engine::DOMove(cone->transform(), position, st::kMoveTime);
  co_await st::Finished(move);
  if (tutorial) {
    if (UIController* ui = UI()) ui->ShowTutorial(2);
    ShowButton(UI() ? UI()->PopsicleFlipButton : nullptr, true);
  }
  canDip = true;
  dipStartPos = position;
}

void IceCreamLevelManager::OnTap() {
  if (currentLevelState != States::DIPPING) return;
  pressedInDip_ = true;
  // The base is taken only while canDip is on. A press during a lift would otherwise store a
  // half-raised position, and the cone would come to rest lower than before.
  if (canDip && cone) dipStartPos = cone->transform()->position();
}

void IceCreamLevelManager::OnHold(bool held) { isHeld = held; }

// Any release in the dip stage sends the cone back up, whether or not it reached the liquid; the
// splash and the sound change need isDipping. canDip stays off until the lift ends, so a new hold
// can't fight the tween.
void IceCreamLevelManager::OnStop() {
  pressedInDip_ = false;
  if (currentLevelState != States::DIPPING || !canDip || !cone) return;
  canDip = false;
  if (isDipping) {
    isDipping = false;
    cone->PlayDipEffects(isDown);
    if (dippingParticles) dippingParticles->Play();
    dipInSound.Stop();
    dipOutSound.On(SoundType::DipOut, transform()->parent());
  }
  coneMove_ = StartRoutine(Lift());
}

engine::Routine IceCreamLevelManager::Lift() {
  engine::TweenRef move = engine::DOMove(cone->transform(), dipStartPos, kLiftTime);
  co_await st::Finished(move);
  canDip = true;
  dipOutSound.Stop();
}

// A hold alone is not enough: the press must have begun in this stage and no pose or lift may be
// under way.
void IceCreamLevelManager::OnFrame() {
  if (currentLevelState == States::DIPPING && canDip && isHeld && pressedInDip_ && cone) DipCone();
}

void IceCreamLevelManager::DipCone() {
  InputManager* input = InputManager::Instance();
  if (!input) return;
  // The cone never goes above its resting height nor below the limit for the end facing down. With
  // rest 2 and limit 0.5, a drag worth -1 gives 1, one worth -3 gives -1 and is held at 0.5, and a
  // positive one stays at 2.
  float y = engine::Mathf::Clamp(dipStartPos.y + (input->startPos.y - input->endPos.y) * dipSensitivity,
                                 cone->GetLowerHeight(isDown), dipStartPos.y);
  cone->transform()->SetPosition({dipStartPos.x, y, dipStartPos.z});
  // Runs on the first held frame of the stage: the hint goes away and the Done button appears.
  if (!dipStarted) {
    dipStarted = true;
    if (UIController* ui = UI()) ui->DisableTutorial(true);
    ShowButton(UI() ? UI()->DoneButton : nullptr, true);
  }
  // Above the start height the cone is only being moved; from there down it takes the dip.
  if (y > cone->GetStartHeight(isDown)) return;
  // isDipping stays set until the release, so the sound and splash start once per press even if
  // the cone bobs in and out.
  if (!isDipping) {
    isDipping = true;
    dipInSound.On(SoundType::DipIn, transform()->parent());
    if (dippingParticles) dippingParticles->Play();
  }
  // Called on each frame spent in the liquid, for the end that isDown selects.
  cone->SetDip(isDown);
}

// Turns the cone over to dip its other end, going between the dip pose and the fill pose. It is
// refused while canDip is off, so a flip can't cut into a pose or lift.
void IceCreamLevelManager::FlipCone() {
  if (currentLevelState != States::DIPPING || !canDip || !cone) return;
  if (isDown)
    coneMove_ = StartRoutine(PoseCone(cone->fillPosition, cone->fillRotation, false));
  else
    coneMove_ = StartRoutine(PoseCone(cone->dipPosition, cone->dipRotation, false));
  cone->StopDipEffects();
  StopDipParticles();
  // Changed last, because the choice of pose above needs the side that was down before the flip.
  isDown = !isDown;
}

// One Done button serves two stages. For toppings the request goes to the topping tool, while the
// dip is closed here directly.
void IceCreamLevelManager::FinishButton() {
  if (currentLevelState == States::TOPPING && toppingController)
    toppingController->Finish();
  else if (currentLevelState == States::DIPPING)
    FinishDipCone();
}

void IceCreamLevelManager::FinishDipCone() {
  // The state stays DIPPING until filling starts, so this flag is what stops a second press of
  // Done from closing the step twice.
  if (dipFinished_ || !cone) return;
  dipFinished_ = true;
  CompleteStep("cone_dip");
  canDip = false;
  // A lift or a pose still under way would hand the dip back (canDip) while the cone goes to fill.
  StopRoutine(coneMove_);
  // Stopping the routine does not end the tweens it started; left alive, they would pull against
  // the moves in DipOut.
  engine::DOKill(cone->transform());
  dipInSound.Release();
  dipOutSound.Release();
  PlayStageCompleteSound();
  if (UIController* ui = UI()) {
    ui->DisableTutorial(false);
    ui->CompleteStage();
  }
  if (UIController* ui = UI()) {
    ShowButton(ui->PopsicleFlipButton, false);
    ShowButton(ui->DoneButton, false);
  }
  cone->StopDipEffects();
  StopDipParticles();
  StartRoutine(DipOut());
}

// Both dip poses end in the fill pose, so filling begins from the same place whichever end was
// down.
engine::Routine IceCreamLevelManager::DipOut() {
  if (dippingBowl) st::LeaveSide(dippingBowl->transform());
  engine::DORotate(cone->transform(), cone->fillRotation, st::kMoveTime);
  engine::TweenRef move = engine::DOMove(cone->transform(), cone->fillPosition, st::kMoveTime);
  co_await st::Finished(move);
  KindStages::Interstitial("post_dipping_cone", this, true, [this] { StartFilling(); });
}

void IceCreamLevelManager::StopDipParticles() {
  if (dippingParticles) dippingParticles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

// ---- Filling.

void IceCreamLevelManager::StartFilling() {
  StartStep("cone_cream");
  if (ProgressBar* bar = Bar()) bar->Reset();
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(16);
  currentLevelState = States::FILLING;
  // Starts with the cone's ordinary cream object; a Poop or Fire pick in SetFilling replaces it.
  if (fillingController) fillingController->Init(cone && cone->cream ? cone->cream.get() : nullptr);
  StartRoutine(CreamMachineIn());
}

// The filling panel opens only once the machine is in place.
engine::Routine IceCreamLevelManager::CreamMachineIn() {
  engine::TweenRef move = st::EnterFromAbove(iceCreamMachine ? iceCreamMachine->transform() : nullptr);
  co_await st::Finished(move);
  if (UIController* ui = UI()) ui->SetIceCreamFillingPanel();
}

// An ordinary filling keeps the current cream object and leaves the menu open. Poop or Fire
// switches to a cream object of its own: Poop lays poopCream and hides both cream and fireCream.
void IceCreamLevelManager::SetFilling(IceCreamFillingProperties record) {
  received.emplace_back("SetFilling", record.name);
  if (currentLevelState != States::FILLING || !fillingController) return;
  const bool poop = record.fillingType == IceCreamFillingType::Poop;
  const bool fire = record.fillingType == IceCreamFillingType::Fire;
  if ((poop || fire) && cone) {
    engine::Ref<engine::GameObject> chosen = poop ? cone->poopCream : cone->fireCream;
    // The cream object has to be handed over before SetFilling below, so that the new filling
    // applies to the swapped object.
    fillingController->Init(chosen.get());
    ShowObject(cone->cream, false);
    ShowObject(poop ? cone->fireCream : cone->poopCream, false);
    // The harmful choice is final.
    if (UIController* ui = UI()) ui->DisableIceCreamFillingMenu();
  }
  fillingController->SetFilling(std::move(record));
}

void IceCreamLevelManager::CompleteFillingStage() {
  if (currentLevelState != States::FILLING) return;
  CompleteStep("cone_cream");
  PlayStageCompleteSound();
  StartRoutine(CreamMachineOut());
}

engine::Routine IceCreamLevelManager::CreamMachineOut() {
  co_await engine::WaitSeconds{0.25f};
  engine::TweenRef move = st::LeaveUp(iceCreamMachine ? iceCreamMachine->transform() : nullptr);
  co_await st::Finished(move);
  ShowObject(iceCreamMachine, false);
  KindStages::Interstitial("post_cream_cone", this, true, [this] { AfterCream(); });
}

void IceCreamLevelManager::AfterCream() {
  // Any non-zero value opens the toppings, while the dip asks for exactly 1.
  if (PlayerData::TOPPINGSUNLOCKED.Get() != 0)
    StartToppings();
  else
    StartRoutine(Serving());
}

// ---- Toppings.

void IceCreamLevelManager::StartToppings() {
  StartStep("cone_topping");
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(17);
  if (ProgressBar* bar = Bar()) bar->Reset();
  // Topping pieces pass through one another instead of pushing each other about.
  engine::Physics::IgnoreLayerCollision(kToppingLayer, kToppingLayer);
  // Stays in force until Serving resets gravity.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->MultiplyGravity(10);
  // Must be set before Spin starts, whose loop ends as soon as the state is not TOPPING.
  currentLevelState = States::TOPPING;
  StartRoutine(Spin());
  if (toppingController) toppingController->gameObject()->SetActive(true);
  UIController* ui = UI();
  if (!ui) return;
  ui->SetToppingPanel();
  // With the bar disabled there is no progress to watch, so the Done button is offered at once.
  if (PlayerData::TOPPINGBARDISABLED.Get() == 1) {
    if (ui->progressBar) ui->progressBar->gameObject()->SetActive(false);
    if (ui->DoneButton) ui->DoneButton->SetActive(true);
  }
}

// Turns the cone about the vertical axis through its own position, one step a frame: a speed of 90
// over a 0.02 s frame gives 1.8. The state is read again after the wait because the stage may end
// within the frame.
engine::Routine IceCreamLevelManager::Spin() {
  while (currentLevelState == States::TOPPING) {
    co_await engine::WaitEndOfFrame{};
    if (cone && currentLevelState == States::TOPPING)
      cone->transform()->RotateAround(cone->transform()->position(), engine::Vectors::Up,
                                      coneRotateSpeed * engine::Time::deltaTime());
    co_await engine::NextFrame{};
  }
}

void IceCreamLevelManager::SelectTopping(ToppingProperties record) {
  received.emplace_back("SelectTopping", record.name);
  if (currentLevelState == States::TOPPING && toppingController) toppingController->SetTopping(std::move(record));
}

void IceCreamLevelManager::CompleteToppingStage() {
  // Once: the shaker's finish by count and by Done must not serve twice.
  if (currentLevelState != States::TOPPING) return;
  CompleteStep("cone_topping");
  currentLevelState = States::SERVING;
  if (UIController* ui = UI()) ui->DisableToppingMenu();
  StartRoutine(Serving());
}

// ---- Serving.

engine::Routine IceCreamLevelManager::Serving() {
  // Set here as well, because without toppings the flow arrives straight from FILLING.
  currentLevelState = States::SERVING;
  CustomerManager* customers = CustomerManager::Instance();
  if (customers) {
    customers->Receive();
    customers->DisableVIPCrown();
  }
  PlayStageCompleteSound();
  KindStages::ServedCheer();
  // Undoes the stronger gravity of the topping stage.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
  co_await engine::WaitSeconds{0.3f};
  // The customer's reaching out plays through once before the cone is handed over.
  while (!KindStages::CustomerAnimationDone()) co_await engine::NextFrame{};
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(0);
  // Fetched again, since the manager seen before the waits may be gone by now.
  customers = CustomerManager::Instance();
  if (customers && cone) {
    // If the mold no longer exists, the picked cone's record still tells the kind.
    const ConeMoldType type = coneMold ? coneMold->moldType : coneProperties.moldType;
    // Runs on the customer manager, so the hand-over does not depend on this component's routines,
    // which Init stops.
    customers->StartRoutine(customers->ServeIceCream(cone->gameObject(), LevelType::IceCreamCone, Vec3(0), type));
  } else {
    engine::Log::Error(name() + ": no customer or no cone to serve");
  }
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
}

}  // namespace game
