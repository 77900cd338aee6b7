// The regular level's first stages: the opening action of the ingredient (or the scoop stage), then
// the liquid's pick and the bottle.
#include "game/levels/regular/IngredientLevelManager.h"

#include <string>
#include <type_traits>

#include "engine/render/Renderer.h"
#include "game/core/SNPInterstitials.h"
#include "game/levels/regular/BananaPeeling.h"
#include "game/levels/regular/BottleController.h"
#include "game/levels/regular/CakeCutting.h"
#include "game/levels/regular/ChocolateOpening.h"
#include "game/levels/regular/CookieOpening.h"
#include "game/levels/regular/DoritoOpening.h"
#include "game/levels/regular/HotDogOpening.h"
#include "game/levels/regular/HotPepperSpawning.h"
#include "game/levels/regular/IngredientLevelHelpers.h"
#include "game/levels/regular/IngredientLiquidMix.h"
#include "game/levels/regular/JellyPeeling.h"
#include "game/levels/regular/MnMOpening.h"
#include "game/levels/regular/PizzaOpening.h"
#include "game/levels/regular/PoopSpawning.h"
#include "game/levels/regular/ScoopController.h"
#include "game/levels/regular/WatermelonSlicing.h"

namespace game {

using engine::GameObject;
using namespace ingredient_level;

// Both textures are stored before the scoop stage is looked up, so they are set even when that
// lookup fails. StartRoll later hands the piling one to the roll.
void IngredientLevelManager::StartScoopingStage(ScoopProperties record) {
  scoopSmashedTexture = record.smashingTexture;
  scoopPileTexture = record.pilingTexture;
  auto* scoop = OpeningStage ? OpeningStage->GetComponent<ScoopController>() : nullptr;
  if (!scoop) {
    engine::Log::Error("IngredientLevelManager: the opening stage carries no scoop stage for '" + record.name + "'");
    return;
  }
  scoop->StartStage(record);
}

namespace {

// Starts the opening component T on the stage: its StartStage is a routine hosted on the flow,
// or a plain call. False when the stage does not carry one.
template <class T>
bool StartOpeningOf(GameObject* stage, engine::Component* flow) {
  // A null stage and a stage without the component give the same result, false, and the caller
  // logs it.
  T* opening = stage ? stage->GetComponent<T>() : nullptr;
  if (!opening) return false;
  // The choice is made at compile time from the return type of StartStage. CookieOpening returns a
  // routine, which the flow has to host for it to run on; HotDogOpening returns nothing and is
  // simply called. A normal if would not compile, since both branches would have to be valid for
  // each type.
  if constexpr (std::is_same_v<decltype(opening->StartStage()), engine::Routine>)
    flow->StartRoutine(opening->StartStage());
  else
    opening->StartStage();
  return true;
}

// One row ties an ingredient type to its starter. The component name serves the error message
// alone, so a wrong name would mislead the log but not change what starts.
struct Opening {
  IngredientType type;
  const char* component;
  bool (*start)(GameObject*, engine::Component*);
};

// The opening of each ingredient type; the pizza's serves the donut too.
constexpr Opening kOpenings[] = {
    {IngredientType::Jelly, "JellyPeeling", StartOpeningOf<JellyPeeling>},
    {IngredientType::Watermelon, "WatermelonSlicing", StartOpeningOf<WatermelonSlicing>},
    {IngredientType::Banana, "BananaPeeling", StartOpeningOf<BananaPeeling>},
    {IngredientType::MNM, "MnMOpening", StartOpeningOf<MnMOpening>},
    {IngredientType::Cookie, "CookieOpening", StartOpeningOf<CookieOpening>},
    {IngredientType::Doritos, "DoritoOpening", StartOpeningOf<DoritoOpening>},
    {IngredientType::HotDog, "HotDogOpening", StartOpeningOf<HotDogOpening>},
    {IngredientType::Cake, "CakeCutting", StartOpeningOf<CakeCutting>},
    {IngredientType::Poop, "PoopSpawning", StartOpeningOf<PoopSpawning>},
    {IngredientType::Donut, "PizzaOpening", StartOpeningOf<PizzaOpening>},
    {IngredientType::Pizza, "PizzaOpening", StartOpeningOf<PizzaOpening>},
    {IngredientType::Chocolate, "ChocolateOpening", StartOpeningOf<ChocolateOpening>},
    {IngredientType::HotPepper, "HotPepperSpawning", StartOpeningOf<HotPepperSpawning>},
};

}  // namespace

// The state changes before the lookup, so the next physics step no longer sees NONE and does not
// open the ingredient again, even when no component was found.
void IngredientLevelManager::StartOpening() {
  currentLevelState = LevelStates::OPENING;
  // None opens nothing; a scoop level's stage is started by the flavour pick.
  for (const Opening& o : kOpenings) {
    // The first row with the level's type decides, and the loop ends there whether or not the
    // start worked. A second row for the same type would never be reached.
    if (o.type != ingredientType) continue;
    if (!o.start(OpeningStage.get(), this))
      engine::Log::Error(std::string("IngredientLevelManager: the opening stage carries no ") + o.component +
                         "; the level cannot open its ingredient");
    return;
  }
}

// ---- Pouring

void IngredientLevelManager::StartPouringStage() {
  // The opening's continue callback starts pouring once; a second call would swap the pieces again.
  if (currentLevelState != LevelStates::NONE && currentLevelState != LevelStates::OPENING) {
    // NONE is accepted besides OPENING because a scoop level does not pass through StartOpening
    // and can still be in NONE when it gets here.
    engine::Log::Warning("IngredientLevelManager: pouring asked for again; ignored");
    return;
  }
  Camera(8);
  if (UIController* ui = UI()) ui->SetLiquidPanel();
  ReplaceIngredientPieces();
  currentLevelState = LevelStates::POURING;
  StartStep("regular_pour");
}

// Runs after the liquid is picked: the liquid's data is set first, then the hand moves to the
// bottle, and the bottle's stage starts when that movement is over. A bad index or a missing
// bottle ends the routine before the hand moves.
engine::Routine IngredientLevelManager::SetPouringStage(int liquidIndex) {
  if (!SetLiquidProperties(liquidIndex)) co_return;
  BottleController* bottle = PouringStage ? PouringStage->GetComponentInChildren<BottleController>(true) : nullptr;
  if (!bottle) {
    engine::Log::Error("IngredientLevelManager: the pouring stage has no bottle");
    co_return;
  }
  // The bottle can be destroyed while the hand is moving, so it is held by a checked reference
  // across the wait.
  engine::Ref<BottleController> held = bottle;
  co_await bottle->MoveHandToBottle();
  if (held) held->StartStage();
}

// Spreads one catalogue record over the level: the puddle, the colours and materials of later
// stages, the pieces and the bottle. A rejected index returns before anything is changed.
bool IngredientLevelManager::SetLiquidProperties(int liquidIndex) {
  LiquidManager* liquids = LiquidManager::Instance();
  // With six liquids the indexes 0 to 5 pass. The negative test has to stay in front of the
  // conversion to size_t below, where -1 would become a huge index.
  if (!liquids || liquidIndex < 0 || liquidIndex >= static_cast<int>(liquids->liquidProperties.size())) {
    engine::Log::Error("IngredientLevelManager: no liquid " + std::to_string(liquidIndex) + " to pour");
    return false;
  }
  // The level keeps its own copy of the record; the stink and fire tests read the liquid type from
  // it.
  liquidProperties = liquids->liquidProperties[static_cast<size_t>(liquidIndex)];
  if (auto* puddle = liquidOnGround ? liquidOnGround->GetComponent<engine::Renderer>() : nullptr) {
    // The puddle's material is kept so that SetLiquidSpeed can change it later. Without a puddle
    // renderer this block is skipped and the rest of the liquid is still set.
    liquidMixMaterial = puddle->material();
    liquidMixMaterial->SetMainTexture(liquidProperties.liquidMixMaterial.texture);
    liquidMixMaterial->SetColor(liquidProperties.liquidMixMaterial.colour);
  }
  liquidStartColour = liquidProperties.liquidStartColour;
  liquidEndColour = liquidProperties.liquidEndColour;
  // The smashing and piling looks are only stored here; StartRoll, for one, passes the piling
  // materials on to the roll.
  smashedJellyMaterialProperties = liquidProperties.smashingMaterial;
  pilingMaterialProperties = liquidProperties.pilingMaterial;
  pilingStartColour = liquidProperties.pilingStartColour;
  pilingEndColour = liquidProperties.pilingEndColour;
  IngredientLiquidMix::SetLiquidOnPieces(IngredientPieces, ingredientType, liquidProperties);
  // The bottle is optional at this point: without one the function still returns true, and
  // SetPouringStage reports the missing bottle itself.
  if (BottleController* bottle = PouringStage ? PouringStage->GetComponentInChildren<BottleController>(true) : nullptr)
    bottle->SetLiquid(liquidProperties);
  return true;
}

void IngredientLevelManager::SetLiquidSpeed(float speed) {
  // Before a liquid has been set on a puddle there is no material, and the call does nothing.
  if (liquidMixMaterial) liquidMixMaterial->SetFloat("_Speed", speed);
}

// The pouring step is reported as ended while it is still the current one, before smashing can
// start another.
void IngredientLevelManager::CompletePouringStage() {
  CompleteStep("regular_pour");
  // Scaled game time stands still from here until the callback sets the scale back to 1. Smashing
  // is started from that callback too, so both depend on it being called.
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_syrup_pour_regular", this, [this] {
    engine::Time::SetTimeScale(1);
    StartRoutine(StartSmashingStage());
  });
}

}  // namespace game
