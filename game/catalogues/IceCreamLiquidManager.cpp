/*
 * Sets up the cone liquids as a catalogue kind and starts pouring when one is picked. The pick
 * goes from the seen key to the customer's reaction and then to the ice-cream level flow.
 */
#include "game/catalogues/IceCreamLiquidManager.h"

#include "game/levels/kinds/IceCreamLevelManager.h"

namespace game {

// The video rule stays at None, so IsRV is false for each liquid. The record's own isRV still
// counts for impressions.
IceCreamLiquidManager::IceCreamLiquidManager()
    : ItemCatalogue(&IceCreamLiquidManager::liquidProperties,
                    {.type = ItemType::IceCreamLiquid,
                     .name = "IceCreamLiquidManager",
                     .keyPrefix = "Ice Cream Liquid_",
                     .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::Revenge |
                               CatalogueOp::VipLevel | CatalogueOp::DayToUnlock | CatalogueOp::GoalIcon |
                               CatalogueOp::Location | CatalogueOp::Impressions | CatalogueOp::Order,
                     .defaults = DefaultUnlocks::AllButPremium,
                     .olderKeyPrefix = "AIce Cream Liquid_",
                     .impressions = ImpressionRule::RecordOrVipVideo,
                     .order = OrderShapes::Liquid}) {}

// An empty name keeps the liquid out of RVImpression, even if its record has isRV set.
std::string IceCreamLiquidManager::Location(const IceCreamLiquidProperties& r) const {
  switch (r.liquidType) {
    case IceCreamLiquidType::Rainbow: return "vip_cone_syrup_rainbow";
    case IceCreamLiquidType::Abstract_1: return "vip_cone_syrup_abstract1";
    case IceCreamLiquidType::Abstract_2: return "vip_cone_syrup_abstract2";
    default: return {};
  }
}

void IceCreamLiquidManager::SetLiquid(int id) {
  const IceCreamLiquidProperties* r = Picked(id);
  if (!r) return;
  MarkSeen(id);
  if (IsRevenge(id)) CountRevengePick();
  if (IceCreamLevelManager* flow = FlowOf<IceCreamLevelManager>(kind().name)) {
    // The properties go in first, so the flow already holds this pick when pouring starts.
    flow->SetLiquidProperties(*r);
    flow->StartPouringStage();
  }
}

}  // namespace game
