// The waffle level's flow, carried by its level template: the ingredients dropped into the dough,
// mixing with the whisk, pouring and pressing in the picked mold, spreading every piece with the
// knife, stacking, the whipped cream, toppings (once unlocked) and serving. Its pieces and tools do
// the work of the single objects and report here; this flow ends each stage as the stage-end
// frame does, with the differences of this level kind.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/catalogues/ToppingManager.h"
#include "game/catalogues/WaffleIngredientManager.h"
#include "game/catalogues/WaffleMoldManager.h"
#include "game/catalogues/WaffleSpreadManager.h"
#include "game/catalogues/WaffleWhippedCreamManager.h"
#include "game/core/Singleton.h"
#include "game/levels/kinds/Waffle.h"
#include "game/levels/kinds/WaffleIngredient.h"
#include "game/levels/kinds/WaffleMold.h"
#include "game/levels/kinds/WaffleToppingController.h"
#include "game/tools/ToolSound.h"
#include "game/tools/TouchSubscription.h"
#include "game/tools/WaffleKnife.h"
#include "game/tools/WaffleSpread.h"

namespace game {

// INGREDIENT is never entered: the ingredient stage runs in NONE.
enum class WaffleLevelStates { NONE = 0, INGREDIENT, MIXING, WAFFLEMAKING, SPREADING, WHIPPEDCREAM, TOPPING, SERVING };

class WaffleLevelManager : public engine::Component, public Singleton<WaffleLevelManager> {
 public:
  static constexpr engine::Vec3 kStageEffectSpot{30, 0, 0};
  static constexpr float kTiltTime = 0.15f;  // the whisk turning on or off
  static constexpr engine::Vec3 kWhiskUp{45, 0, 0}, kWhiskDown{0, 0, 0};
  static constexpr float kCreamDrop = 25;  // the piping animation comes down from this far above

  WaffleLevelStates currentLevelState = WaffleLevelStates::NONE;
  ToolSound stageCompleteSound;
  engine::Ref<WaffleMold> waffleMold;
  engine::Ref<Waffle> waffle;
  WaffleMoldProperties moldProperties;

  // Editor data.
  engine::Ref<engine::GameObject> bowl;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> dough;
  engine::Ref<engine::Animator> stirAnim;  // a collider among its children bounds the whisk
  engine::Ref<engine::Animator> pourAnim;  // state "Pour"
  engine::Ref<engine::Collider> ingredientSpawnPoint;
  engine::Ref<engine::Transform> ingredientDropPoint;  // its height is the dough's surface
  engine::Ref<engine::Transform> ingredientSubmergePoint;
  float ingredientFallTime = 0.6f;
  float ingredientSpawnDelay = 0.35f;
  engine::Ref<engine::GameObject> mixer;  // the whisk
  float mixingTime = 4;
  float mixerInputMultiplier = 1;
  float mixerBoundsOffset = 0.1f;
  engine::Ref<engine::GameObject> bowlColliders;
  engine::Ref<engine::Transform> pouringPosition;
  engine::Ref<engine::GameObject> plate;
  engine::Ref<WaffleKnife> knife;
  float spreadSpawnDelay = 0.3f;
  engine::Ref<engine::Transform> waffleStackPosition;
  engine::Ref<WaffleToppingController> toppingController;
  const engine::Prefab* ingredientEffect = nullptr;
  engine::Ref<engine::GameObject> mixingEffect;  // its child 0 takes the dough colour

  // Run-time.
  std::vector<engine::Ref<WaffleIngredient>> ingredients;
  LiquidMaterial mixMaterial;
  int ingredientIndex = 0;
  float mixingProgress = 0;
  float mixerOffset = 0;
  engine::Vec3 mixerStartPos{0}, mixerDir{0}, mixerPos{0};
  engine::Bounds mixingBounds;
  engine::Color doughStartColour{1, 1, 1, 1};
  bool canMix = false, isMixing = false, mixingTutorialShown = false;
  engine::TweenRef mixerTween;
  ToolSound mixingSound;
  ToolSound pouringSound;
  bool canPour = false, isPouring = false;
  std::vector<engine::Ref<WaffleSpread>> waffleSpreads;
  // By waffle piece. Reports for a piece past the end grow it (a scene may spread without picks).
  std::vector<float> spreadingProgress;
  ToolSound whippedCreamSound;
  bool isHeld = false;
  int step = 0;

  // Every pick as it arrives (call, record name), taken or not, and the spread pick's routine ends:
  // what the panels calling in can check.
  std::vector<std::pair<std::string, std::string>> received;
  int routinesFinished = 0;

  // The catalogues' picks.
  void SelectIngredient(WaffleIngredientProperties record);
  void SelectMold(WaffleMoldProperties record);
  engine::Routine SelectSpread(WaffleSpreadProperties record);
  void SelectWhippedCream(WaffleWhippedCreamProperties record);
  void SelectTopping(ToppingProperties record);
  // A piece's spread morpher, whenever its blend changes. A negative index is logged and dropped.
  void UpdateSpreadingProgress(float fraction, int index);
  // The Done button.
  void FinishButton();
  // From the animations' events and the shaker.
  void PlayPouringSound();
  void CompletePouring();
  void CompleteWhippedCreamStage();
  void CompleteToppingStage();
  void PlayStageCompleteSound();
  void StartStep(const std::string& stepName);
  void CompleteStep(const std::string& stepName);
  // The start routine again.
  void Init();
  // A dropped ingredient's turn: the template's angles with a random whole angle of 0 to 358 on
  // each axis the value names (X, Y, Z, the pairs, or All).
  static engine::Vec3 IngredientRotation(engine::Vec3 euler, Axis axis);

  void OnTap();
  void OnHold(bool held);
  void OnStop();

  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine LevelStart();
  engine::Routine SpawnIngredients(WaffleIngredientProperties record);
  engine::Routine DropIngredient(WaffleIngredientProperties record, engine::Vec3 at);
  engine::Routine LandingEffect(engine::Vec3 at);
  void IngredientsDone();
  void StartMixing();
  engine::Routine WhiskIn();
  void Turn(bool on);
  void MoveWhisk();
  void Mix();
  void SetDoughColour(float t);
  void CompleteMixing();
  engine::Routine WhiskOut();
  void StartWaffleMaking();
  engine::Routine MoldIn();
  void Pour();
  engine::Routine BowlOut();
  engine::Routine Pressing();
  engine::Routine WaffleOut();
  void StartSpreading();
  engine::Routine Spreading(WaffleSpreadProperties record);
  engine::Routine SpawnSpreads(WaffleSpreadProperties record);
  void CompleteSpreading();
  engine::Routine Stacking();
  void StartWhippedCream();
  engine::Routine CreamIn();
  engine::Routine CreamOut();
  void AfterCream();
  void StartToppings();
  engine::Routine Serving();

  TouchSubscription touch_;
  bool ingredientPicked_ = false;
  bool spreadPicked_ = false;
  bool creamPicked_ = false;
  bool pouringDone_ = false;
  bool spreadingDone_ = false;
  bool creamDone_ = false;
};

}  // namespace game
