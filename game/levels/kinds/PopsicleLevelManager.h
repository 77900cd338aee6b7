// The popsicle level's flow, carried by the popsicle level template: the mold drops in, the picked
// ingredients fall into it, the syrup machine fills it, the freezer freezes it, toppings are shaken
// over it once they are unlocked, and the popsicle is served. One exists at a time; a newer one
// replaces the older one's object.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/core/Singleton.h"
#include "game/levels/kinds/PopsicleMold.h"
#include "game/levels/kinds/PopsicleSyrupController.h"
#include "game/levels/kinds/PopsicleToppingController.h"
#include "game/tools/ToolSound.h"

namespace game {

enum class PopsicleLevelStates {
  NONE = 0,
  INGREDIENTS = 1,
  SYRUP = 2,
  FREEZE = 3,
  TOPPINGS = 4,
  DIP = 5,  // never entered
  SERVING = 6,
};

class PopsicleLevelManager : public engine::Component, public Singleton<PopsicleLevelManager> {
 public:
  // Physics layers of the ingredient pieces and of the toppings.
  static constexpr int kIngredientLayer = 9;
  static constexpr int kToppingLayer = 14;

  PopsicleLevelStates currentLevelState = PopsicleLevelStates::NONE;
  PopsicleMoldType moldType = PopsicleMoldType::None;
  ToolSound stageCompleteSound;
  engine::Ref<PopsicleMold> mold;               // the spawned mold
  engine::Ref<engine::Transform> moldPosition;  // where the mold comes to rest
  float moldEnterTime = 0.5f;
  int ingredientCount = 3;         // picks that make the ingredient stage
  int currentIngredientCount = 0;  // picks whose pieces have all been spawned
  std::vector<engine::Ref<engine::GameObject>> ingredients;
  engine::Ref<PopsicleSyrupController> syrupController;
  engine::Ref<engine::GameObject> syrupMachine;  // its second child shows the syrup's colour
  engine::Ref<engine::GameObject> freezer;
  engine::Ref<engine::ParticleSystem> freezeEffects;
  bool isFreezing = false;  // not read
  engine::Ref<PopsicleToppingController> popsicleToppingController;
  engine::Ref<engine::Transform> popsicleToppingPosition;  // where the mold is shown for the toppings
  bool customerHappy = true;                               // not read
  bool hasStarted = false;                                 // not read
  int step = 0;                                            // the analytics step within the level
  bool moldPicked = false;                                 // a mold pick came: later ones are ignored
  MoldProperties moldProperties;                           // the picked mold
  PopsicleIngredientProperties lastIngredient;             // the latest pick the stage took

  // The catalogues' picks. StartGame runs on this object, SelectIngredient on the catalogue's.
  engine::Routine StartGame(MoldProperties properties);
  engine::Routine SelectIngredient(PopsicleIngredientProperties properties);
  // A syrup pick, by its index in the syrup catalogue's records.
  void SetLiquidProperties(int liquidIndex);
  // The syrup machine filled the mold; the shaker's "post_topping" closed.
  void CompletePouringStage();
  void CompleteToppingStage();
  // The praise's stage sound (force is not read).
  void PlayStageCompleteSound(bool force);

  // Forwards without callers in the game.
  void Init(MoldProperties properties) { StartRoutine(StartGame(std::move(properties))); }
  void SetLiquid(int liquidIndex) { SetLiquidProperties(liquidIndex); }
  void SetlectTopping(PopsicleToppingProperties properties);

  void StartStep(const std::string& stepName);
  void CompleteStep(const std::string& stepName);

  void OnCreated() override { AssignInstance(this); }
  void OnStart() override;

 private:
  engine::Routine SpawnMold(std::string moldPrefab);
  void StartIngredientStage();
  engine::Routine SpawnIngredients(PopsicleIngredientProperties properties);
  engine::Routine CompleteIngredientStage();
  void StartSyrupStage();
  void StartFreezingStage();
  engine::Routine FreezePopsicle();
  void CompleteFreezingStage();
  engine::Routine StartToppingStage();
  engine::Routine CompleteLevel();
  engine::Routine CompleteLevelWithoutToppings();
  engine::Vec3 ServingTurn() const;
  engine::Transform* Parent() const { return transform()->parent(); }

  int picksStarted_ = 0;  // ingredient picks taken, finished or still falling
};

}  // namespace game
