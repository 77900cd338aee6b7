/*
 * Sets the rules of the syrup catalogue and applies a picked syrup. A pick passes through the
 * stored keys first and reaches the level's syrup controller last, so the keys change even when
 * the level or its controller is absent.
 */
#include "game/catalogues/SnowConeSyrupManager.h"

#include "game/levels/kinds/SnowConeLevelManager.h"

namespace game {

SnowConeSyrupManager::SnowConeSyrupManager()
    : ItemCatalogue(
          &SnowConeSyrupManager::properties,
          {.type = ItemType::SnowConeSyrup,
           .name = "SnowConeSyrupManager",
           .keyPrefix = "Snow Cone Syrup_",
           .offers = CatalogueOp::Unlock | CatalogueOp::Revenge | CatalogueOp::VipLevel | CatalogueOp::RewardedVideo |
                     CatalogueOp::DayToUnlock | CatalogueOp::Location | CatalogueOp::Order,
           .watchedKey = true,
           .defaults = DefaultUnlocks::EveryStartAllButPremium,
           .isRV = VideoRule::RecordUnwatched,
           .order = OrderShapes::SnowCone}) {}

void SnowConeSyrupManager::SetSyrup(int id) {
  const SnowConeSyrupProperties* r = Picked(id);
  if (!r) return;
  MarkSeen(id);
  // A VIP syrup on a VIP level costs no video here.
  if (IsRV(id)) engine::Prefs::SetInt(WatchedKey(*r), 1);
  SnowConeLevelManager* flow = FlowOf<SnowConeLevelManager>(kind().name);
  if (!flow) return;
  if (flow->syrupController)
    flow->syrupController->SetSyrup(*r);
  else
    engine::Log::Warning("SnowConeSyrupManager: the snow-cone level has no syrup bottle");
}

}  // namespace game
