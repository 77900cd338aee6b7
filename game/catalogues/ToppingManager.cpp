/*
 * Sets the rules of the topping catalogue and routes a picked topping to the flow of the level in
 * play. The current level kind decides three things: which seen key is used, which location name
 * is given and which flow gets the record. A pick updates the stored keys before it looks for the
 * flow.
 */
#include "game/catalogues/ToppingManager.h"

#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"

namespace game {
namespace {

// The location names of the toppings that have one, per level kind.
std::string LocationOn(LevelType kind, ToppingType type) {
  // The name is built as group, level part and topping: Petals on a waffle level gives
  // "vip_waffle_topping_petals". An empty result means the topping has no location on that kind of
  // level.
  std::string prefix;
  switch (kind) {
    case LevelType::Regular: prefix = "_topping_"; break;
    case LevelType::IceCreamCone: prefix = "_cone_topping_"; break;
    case LevelType::SnowCone: prefix = "_snowcone_topping_"; break;
    case LevelType::Waffle: prefix = "_waffle_topping_"; break;
    default: return {};
  }
  // The VIP toppings have a name on all four kinds above, so they are matched before the revenge
  // toppings are narrowed down.
  switch (type) {
    case ToppingType::Petals: return "vip" + prefix + "petals";
    case ToppingType::Pretzel: return "vip" + prefix + "pretzel";
    default: break;
  }
  // Only the regular and cone levels offer the revenge toppings.
  if (kind != LevelType::Regular && kind != LevelType::IceCreamCone) return {};
  switch (type) {
    case ToppingType::Cockroaches: return "revenge" + prefix + "cockroach";
    case ToppingType::Nails: return "revenge" + prefix + "nail";
    case ToppingType::Worms: return "revenge" + prefix + "worm";
    case ToppingType::HotPepper: return "revenge" + prefix + "hotpepper";
    default: return {};
  }
}

}  // namespace

ToppingManager::ToppingManager()
    : ItemCatalogue(
          &ToppingManager::toppingProperties,
          {.type = ItemType::Topping,
           .name = "ToppingManager",
           .keyPrefix = "Topping_",
           .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::Revenge | CatalogueOp::VipLevel |
                     CatalogueOp::RewardedVideo | CatalogueOp::DayToUnlock | CatalogueOp::Location |
                     CatalogueOp::Impressions | CatalogueOp::Order | CatalogueOp::GoalRecord,
           .watchedKey = true,
           .defaults = DefaultUnlocks::AllButPremium,
           .olderKeyPrefix = "ATopping_",
           .isNew = NewRule::UnlockedOrRevengeLevel,
           .isRV = VideoRule::RecordUnwatched,
           .impressions = ImpressionRule::RecordOrVipVideo,
           .order = OrderShapes::Liquid}) {}

void ToppingManager::SetData() {
  ItemCatalogue::SetData();
  // The target must stay spelled as SeenKey spells it for cone levels, or toppings already seen
  // there would show as new again. Records without a name have no key to carry over.
  for (const ToppingProperties& r : toppingProperties)
    if (!r.name.empty())
      CatalogueKeys::CopyOlder("AIceCreamTopping_" + r.name + "_New", "Ice Cream Topping_" + r.name + "_New");
}

std::string ToppingManager::SeenKey(const ToppingProperties& r) const {
  switch (CurrentLevel().kind) {
    case LevelType::Regular: return "Topping_" + r.name + "_New";
    case LevelType::IceCreamCone: return "Ice Cream Topping_" + r.name + "_New";
    // Every kind other than regular and cone shares the waffle key.
    default: return "Waffle Topping_" + r.name + "_New";
  }
}

std::string ToppingManager::Location(const ToppingProperties& r) const {
  return LocationOn(CurrentLevel().kind, r.toppingType);
}

void ToppingManager::SetTopping(int id) {
  const ToppingProperties* r = Picked(id);
  // An id that gives no record leaves both keys and the level untouched.
  if (!r) return;
  MarkSeen(id);
  MarkWatchedIfPaid(id);
  switch (CurrentLevel().kind) {
    case LevelType::Regular:
      if (auto* flow = FlowOf<IngredientLevelManager>(kind().name)) flow->SelectTopping(*r);
      break;
    case LevelType::IceCreamCone:
      if (auto* flow = FlowOf<IceCreamLevelManager>(kind().name)) flow->SelectTopping(*r);
      break;
    case LevelType::Waffle:
      if (auto* flow = FlowOf<WaffleLevelManager>(kind().name)) flow->SelectTopping(*r);
      break;
    // Other kinds, snow cones among them, have no flow here, so the pick ends with its keys.
    default: break;
  }
}

}  // namespace game
