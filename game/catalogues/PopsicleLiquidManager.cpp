/*
 * Handles the pick of a popsicle syrup and passes it to the popsicle level by id. The constructor
 * sets up the ItemCatalogue base, including the goal record that GetGoalLiquid returns, and
 * SetLiquid calls the base's checks and marks before it reaches the level.
 */
#include "game/catalogues/PopsicleLiquidManager.h"

#include "game/levels/kinds/PopsicleLevelManager.h"

namespace game {

PopsicleLiquidManager::PopsicleLiquidManager()
    : ItemCatalogue(
          &PopsicleLiquidManager::liquidProperties,
          {.type = ItemType::PopsicleSyrup,
           .name = "PopsicleLiquidManager",
           .keyPrefix = "Popsicle Syrup_",
           .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::Revenge | CatalogueOp::VipLevel |
                     CatalogueOp::RewardedVideo | CatalogueOp::DayToUnlock | CatalogueOp::GoalIcon |
                     CatalogueOp::Location | CatalogueOp::Impressions | CatalogueOp::Order | CatalogueOp::GoalRecord,
           .watchedKey = true,
           .defaults = DefaultUnlocks::AllButPremium,
           .olderKeyPrefix = "APopsicle Syrup_",
           .isRV = VideoRule::RecordUnwatched,
           .impressions = ImpressionRule::RecordOrVipVideo,
           .order = OrderShapes::Liquid}) {}

// Covers the VIP and the revenge syrups, told apart by the prefix of the name. Rainbow, value 10
// and so record 9, gives "vip_popsicle_syrup_rainbow", while Milk gives an empty string.
std::string PopsicleLiquidManager::Location(const PopsicleLiquidProperties& r) const {
  switch (r.liquidType) {
    case PopsicleLiquidType::Rainbow: return "vip_popsicle_syrup_rainbow";
    case PopsicleLiquidType::Abstract_1: return "vip_popsicle_syrup_abstract1";
    case PopsicleLiquidType::Abstract_2: return "vip_popsicle_syrup_abstract2";
    case PopsicleLiquidType::Disgusting: return "revenge_popsicle_syrup_disgusting";
    case PopsicleLiquidType::HotSauce: return "revenge_popsicle_syrup_hotsauce";
    default: return {};
  }
}

void PopsicleLiquidManager::SetLiquid(int id) {
  if (!Picked(id)) return;
  MarkSeen(id);
  MarkWatchedIfPaid(id);
  // A plain call, not a routine, so the syrup is set before SetLiquid returns. The id is passed on
  // only after Picked has accepted it.
  if (PopsicleLevelManager* flow = FlowOf<PopsicleLevelManager>(kind().name)) flow->SetLiquidProperties(id);
}

}  // namespace game
