/*
 * Holds a reduced copy of the liquid records, against which LiquidManager reads and writes its
 * unlock state. FromLiquids builds that copy, and the ItemCatalogue base does the rest from the
 * settings given in the constructor.
 */
#include "game/catalogues/LiquidUnlockManager.h"

#include "game/catalogues/LiquidManager.h"

namespace game {

LiquidUnlockManager::LiquidUnlockManager()
    : ItemCatalogue(&LiquidUnlockManager::liquidProperties, {.type = ItemType::LiquidUnlock,
                                                             .name = "LiquidUnlockManager",
                                                             .keyPrefix = "Liquid_",
                                                             .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll,
                                                             .defaults = DefaultUnlocks::AllButPremium,
                                                             .olderKeyPrefix = "ALiquid_"}) {}

std::vector<LiquidUnlockProperties> LiquidUnlockManager::FromLiquids(const std::vector<LiquidProperties>& liquids) {
  std::vector<LiquidUnlockProperties> out;
  out.reserve(liquids.size());
  // Order is kept, so index 9 is the same liquid in both lists. The revenge type shrinks to a flag
  // that is true for anything but None.
  for (const LiquidProperties& l : liquids)
    out.push_back({l.name, l.liquidType, l.isVIP, l.revengeType != RevengeType::None});
  return out;
}

// Only logs, so a pick sent here by mistake starts no pouring.
void LiquidUnlockManager::Select(int) {
  engine::Log::Warning("LiquidUnlockManager: liquids are picked through the liquid catalogue");
}

}  // namespace game
