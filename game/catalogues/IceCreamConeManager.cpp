/*
 * Sets up the cones as a catalogue kind and passes a picked cone's record to the ice-cream level
 * flow. Locks, order and seen keys come from the shared base.
 */
#include "game/catalogues/IceCreamConeManager.h"

#include "game/levels/kinds/IceCreamLevelManager.h"

namespace game {

// With the VipVideo rule a cone is reported only if it is VIP, has a location name, and the level
// is a VIP one with "RvIngredientsVIP" at 1.
IceCreamConeManager::IceCreamConeManager()
    : ItemCatalogue(
          &IceCreamConeManager::coneProperties,
          {.type = ItemType::IceCreamCone,
           .name = "IceCreamConeManager",
           .keyPrefix = "Ice Cream Cone_",
           .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::VipLevel | CatalogueOp::DayToUnlock |
                     CatalogueOp::GoalIcon | CatalogueOp::Location | CatalogueOp::Impressions | CatalogueOp::Order,
           .defaults = DefaultUnlocks::FirstAndDefaults,
           .olderKeyPrefix = "AIce Cream Cone_",
           .impressions = ImpressionRule::VipVideo,
           .order = OrderShapes::Cut}) {}

std::string IceCreamConeManager::Location(const IceCreamConeProperties& r) const {
  switch (r.coneType) {
    case IceCreamConeType::Banana: return "vip_cone_banana";
    case IceCreamConeType::EiffelTower: return "vip_cone_eiffeltower";
    default: return {};
  }
}

// An unusable id ends here, before a key is written.
void IceCreamConeManager::SelectCone(int id) {
  const IceCreamConeProperties* r = Picked(id);
  if (!r) return;
  MarkSeen(id);
  if (IceCreamLevelManager* flow = FlowOf<IceCreamLevelManager>(kind().name)) flow->SelectCone(*r);
}

}  // namespace game
