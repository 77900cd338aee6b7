// The regular level's flow, carried by every regular level template: it runs the stages from the
// opened ingredient to serving. One exists at a time; a newer one replaces the older one's object.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/Texture.h"
#include "game/catalogues/ItemTypes.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/catalogues/ScoopManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/Singleton.h"
#include "game/levels/regular/RegularToppingController.h"

namespace game {

class SpatulaManager;

enum class LevelStates {
  NONE = 0,
  OPENING = 1,
  POURING = 2,
  SMASHING = 3,
  PILING = 4,
  SPREADING = 5,
  CUTTING = 6,
  SCRAPPING = 7,
  SERVING = 8,
  TOPPING = 9,
};

class IngredientLevelManager : public engine::Component, public Singleton<IngredientLevelManager> {
 public:
  void OnCreated() override { AssignInstance(this); }

  // ---- The calls of the item catalogues. A stand-in until the level flow is built: each call
  // only records what it receives (call name, argument); a routine also counts its end, one
  // frame after its start.
  std::vector<std::pair<std::string, std::string>> received;
  int routinesFinished = 0;
  void Init();
  void StartScoopingStage(ScoopProperties record);
  engine::Routine SetPouringStage(int liquidIndex);
  void StartCuttingStage(int cutType);
  void SelectTopping(ToppingProperties record);
  // ---- end of the catalogues' calls

  // ---- The calls of the screens (the praise's stage sound; the Done button reaches the shaker
  // above). A stand-in until the level flow is built: each call is counted.
  void PlayStageCompleteSound() { ++stageSounds; }
  int stageSounds = 0;
  // ----

  // --- Stand-in for the hand tools: the fields they read and the calls they make, each call
  // only recorded. The level flow of its own issue replaces this block. ---
  IngredientType ingredientType = IngredientType::None;
  engine::Ref<game::SpatulaManager> SpatulaManager;
  engine::Ref<engine::Collider> boundry;  // the work-area box
  engine::Ref<engine::Collider> effectsBoundry;
  engine::Ref<engine::GameObject> liquidOnGround;  // the puddle, with its LiquidSmash
  engine::Ref<engine::GameObject> JellyPile;
  engine::Ref<engine::GameObject> SmashedJellyPieces;
  engine::Ref<engine::GameObject> FinalSmashedJellies;
  engine::Ref<engine::GameObject> IngredientSpreadComplete;
  engine::Ref<engine::GameObject> PaperCups;
  engine::Ref<RegularToppingController> toppingController;  // the topping shaker
  std::vector<engine::Ref<engine::GameObject>> IngredientPieces;
  std::vector<LiquidMaterial> smashedJellyMaterialProperties;
  std::shared_ptr<engine::Texture2D> scoopSmashedTexture;
  LevelStates currentLevelState = LevelStates::NONE;

  // What the tools handed over.
  int smashedJellyUpdates = 0;                                   // UpdateSmashedJellies
  int smashingChecks = 0;                                        // CheckSmashingFinished
  int liquidColourSteps = 0;                                     // ChangeLiquidColour
  int pileMoves = 0;                                             // MoveSmashedJellyPieces
  int spreadingStates = 0;                                       // SetSpreadingState
  int spreadingReports = 0;                                      // UpdateSpreadingProgress
  float spreadingProgress = 0;                                   // its last fraction
  int scrappingStages = 0;                                       // SetScrappingStage
  engine::Ref<engine::GameObject> scrappingParent;               // its argument
  int poopEffectsHidden = 0;                                     // DespawnPoopEffects
  int levelCompletions = 0;                                      // CompleteLevel
  int toppingStages = 0;                                         // SetToppingStage
  std::vector<std::string> completedSteps;                       // CompleteStep names
  std::vector<engine::Ref<engine::GameObject>> pilingMaterials;  // SetPilingMaterial objects

  void UpdateSmashedJellies() { ++smashedJellyUpdates; }
  void CheckSmashingFinished() { ++smashingChecks; }
  void ChangeLiquidColour() { ++liquidColourSteps; }
  engine::Routine MoveSmashedJellyPieces();
  void SetSpreadingState() { ++spreadingStates; }
  void UpdateSpreadingProgress(float percent) {
    spreadingProgress = percent;
    ++spreadingReports;
  }
  void SetPilingMaterial(engine::GameObject* target) { pilingMaterials.emplace_back(target); }
  void SetScrappingStage(engine::GameObject* jellyPiecesParent) {
    scrappingParent = jellyPiecesParent;
    ++scrappingStages;
  }
  void CompleteStep(const std::string& stepName) { completedSteps.push_back(stepName); }
  void DespawnPoopEffects() { ++poopEffectsHidden; }
  engine::Routine CompleteLevel();
  void SetToppingStage() { ++toppingStages; }
  // --- End of the tools' stand-in block. ---

  // ---- The openings' call. A stand-in until the level flow is built: it only records the call
  // in `received` ("StartPouringStage", "").
  void StartPouringStage();
  // ---- end of the openings' call
  // --- Stand-in for the bottle and the topping shaker: the calls they make, each only recorded.
  // The level flow of its own issue replaces this block. ---
  std::vector<float> liquidSpeeds;  // SetLiquidSpeed values, in order
  int pouringStageCompletions = 0;  // CompletePouringStage
  int toppingStageCompletions = 0;  // CompleteToppingStage
  void SetLiquidSpeed(float speed) { liquidSpeeds.push_back(speed); }
  void CompletePouringStage() { ++pouringStageCompletions; }
  void CompleteToppingStage() { ++toppingStageCompletions; }
  // --- End of the bottle's and shaker's stand-in block. ---
};

}  // namespace game
