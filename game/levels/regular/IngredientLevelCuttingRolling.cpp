// The regular level's cut of the spread sheet with a shape cutter and the scraping into the cups,
// or its roll into the cups.
#include "game/levels/regular/IngredientLevelManager.h"

#include <string>

#include "engine/pool/PoolManager.h"
#include "game/levels/regular/IngredientLevelHelpers.h"
#include "game/levels/regular/JellyCubeRb.h"
#include "game/levels/regular/JellyRolling.h"
#include "game/levels/regular/PaperCup.h"
#include "game/tools/ShapeCutter.h"
#include "game/tools/SpatulaManager.h"

namespace game {

using engine::GameObject;
using namespace ingredient_level;

// The number is read as a cut type. A roll takes its own path and reports its own step; the other
// types only select a template here, and the shared code below spawns it.
void IngredientLevelManager::StartCuttingStage(int cutType) {
  const auto type = static_cast<CutType>(cutType);
  if (type == CutType::Roll) {
    StartRoll();
    StartStep("regular_roll");
    return;
  }
  StartStep("regular_cut");
  const engine::Prefab* cutter = nullptr;
  switch (type) {
    case CutType::Grid: cutter = GridCut; break;
    case CutType::Star: cutter = StarCut; break;
    case CutType::Poop: cutter = PoopCut; break;
    case CutType::Flower: cutter = FlowerCut; break;
    case CutType::Heart: cutter = HeartCut; break;
    case CutType::Diamond: cutter = DiamondCut; break;
    case CutType::FidgetPop: cutter = FidgetPopCut; break;
    default:
      // No cutter of its own: the level would wait for a cut that never comes.
      engine::Log::Warning("IngredientLevelManager: cut type " + std::to_string(cutType) +
                           " has no cutter; the grid cutter cuts instead");
      cutter = GridCut;
      break;
  }
  // A template left unset in the editor ends here, before anything is spawned.
  if (!cutter) {
    engine::Log::Error("IngredientLevelManager: no cutter template for cut type " + std::to_string(cutType));
    return;
  }
  GameObject* go = engine::PoolManager::Spawn(cutter, Parent());
  if (!go) return;
  // Kept for SetScrappingStage, which hides the cutter through it once the sheet is cut.
  currentCutter = go->GetComponent<ShapeCutter>();
  go->SetActive(true);
  if (!currentCutter) engine::Log::Error("IngredientLevelManager: the cutter template carries no shape cutter");
}

void IngredientLevelManager::StartRoll() {
  if (EffectController* fx = EffectController::Instance()) fx->StopLoops();
  Camera(6);
  // A missing template and a failed spawn both leave null and share the error below. The flow
  // still goes on to hide the spread sheet and show the cups.
  GameObject* go = Roll ? engine::PoolManager::Spawn(Roll, Parent()) : nullptr;
  if (!go) {
    engine::Log::Error("IngredientLevelManager: no roll template");
  } else {
    go->SetActive(true);
    // The search includes inactive children. Only a scoop level passes its own pile texture, the
    // one StartScoopingStage stored; other levels pass null.
    if (auto* rolling = go->GetComponentInChildren<JellyRolling>(true))
      rolling->SetMaterial(pilingMaterialProperties,
                           ingredientType == IngredientType::Scoop ? scoopPileTexture : nullptr);
    else
      engine::Log::Error("IngredientLevelManager: the roll template carries no roll cut");
  }
  Hide(IngredientSpreadComplete);
  Show(PaperCups);
}

void IngredientLevelManager::SetScrappingStage(GameObject* jellyPiecesParent) {
  if (currentCutter && currentCutter->JellyCutter) currentCutter->JellyCutter->SetActive(false);
  // From this state on, UpdateJellyStates drives the spatula on each physics step.
  currentLevelState = LevelStates::SCRAPPING;
  Camera(6);
  if (SpatulaManager) SpatulaManager->SetScrapState();
  ResetBar();
  JellySpreadToScrap = jellyPiecesParent;
  Show(JellySpreadToScrap);
  // The list is rebuilt from the given parent, so cubes of an earlier cut do not stay in it. A
  // null parent leaves it empty, and the routine below then starts nothing.
  jellyCubes.clear();
  if (jellyPiecesParent)
    for (JellyCubeRb* cube : jellyPiecesParent->GetComponentsInChildren<JellyCubeRb>(true))
      jellyCubes.emplace_back(cube);
  StartRoutine(StartScrapingCubes());
  Show(PaperCups);
  StartStep("regular_scrape");
}

// The cubes get their start flag a second after the scraping stage begins. The list is read after
// the wait, and a cube destroyed in the meantime is skipped.
engine::Routine IngredientLevelManager::StartScrapingCubes() {
  co_await engine::WaitSeconds{1};
  for (auto& cube : jellyCubes)
    if (cube) cube->started = true;
}

}  // namespace game
