// The regular level's flow, carried by every regular level template: it runs the stages from the
// opened ingredient through pouring, smashing, piling, spreading, the cut or the roll and the
// toppings to serving. One exists at a time; a newer one replaces the older one's object.
// Its definition is split by stage: IngredientLevelManager.cpp holds the flow, and one
// IngredientLevel<Stage>.cpp each stage group.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/core/ItemTypes.h"
#include "game/catalogues/LiquidManager.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/catalogues/ScoopManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/Singleton.h"
#include "game/levels/regular/RegularToppingController.h"
#include "game/tools/ToolSound.h"

namespace game {

class SpatulaManager;
class ShapeCutter;
class JellyCubeRb;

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
  // ---- Editor data of the template.
  IngredientType ingredientType = IngredientType::None;
  engine::Ref<game::SpatulaManager> SpatulaManager;
  engine::Ref<engine::Collider> boundry;                // the work-area box
  ToolSound stageCompleteSound;
  engine::Ref<engine::GameObject> OpeningStage;         // carries the opening component
  engine::Ref<engine::GameObject> PouringStage;         // the bottle below it
  engine::Ref<engine::GameObject> liquidOnGround;       // the puddle
  const engine::Prefab* SmashPrefab = nullptr;          // replaces each opened piece
  engine::Ref<engine::GameObject> SmashedJellyPieces;   // loose smashed pieces
  engine::Ref<engine::GameObject> FinalSmashedJellies;  // the morphers' heaps
  float liquidSpeedWhileSmashing = 0.3f;                // the puddle's "_Speed" under a smashed piece
  engine::Ref<engine::GameObject> JellyPile;
  float liquidReduceTime = 5;  // seconds of ReduceLiquid
  engine::Ref<engine::GameObject> IngredientSpread, IngredientSpreadComplete;
  float spreadingPercentToComplete = 95;
  const engine::Prefab* GridCut = nullptr;
  const engine::Prefab* StarCut = nullptr;
  const engine::Prefab* PoopCut = nullptr;
  const engine::Prefab* FlowerCut = nullptr;
  const engine::Prefab* HeartCut = nullptr;
  const engine::Prefab* DiamondCut = nullptr;
  const engine::Prefab* FidgetPopCut = nullptr;
  const engine::Prefab* Roll = nullptr;  // the roll-cut rig
  engine::Ref<RegularToppingController> toppingController;
  engine::Ref<engine::GameObject> PaperCups;
  engine::Ref<engine::Collider> effectsBoundry;  // where the looping liquid effects wander

  // ---- Run-time state.
  std::vector<engine::Ref<engine::GameObject>> IngredientPieces;
  LevelStates currentLevelState = LevelStates::NONE;
  LiquidProperties liquidProperties;
  std::shared_ptr<engine::Material> liquidMixMaterial;  // the puddle's while pouring and smashing
  engine::Color liquidStartColour{1, 1, 1, 1}, liquidEndColour{1, 1, 1, 1};
  float liquidTime = 0;
  std::vector<LiquidMaterial> smashedJellyMaterialProperties, pilingMaterialProperties;
  engine::Color pilingStartColour{1, 1, 1, 1}, pilingEndColour{1, 1, 1, 1};
  std::shared_ptr<engine::Texture2D> scoopSmashedTexture, scoopPileTexture;
  int smashHits = 0;
  int SmashedJelliesCounter = 0;
  float SmashedJelliestimer = 0;
  int TotalJellyPrefabs = 0;
  std::vector<engine::Ref<engine::Transform>> smashedJelliesGroup1, smashedJelliesGroup2, smashedJelliesGroup3,
      smashedJelliesGroup4;
  engine::Ref<ShapeCutter> currentCutter;
  engine::Ref<engine::GameObject> JellySpreadToScrap;
  std::vector<engine::Ref<JellyCubeRb>> jellyCubes;
  std::vector<engine::Ref<engine::GameObject>> ingredientEffects;
  int step = 0;  // analytics step counter
  bool hasStarted = false;

  static constexpr float kJellyCopyHeight = -1.5f;  // world height of the jelly's smash copies

  // ---- The catalogues' calls.
  void Init();
  void StartScoopingStage(ScoopProperties record);
  engine::Routine SetPouringStage(int liquidIndex);
  void StartCuttingStage(int cutType);
  void SelectTopping(ToppingProperties record);

  // ---- The stages.
  void StartOpening();
  void StartPouringStage();
  // False, logged, for an index the liquid catalogue does not have.
  bool SetLiquidProperties(int liquidIndex);
  void CompletePouringStage();
  engine::Routine StartSmashingStage();
  void ReplaceIngredientPieces();
  // Each physics step of pouring and smashing: whole pieces knocked out of the blades' reach (off
  // the board or across it) come back.
  void ReturnStrayPieces();
  void InitSmashing();
  // Each frame of smashing (soft ingredients).
  void UpdateSmashedJellies();
  void CheckSmashingFinished();
  // Each hit of a hard piece.
  void UpdateSmashingPiecesProgress(int maxHits);
  void CompleteSmashingStage();
  void ChangeLiquidColour();
  void SetLiquidSpeed(float speed);
  engine::Routine StartPilingStage();
  void SetPilingMaterial(engine::GameObject* target);
  engine::Routine MoveSmashedJellyPieces();
  void SetSpreadingState();
  void UpdateSpreadingProgress(float percent);
  engine::Routine CompleteSpreading();
  void StartRoll();
  void SetScrappingStage(engine::GameObject* jellyPiecesParent);
  void SetToppingStage();
  void CompleteToppingStage();
  engine::Routine CompleteLevel();
  void CompleteServingState();
  engine::Routine ReduceLiquid();
  void PlayStageCompleteSound();
  void DespawnPoopEffects();
  bool ShouldActivateStinkEffects() const;
  bool ShouldActivateFireEffects() const;
  void StartStep(const std::string& stepName);
  void CompleteStep(const std::string& stepName);

  static bool IsHard(IngredientType type);
  // The smashing target of a hard level: base x maxHits, before truncation.
  double SmashTarget(int maxHits) const;

  void OnCreated() override;
  void OnStart() override;
  void OnPhysicsStep() override { UpdateJellyStates(); }

 private:
  void UpdateJellyStates();
  engine::Routine WaitToStart();
  engine::Routine StartScrapingCubes();
  void InitSmashingPieces();
  void InitChocolateSmashingPieces();
  void UpdateSmashingProgress();
  void DisableSmash();
  void SortSmashedJellyPieces();
  void HideRemaningCubes();
  engine::Transform* Parent() const;
  bool noMorpherLogged_ = false;
};

}  // namespace game
