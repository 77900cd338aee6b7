// The regular level's flow: its first frame and physics steps, and the analytics steps and sounds
// every stage shares. Each stage group has its own file, IngredientLevel<Stage>.cpp.
#include "game/levels/regular/IngredientLevelManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/levels/kinds/KindStages.h"
#include "game/levels/regular/IngredientLevelHelpers.h"
#include "game/tools/SpatulaManager.h"

namespace game {

using engine::Transform;
using namespace ingredient_level;

namespace {

constexpr const char* kStepName = "new";
constexpr int kStages = 5;  // stage dots of a regular level

}  // namespace

void IngredientLevelManager::OnCreated() { AssignInstance(this); }

Transform* IngredientLevelManager::Parent() const { return transform()->parent(); }

// ---- Start

void IngredientLevelManager::Init() { StartRoutine(WaitToStart()); }

// Until the flag is set, UpdateJellyStates returns at once, so the opening cannot start in the
// first tenth of a second after Init.
engine::Routine IngredientLevelManager::WaitToStart() {
  co_await engine::WaitSeconds{0.1f};
  hasStarted = true;
}

void IngredientLevelManager::OnStart() {
  currentLevelState = LevelStates::NONE;
  // Soft pieces pass through one another instead of colliding.
  engine::Physics::IgnoreLayerCollision(kSoftPieceLayer, kSoftPieceLayer);
  // The false turns the ignoring off, so ingredients and smashed bits collide even if the pair was
  // ignored before.
  engine::Physics::IgnoreLayerCollision(kIngredientLayer, kSmashedBitLayer, false);
  if (InputManager* input = InputManager::Instance()) input->isRotated = ingredientType != IngredientType::Scoop;
  if (UIController* ui = UI()) ui->SetStageProgress(kStages);
  if (ProgressBar* bar = Bar()) bar->gameObject()->SetActive(true);
  ResetGravity();
  StartStep("regular_ingredient");
  ingredientEffects.clear();
}

// Runs on each physics step. StartOpening leaves the NONE state at once, so it is called a single
// time; a scoop level stays in NONE here, because the flavour pick starts its stage.
void IngredientLevelManager::UpdateJellyStates() {
  if (!hasStarted) return;
  if (currentLevelState == LevelStates::NONE && ingredientType != IngredientType::Scoop) StartOpening();
  if ((currentLevelState == LevelStates::SCRAPPING || currentLevelState == LevelStates::SERVING) && SpatulaManager)
    SpatulaManager->OnUpdate();
  if (currentLevelState == LevelStates::POURING || currentLevelState == LevelStates::SMASHING) ReturnStrayPieces();
}

// ---- Services

void IngredientLevelManager::PlayStageCompleteSound() { KindStages::PlayStageSound(stageCompleteSound, Parent()); }

// The effects are only switched off: the list keeps its references, and effects already destroyed
// are skipped.
void IngredientLevelManager::DespawnPoopEffects() {
  for (auto& effect : ingredientEffects) Hide(effect);
}

// Either the ingredient or the liquid is enough: a cookie under a disgusting liquid stinks too.
bool IngredientLevelManager::ShouldActivateStinkEffects() const {
  return ingredientType == IngredientType::Poop || liquidProperties.liquidType == LiquidType::Disgusting;
}

bool IngredientLevelManager::ShouldActivateFireEffects() const {
  return ingredientType == IngredientType::HotPepper || liquidProperties.liquidType == LiquidType::HotSauce;
}

// The counter goes up before the report, so from 0 the step started in OnStart is reported as 1
// and the next as 2.
void IngredientLevelManager::StartStep(const std::string& stepName) {
  ++step;
  AnalyticsManager::MiniLevelStart(LevelManager::LEVELCOUNT.Get(), step, stepName, kStepName);
}

// Reports the current number without changing it, so a step has to be completed before the next
// one starts; otherwise its end would carry the wrong number.
void IngredientLevelManager::CompleteStep(const std::string& stepName) {
  AnalyticsManager::MiniLevelEnd(LevelManager::LEVELCOUNT.Get(), step, stepName, kStepName);
}

}  // namespace game
