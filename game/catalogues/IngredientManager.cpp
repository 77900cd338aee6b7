/*
 * Turns the pick of an ingredient into a running regular level. LoadIngredient writes the keys,
 * settles the revenge goal, removes the old level, moves the camera, waits, and then spawns and
 * starts the new template. Scoop levels take a shorter path through LoadScoopLevel. Both share
 * loadedIngredient, which holds the level in play until the next load or FinishLevel removes it.
 */
#include "game/catalogues/IngredientManager.h"

#include "engine/pool/PoolManager.h"
#include "game/core/CameraManager.h"
#include "game/core/CoreLinks.h"
#include "game/core/HandController.h"
#include "game/core/LevelManager.h"
#include "game/core/MainManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/ui/UIController.h"

namespace game {

IngredientManager::IngredientManager()
    : ItemCatalogue(
          &IngredientManager::ingredientProperties,
          {.type = ItemType::Ingredient,
           .name = "IngredientManager",
           .keyPrefix = "Ingredient_",
           .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::Revenge | CatalogueOp::VipLevel |
                     CatalogueOp::RewardedVideo | CatalogueOp::DayToUnlock | CatalogueOp::GoalIcon |
                     CatalogueOp::Location | CatalogueOp::Impressions | CatalogueOp::Order | CatalogueOp::GoalRecord,
           .watchedKey = true,
           .defaults = DefaultUnlocks::FirstAndDefaults,
           .olderKeyPrefix = "AIngredient_",
           .isNew = NewRule::UnlockedOrRevengeLevel,
           .isRV = VideoRule::RecordOrVipVideo,
           .impressions = ImpressionRule::IsRV,
           .order = OrderShapes::Ingredient}) {}

// Init and UnlockAll come through here as well, so revenge ingredients unlocked by them are not
// shown as new either. The seen key is set whatever the unlock value is.
void IngredientManager::SetItemUnlock(int id, int unlock) {
  ItemCatalogue::SetItemUnlock(id, unlock);
  if (Named(id) && IsRevenge(id)) engine::Prefs::SetInt(SeenKey(ingredientProperties[id]), 1);
}

// Narrower than the base version, which clears the flag of every named record: unlocked and
// non-revenge ingredients keep theirs.
void IngredientManager::ResetRVWatched() {
  for (int id = 0; id < Count(); ++id)
    if (Named(id) && IsRevenge(id) && ingredientProperties[id].isRV && !CheckItemUnlocked(id))
      engine::Prefs::SetInt(WatchedKey(ingredientProperties[id]), 0);
}

std::string IngredientManager::Location(const IngredientProperties& r) const {
  switch (r.ingredientType) {
    case IngredientType::HotDog: return "vip_ingredient_hotdog";
    case IngredientType::Cake: return "vip_ingredient_cake";
    case IngredientType::Poop: return "revenge_ingredient_poop";
    case IngredientType::HotPepper: return "revenge_ingredient_hotpepper";
    default: return {};
  }
}

engine::Routine IngredientManager::LoadIngredient(int id) {
  const IngredientProperties* picked = Picked(id);
  if (!picked) co_return;
  // A copy: the record must outlive the waits below whatever happens to the list.
  IngredientProperties r = *picked;
  // One snapshot serves the whole goal check, taken before CountRevengePick runs.
  LevelContext level = CurrentLevel();
  MarkSeen(id);
  UIController* ui = UIController::Instance();
  bool ingredientGoal = level.revengeLevel && level.goalType == RevengeGoalType::Ingredient;
  if (IsRevenge(id)) {
    if (level.revengeLevel) {
      // Only a pick on a revenge level sets the watched flag; elsewhere a revenge pick leaves it
      // alone.
      if (!IsRVWatched(id)) engine::Prefs::SetInt(WatchedKey(r), 1);
      // Hosted here, so that the panel's scroll hint stopping the controller's routines spares it.
      if (ingredientGoal && ui)
        StartRoutine(r.name == level.goal ? ui->PlayGoalAnim(true) : ui->GoalExit(0.75f, false));
    }
    // Outside the level check on purpose: CountRevengePick itself chooses between the revenge and
    // the ordinary reaction.
    CountRevengePick();
  } else if (ingredientGoal && ui) {
    // An ordinary ingredient misses an ingredient goal just as a wrong revenge one does, so the
    // goal leaves in the same way.
    StartRoutine(ui->GoalExit(0.75f, false));
  }
  // The scoop levels' own ingredient opens only with a flavour: its template has no opening of
  // its own, so loaded bare it would never start. Its pick asks for the flavour instead.
  if (r.ingredientType == IngredientType::Scoop) {
    // Returns before DestroyLoadedLevel, so a level in play stays until a flavour is picked.
    if (ui) ui->SetScoopPanel();
    co_return;
  }
  // The old level goes before the waits, so it is not on show during the camera move.
  DestroyLoadedLevel();

  CameraManager* cameras = CameraManager::Instance();
  if (r.ingredientType == IngredientType::Jelly) {
    if (cameras) cameras->ActivateCamera(8);
    // Jelly waits 0.1 s, and not at all while the level count is 0; the other ingredients wait a
    // full second at any count.
    if (LevelManager::LEVELCOUNT.Get() >= 1) co_await engine::WaitSeconds{0.1f};
  } else {
    if (cameras) cameras->ActivateCamera(11);
    co_await engine::WaitSeconds{1.0f};
  }

  IngredientLevelManager* flow = SpawnLevel(r.ingredientPrefab, r.name);
  // On the very first level the loading screen is lifted before the null check, so a missing
  // template does not leave it up. A level that did spawn gets 0.3 s more before Init.
  if (LevelManager::LEVELCOUNT.Get() == 0) {
    if (MainManager* main = MainManager::Instance()) main->ToggleFirstLevelLoadingScreen(false);
    if (!flow) co_return;
    co_await engine::WaitSeconds{0.3f};
  }
  if (flow) flow->Init();
}

// The record is taken by value, so the routine keeps its own copy across the wait.
engine::Routine IngredientManager::LoadScoopLevel(ScoopProperties scoopRecord) {
  DestroyLoadedLevel();
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(20);
  co_await engine::WaitSeconds{1.0f};
  IngredientLevelManager* flow = SpawnLevel(scoopIngredientProperties.ingredientPrefab, scoopIngredientProperties.name);
  if (!flow) co_return;
  // Init comes first; the scooping stage starts on a flow already set up.
  flow->Init();
  flow->StartScoopingStage(scoopRecord);
}

void IngredientManager::DestroyLoadedLevel() {
  if (!loadedIngredient) return;
  engine::Destroy(loadedIngredient.get());
  // Cleared at once, so a second call finds nothing to destroy.
  loadedIngredient.reset();
}

// A prefab "Soup" is looked up as "Levels/Soup". Null can also mean that a template was spawned
// but has no flow.
IngredientLevelManager* IngredientManager::SpawnLevel(const std::string& prefab, const std::string& recordName) {
  std::string path = "Levels/" + prefab;
  const engine::Prefab* level = engine::Prefabs::Find(path);
  if (!level) {
    engine::Log::Error("IngredientManager: the level template '" + path + "' of '" + recordName +
                       "' does not exist; no level is loaded");
    return nullptr;
  }
  engine::GameObject* go = engine::PoolManager::Spawn(level);
  // Stored before the flow is looked for, so an object without one is still owned and removed by
  // the next DestroyLoadedLevel.
  loadedIngredient = go;
  auto* flow = go ? go->GetComponentInChildren<IngredientLevelManager>(true) : nullptr;
  if (!flow) engine::Log::Error("IngredientManager: the level template '" + path + "' carries no regular level flow");
  return flow;
}

// With no level loaded the hands are left as they are.
void IngredientManager::FinishLevel() {
  if (!loadedIngredient) return;
  if (HandController* hands = HandController::Instance()) hands->ResetHandPositions(true);
  DestroyLoadedLevel();
}

namespace {

const bool linked = [] {
  // Lets core code end the regular level without including this class; with no instance the call
  // does nothing.
  coreLinks.catalogues.finishRegularLevel = [] {
    if (IngredientManager* ingredients = IngredientManager::Instance()) ingredients->FinishLevel();
  };
  return true;
}();

}  // namespace

}  // namespace game
