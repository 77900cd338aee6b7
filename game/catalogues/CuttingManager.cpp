/*
 * Describes the cut shapes to the shared catalogue code and adds what differs for them: icons
 * found by cut type, two location names and the pick. A pick checks the id, writes the seen key
 * and then hands the cut type, not the id, to the regular level's flow.
 */
#include "game/catalogues/CuttingManager.h"

#include "game/levels/regular/IngredientLevelManager.h"

namespace game {

CuttingManager::CuttingManager()
    : ItemCatalogue(&CuttingManager::cutTypeProperties,
                    {.type = ItemType::CutType,
                     .name = "CuttingManager",
                     .keyPrefix = "",
                     .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::Revenge |
                               CatalogueOp::VipLevel | CatalogueOp::DayToUnlock | CatalogueOp::GoalIcon |
                               CatalogueOp::Location | CatalogueOp::Impressions | CatalogueOp::Order,
                     .defaults = DefaultUnlocks::FirstAndDefaults,
                     .olderKeyPrefix = "ACutType_",
                     .isNew = NewRule::UnlockedOrRevengeLevel,
                     .impressions = ImpressionRule::RecordOrVipVideo,
                     .order = OrderShapes::Cut}) {}

// Compares the enum value, so unlike the base version it does not need the records in type order.
// Null when no named record has the type.
Icon CuttingManager::GetIcon(int type) const {
  for (const CutTypeProperties& r : cutTypeProperties)
    if (!r.name.empty() && static_cast<int>(r.cutType) == type) return r.icon;
  return nullptr;
}

std::string CuttingManager::Location(const CutTypeProperties& r) const {
  switch (r.cutType) {
    case CutType::Poop: return "vip_cut_poop";
    case CutType::Flower: return "vip_cut_flower";
    default: return {};
  }
}

// The seen key is written before the flow is looked up, so the shape stops being new even when no
// level takes the pick.
void CuttingManager::SetCutType(int id) {
  const CutTypeProperties* r = Picked(id);
  if (!r) return;
  MarkSeen(id);
  if (IngredientLevelManager* flow = FlowOf<IngredientLevelManager>(kind().name))
    flow->StartCuttingStage(static_cast<int>(r->cutType));
}

}  // namespace game
