/*
 * Turns a picked liquid id into the pouring stage of the regular level, and leaves the unlock
 * state to LiquidUnlockManager. The constructor only configures the ItemCatalogue base, whose
 * helpers SetLiquid strings together. Both unlock overrides look the registry up on each call, so
 * no unlock flag is held here.
 */
#include "game/catalogues/LiquidManager.h"

#include "game/catalogues/LiquidUnlockManager.h"
#include "game/levels/regular/IngredientLevelManager.h"

namespace game {

LiquidManager::LiquidManager()
    : ItemCatalogue(
          &LiquidManager::liquidProperties,
          {.type = ItemType::Liquid,
           .name = "LiquidManager",
           .keyPrefix = "Liquid_",
           .offers = CatalogueOp::Unlock | CatalogueOp::Revenge | CatalogueOp::VipLevel | CatalogueOp::DayToUnlock |
                     CatalogueOp::Location | CatalogueOp::Impressions | CatalogueOp::Order,
           .isNew = NewRule::UnlockedOrRevengeLevel,
           .impressions = ImpressionRule::RecordOrVipVideo,
           .order = OrderShapes::Liquid}) {}

void LiquidManager::SetItemUnlock(int id, int unlock) {
  if (LiquidUnlockManager* registry = LiquidUnlockManager::Instance()) registry->SetItemUnlock(id, unlock);
}

bool LiquidManager::CheckItemUnlocked(int id) const {
  // With no registry a liquid reads as locked, and SetItemUnlock drops its write without a
  // message.
  LiquidUnlockManager* registry = LiquidUnlockManager::Instance();
  return registry && registry->CheckItemUnlocked(id);
}

std::string LiquidManager::Location(const LiquidProperties& r) const {
  switch (r.liquidType) {
    case LiquidType::Rainbow: return "vip_syrup_rainbow";
    case LiquidType::Abstract_1: return "vip_syrup_abstract1";
    case LiquidType::Abstract_2: return "vip_syrup_abstract2";
    default: return {};
  }
}

void LiquidManager::SetLiquid(int id) {
  if (!Picked(id)) return;
  MarkSeen(id);
  if (IsRevenge(id)) CountRevengePick();
  // The routine is started on this catalogue, not on the level. Without a level flow the pick ends
  // here, with its marks already made.
  if (IngredientLevelManager* flow = FlowOf<IngredientLevelManager>(kind().name))
    StartRoutine(flow->SetPouringStage(id));
}

}  // namespace game
