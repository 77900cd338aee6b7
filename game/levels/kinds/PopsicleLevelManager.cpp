/*
 * Drives the popsicle level as a chain of stages, each started by the end of the one before.
 * Player picks and the controllers' finish calls enter from outside; currentLevelState and the
 * pick counters decide whether some of them still count. Between most stages an interstitial stops
 * time, and its continuation opens the next stage. After freezing, the unlocked-toppings value
 * chooses between a topping stage and serving at once. The spawned mold is the thread through it
 * all: ingredients fall into it, become its children, and are served with it.
 */
#include "game/levels/kinds/PopsicleLevelManager.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "engine/tween/Tweens.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerManager.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/KindStages.h"
#include "game/levels/kinds/PopsicleIngredient.h"
#include "game/levels/kinds/StationMoves.h"
#include "game/levels/regular/TemplateSpawn.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

namespace {
UIController* UI() { return UIController::Instance(); }
}  // namespace

void PopsicleLevelManager::OnStart() {
  // Every shot of this level looks along +z: a regular level before must not leave the input's
  // depth on the camera's x.
  if (InputManager* input = InputManager::Instance()) input->isRotated = false;
  StartStep("popsicle_mold");
}

void PopsicleLevelManager::StartStep(const std::string& stepName) { KindStages::StartStep(step, stepName); }

void PopsicleLevelManager::CompleteStep(const std::string& stepName) { KindStages::CompleteStep(step, stepName); }

void PopsicleLevelManager::PlayStageCompleteSound(bool /*force*/) {
  // Hands over the kept sound without restart, so praise that comes while it is still playing does
  // not cut it off.
  KindStages::PlayStageSound(stageCompleteSound, Parent());
}

void PopsicleLevelManager::SetlectTopping(PopsicleToppingProperties properties) {
  if (popsicleToppingController) popsicleToppingController->SetTopping(std::move(properties));
}

// ---- Mold.

engine::Routine PopsicleLevelManager::StartGame(MoldProperties properties) {
  // One mold a level: the panel closes on its pick, and a second pick must not bring a second mold.
  if (moldPicked) {
    engine::Log::Warning(name() + ": a mold is already picked; '" + properties.name + "' is ignored");
    co_return;
  }
  // Set before the first co_await: a second pick arriving during the waits below already finds it
  // true.
  moldPicked = true;
  moldProperties = properties;
  KindStages::Camera(12);
  co_await engine::WaitSeconds{0.75f};
  moldType = properties.moldType;
  // Awaited, so the step is reported complete and time is stopped only after the mold has come to
  // rest. If the spawn fails the flow still goes on, which is why later stages test mold before
  // using it.
  co_await SpawnMold(properties.moldPrefab);
  co_await engine::WaitSeconds{0.1f};
  CompleteStep("popsicle_mold");
  KindStages::Interstitial("post_mold_popsicle", this, true, [this] { StartIngredientStage(); });
}

engine::Routine PopsicleLevelManager::SpawnMold(std::string moldPrefab) {
  const engine::Prefab* prefab = moldPrefab.empty() ? nullptr : engine::Prefabs::Load(moldPrefab);
  if (!prefab || !moldPosition) {
    engine::Log::Error(name() + ": no mold template '" + moldPrefab + "' or no place for it; the level has no mold");
    co_return;
  }
  // The mold starts kAbove over its resting place and slides straight down from there.
  const Vec3 raised = moldPosition->position() + Vec3(0, stations::kAbove, 0);
  engine::GameObject* go = SpawnAtTemplateRotation(prefab, raised, Parent());
  if (!go) co_return;
  mold = go->GetComponent<PopsicleMold>();
  if (!mold) engine::Log::Error(name() + ": the mold template '" + moldPrefab + "' has no PopsicleMold");
  engine::Ref<engine::Transform> t = go->transform();
  float k = 0;
  // The body runs before the test, so the mold is placed at least once. The resting place is read
  // again on each pass, so the mold also follows it if it moves meanwhile.
  do {
    k = StepOver(k, moldEnterTime);
    if (t && moldPosition) t->SetPosition(engine::Lerp(raised, moldPosition->position(), k));
    co_await engine::NextFrame{};
  } while (k < 1);
}

// ---- Ingredients.

void PopsicleLevelManager::StartIngredientStage() {
  StartStep("popsicle_ingredient");
  UIController* ui = UI();
  if (ui) ui->SetPopsicleIngredientPanel();
  currentLevelState = PopsicleLevelStates::INGREDIENTS;
  // Pieces on this layer do not collide with one another, so they can overlap in the mold.
  engine::Physics::IgnoreLayerCollision(kIngredientLayer, kIngredientLayer);
  if (ui) {
    ui->SetStageProgress(3);
    if (ui->progressBar) {
      ui->progressBar->gameObject()->SetActive(true);
      ui->progressBar->Reset();
    }
  }
  if (PhysicsManager* physics = PhysicsManager::Instance()) engine::Physics::SetGravity(physics->defaultGravity);
  ingredients.clear();
}

engine::Routine PopsicleLevelManager::SelectIngredient(PopsicleIngredientProperties properties) {
  // Picks count only while the stage takes them: a late or extra pick must not end it twice.
  if (currentLevelState != PopsicleLevelStates::INGREDIENTS || picksStarted_ >= ingredientCount) {
    engine::Log::Warning(name() + ": the ingredient '" + properties.name + "' comes outside the ingredient stage");
    co_return;
  }
  // Counted when a pick begins, while currentIngredientCount rises only after its last piece. With
  // ingredientCount at 3, the third pick brings this to 3 and a fourth is refused even while
  // pieces are still being spawned.
  ++picksStarted_;
  lastIngredient = properties;
  UIController* ui = UI();
  // The buttons stay off while this pick's pieces are spawned; they come back below only if the
  // stage needs another pick.
  if (ui) ui->TogglePopsicleIngredientButtons(false);
  co_await SpawnIngredients(properties);
  if (properties.revengeType == RevengeType::Poop && mold) mold->EnableStinkEffects();
  // Looked up again because the interface may have gone during the wait for the pieces.
  ui = UI();
  // After the first of three picks the bar goes to 1 / 3, about 0.33. Without the casts the
  // integer division would give 0 until the last pick.
  if (ui && ui->progressBar)
    ui->progressBar->UpdateProgress(static_cast<float>(currentIngredientCount) / static_cast<float>(ingredientCount),
                                    true);
  // Only the pick that brings the count up to ingredientCount starts the stage's end, and it
  // leaves the buttons off.
  if (currentIngredientCount < ingredientCount) {
    if (ui) ui->TogglePopsicleIngredientButtons(true);
  } else {
    StartRoutine(CompleteIngredientStage());
  }
}

engine::Routine PopsicleLevelManager::SpawnIngredients(PopsicleIngredientProperties properties) {
  const engine::Prefab* prefab =
      properties.ingredientPrefab.empty() ? nullptr : engine::Prefabs::Load(properties.ingredientPrefab);
  // The loop below still waits out its time and the pick still counts, so a missing template costs
  // the pieces but does not block the stage.
  if (!prefab) engine::Log::Error(name() + ": the ingredient '" + properties.name + "' has no piece template");
  for (int i = 0; i < properties.count; ++i) {
    if (prefab && mold) {
      // A single piece falls through the middle of the spawn area; several are scattered so that
      // they do not stack on one spot. With no spawn area, both cases fall back on the mold's own
      // choice of position.
      Vec3 at = properties.count < 2 && mold->ingredientSpawnPoint ? mold->ingredientSpawnPoint->bounds().center
                                                                   : mold->GetRandomSpawnPosition();
      if (engine::GameObject* piece = SpawnAtTemplateRotation(prefab, at, Parent())) {
        if (!properties.colours.empty()) {
          // Drawn anew for each piece, so one pick can give mixed colours.
          const int pick = engine::Random::Range(0, static_cast<int>(properties.colours.size()));
          if (auto* ingredient = piece->GetComponent<PopsicleIngredient>())
            ingredient->SetColour(properties.colours[static_cast<size_t>(pick)]);
        }
        ingredients.emplace_back(piece);
      }
    }
    // Spaces the pieces out: a pick of five takes about one second before it counts.
    co_await engine::WaitSeconds{0.2f};
  }
  ++currentIngredientCount;
}

engine::Routine PopsicleLevelManager::CompleteIngredientStage() {
  KindStages::StageEffectOffScreen();
  if (UIController* ui = UI()) {
    ui->ShowGreetText();
    ui->CompleteStage();
    ui->DisableTutorial(false);
    ui->DisablePopsicleIngredientMenu();
  }
  // The greeting and the effect get a second of running time here, since the interstitial below
  // stops time.
  co_await engine::WaitSeconds{1};
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
  CompleteStep("popsicle_ingredient");
  KindStages::Interstitial("post_ingredient_popsicle", this, true, [this] { StartSyrupStage(); });
}

// ---- Syrup.

void PopsicleLevelManager::StartSyrupStage() {
  StartStep("popsicle_pour");
  currentLevelState = PopsicleLevelStates::SYRUP;
  if (syrupController) syrupController->gameObject()->SetActive(true);
  if (!syrupMachine) {
    engine::Log::Error(name() + ": no syrup machine; the syrup stage cannot be played");
    return;
  }
  // The controller receives the mold, and the syrup panel opens, only once the machine has
  // arrived. Init comes before the panel, so a syrup picked there reaches a controller that
  // already knows its mold.
  stations::EnterFromAbove(syrupMachine->transform()).OnComplete([this] {
    if (syrupController) syrupController->Init(mold.get());
    if (UIController* ui = UI()) {
      if (ui->progressBar) ui->progressBar->Reset();
      ui->SetPopsicleLiquidPanel();
    }
  });
}

void PopsicleLevelManager::SetLiquidProperties(int liquidIndex) {
  PopsicleLiquidManager* syrups = PopsicleLiquidManager::Instance();
  // The index is checked at both ends: with four records, 0 to 3 are accepted and 4 is reported
  // and dropped.
  if (!syrups || liquidIndex < 0 || liquidIndex >= static_cast<int>(syrups->liquidProperties.size())) {
    engine::Log::Error(name() + ": no syrup at index " + std::to_string(liquidIndex));
    return;
  }
  const PopsicleLiquidProperties& record = syrups->liquidProperties[static_cast<size_t>(liquidIndex)];
  if (syrupController) syrupController->SetLiquid(record);
  // The second child is at index 1, so at least two children are needed before it is fetched.
  if (syrupMachine && syrupMachine->transform()->childCount() > 1)
    if (auto* r = syrupMachine->transform()->GetChild(1)->gameObject()->GetComponentInChildren<engine::Renderer>())
      r->material()->SetColor(record.popsicleLiquidMaterial.colour);
}

void PopsicleLevelManager::CompletePouringStage() {
  if (currentLevelState != PopsicleLevelStates::SYRUP) return;
  CompleteStep("popsicle_pour");
  if (UIController* ui = UI()) ui->DisablePopsicleLiquidMenu();
  // Shared by both ways out: run directly without a machine, or after the machine has risen. The
  // machine is switched off before the interstitial opens.
  auto next = [this] {
    if (syrupMachine) syrupMachine->SetActive(false);
    KindStages::Interstitial("post_syrup_pour_popsicle", this, true, [this] { StartFreezingStage(); });
  };
  if (!syrupMachine) {
    next();
    return;
  }
  stations::LeaveUp(syrupMachine->transform()).OnComplete(next);
}

// ---- Freezing.

void PopsicleLevelManager::StartFreezingStage() {
  currentLevelState = PopsicleLevelStates::FREEZE;
  for (const auto& piece : ingredients) {
    if (!piece) continue;
    auto* body = piece->GetComponent<engine::Rigidbody>();
    if (!body) body = piece->AddComponent<engine::Rigidbody>();
    // A kinematic body is no longer moved by gravity or contacts, so the piece stays where it lies
    // and follows the mold through its turns. Keeping the world position while reparenting stops
    // it from jumping.
    body->SetKinematic(true);
    if (mold) piece->transform()->SetParent(mold->transform(), true);
  }
  // Without a freezer there is no tween to wait for, so freezing begins at once; the routine has
  // the matching branch at its end.
  if (!freezer) {
    StartRoutine(FreezePopsicle());
    return;
  }
  stations::EnterFromAbove(freezer->transform()).OnComplete([this] { StartRoutine(FreezePopsicle()); });
}

engine::Routine PopsicleLevelManager::FreezePopsicle() {
  co_await engine::WaitSeconds{0.2f};
  // Held in a local until the effects end, because the same object must be stopped and returned to
  // the pool.
  engine::Ref<engine::GameObject> sound = KindStages::Sound(SoundType::Freeze, Parent());
  if (freezeEffects) freezeEffects->Play();
  co_await engine::WaitSeconds{2};
  // The mold's shell is swapped for the stick after two seconds of effects, while the freezer is
  // still in place.
  if (mold) mold->Freeze();
  if (freezeEffects) freezeEffects->Stop();
  KindStages::ReleaseSound(sound);
  // Awaited, so the freezer lifts only after the half turn and a short pause.
  if (mold) co_await mold->RotateMold();
  co_await engine::WaitSeconds{0.25f};
  if (!freezer) {
    CompleteFreezingStage();
    co_return;
  }
  stations::LeaveUp(freezer->transform()).OnComplete([this] {
    if (freezer) freezer->SetActive(false);
    CompleteFreezingStage();
  });
}

void PopsicleLevelManager::CompleteFreezingStage() {
  // Any value but zero opens the topping stage; zero goes straight to serving.
  if (PlayerData::TOPPINGSUNLOCKED.Get() != 0)
    StartRoutine(StartToppingStage());
  else
    StartRoutine(CompleteLevelWithoutToppings());
}

// ---- Toppings.

engine::Routine PopsicleLevelManager::StartToppingStage() {
  StartStep("popsicle_topping");
  UIController* ui = UI();
  if (ui && ui->progressBar) ui->progressBar->Reset();
  KindStages::Camera(14);
  engine::Physics::IgnoreLayerCollision(kToppingLayer, kToppingLayer);
  // Toppings fall under ten times the normal gravity until CompleteLevel resets it.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->MultiplyGravity(10);
  currentLevelState = PopsicleLevelStates::TOPPINGS;
  if (popsicleToppingController) popsicleToppingController->gameObject()->SetActive(true);
  // The panel opens only after the mold has reached its place. Without a mold or a place the move
  // is skipped and the panel opens at once.
  if (mold && popsicleToppingPosition) co_await mold->MoveToToppingPos(popsicleToppingPosition->position());
  ui = UI();
  if (!ui) co_return;
  ui->SetPopsicleToppingPanel();
  // With the bar disabled, the done and flip buttons take its place.
  if (PlayerData::TOPPINGBARDISABLED.Get() == 1) {
    if (ui->progressBar) ui->progressBar->gameObject()->SetActive(false);
    if (ui->DoneButton) ui->DoneButton->SetActive(true);
    if (ui->PopsicleFlipButton) ui->PopsicleFlipButton->SetActive(true);
  }
}

void PopsicleLevelManager::CompleteToppingStage() {
  // The shaker's interstitial closes once; the serving starts once.
  if (currentLevelState != PopsicleLevelStates::TOPPINGS) return;
  CompleteStep("popsicle_topping");
  // Changed before anything else starts, so a repeated call fails the check above and cannot serve
  // twice.
  currentLevelState = PopsicleLevelStates::SERVING;
  if (UIController* ui = UI()) ui->DisablePopsicleToppingMenu();
  StartRoutine(CompleteLevel());
}

// ---- Serving.

Vec3 PopsicleLevelManager::ServingTurn() const {
  // The test relies on the order of the enum: each type from Butterfly to GummyBear, both
  // included, is turned half round about z, and the others are served as they stand. A type
  // inserted between those two would be turned as well.
  const int type = static_cast<int>(moldType);
  return type >= static_cast<int>(PopsicleMoldType::Butterfly) && type <= static_cast<int>(PopsicleMoldType::GummyBear)
             ? Vec3(0, 0, 180)
             : Vec3(0);
}

engine::Routine PopsicleLevelManager::CompleteLevel() {
  KindStages::Camera(0);
  CustomerManager* customers = CustomerManager::Instance();
  if (customers) customers->DisableVIPCrown();
  KindStages::LevelDone(Parent(), {"Level", "Smile"});
  if (UIController* ui = UI(); ui && ui->GameplayScreen) ui->GameplayScreen->SetActive(false);
  co_await engine::WaitSeconds{0.5f};
  // Fetched again after each wait, since the manager found earlier may be gone by then.
  if ((customers = CustomerManager::Instance())) customers->Receive();
  co_await engine::WaitSeconds{0.6f};
  if ((customers = CustomerManager::Instance()))
    StartRoutine(customers->ServePopsicle(mold ? mold->gameObject() : nullptr, LevelType::Popsicle, ServingTurn(),
                                          ConeMoldType::None));
  // Serving was started but not awaited, so gravity goes back to normal without waiting for it to
  // finish.
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
}

engine::Routine PopsicleLevelManager::CompleteLevelWithoutToppings() {
  // This path never enters SERVING; that state belongs to the route through the toppings.
  currentLevelState = PopsicleLevelStates::FREEZE;
  CustomerManager* customers = CustomerManager::Instance();
  if (customers) {
    customers->Receive();
    customers->DisableVIPCrown();
  }
  KindStages::LevelDone(Parent(), {"Stage", "Level", "Smile"});
  if (UIController* ui = UI(); ui && ui->GameplayScreen) ui->GameplayScreen->SetActive(false);
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
  // Gives the animator time to enter the receive animation. Tested at once, the previous
  // animation's progress could be read and the wait would end too early.
  co_await engine::WaitSeconds{0.3f};
  // The customer holds out its hands until its receive has played.
  while (!KindStages::CustomerAnimationDone()) co_await engine::NextFrame{};
  KindStages::Camera(0);
  if ((customers = CustomerManager::Instance()))
    StartRoutine(customers->ServeIceCream(mold ? mold->gameObject() : nullptr, LevelType::Popsicle, ServingTurn(),
                                          ConeMoldType::None));
}

}  // namespace game
