/*
 * Sets up the cone fillings as a catalogue kind and carries out their pick. A pick writes the seen
 * and watched keys, lets a revenge filling affect the customer and perhaps the goal animation, and
 * last hands the record to the ice-cream level flow.
 */
#include "game/catalogues/IceCreamFillingManager.h"

#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/ui/UIController.h"

namespace game {

// RecordUnwatched depends on watchedKey: once a pick sets the watched flag, IsRV turns false for
// that filling until ResetRVWatched clears it.
IceCreamFillingManager::IceCreamFillingManager()
    : ItemCatalogue(
          &IceCreamFillingManager::fillingProperties,
          {.type = ItemType::IceCreamFilling,
           .name = "IceCreamFillingManager",
           .keyPrefix = "Ice Cream Filling_",
           .offers = CatalogueOp::Unlock | CatalogueOp::UnlockAll | CatalogueOp::Revenge | CatalogueOp::VipLevel |
                     CatalogueOp::RewardedVideo | CatalogueOp::DayToUnlock | CatalogueOp::GoalIcon |
                     CatalogueOp::Location | CatalogueOp::Impressions | CatalogueOp::Order | CatalogueOp::GoalRecord,
           .watchedKey = true,
           .defaults = DefaultUnlocks::AllButPremium,
           .olderKeyPrefix = "AIce Cream Filling_",
           .isRV = VideoRule::RecordUnwatched,
           .impressions = ImpressionRule::RecordOrVipVideo,
           .order = OrderShapes::Liquid}) {}

std::string IceCreamFillingManager::Location(const IceCreamFillingProperties& r) const {
  switch (r.fillingType) {
    case IceCreamFillingType::Rainbow: return "vip_cone_cream_rainbow";
    case IceCreamFillingType::MultiColour1: return "vip_cone_cream_multicolour";
    case IceCreamFillingType::Poop: return "revenge_cone_cream_poop";
    case IceCreamFillingType::Fire: return "revenge_cone_cream_fire";
    default: return {};
  }
}

void IceCreamFillingManager::SetFilling(int id) {
  const IceCreamFillingProperties* r = Picked(id);
  if (!r) return;
  MarkSeen(id);
  MarkWatchedIfPaid(id);
  if (IsRevenge(id)) {
    // Read before the pick is counted, so the goal compared below is the one in force when the
    // player chose. The animation needs a revenge level, a cone-filling goal and the goal's exact
    // record name; any other revenge filling only moves the customer.
    LevelContext level = CurrentLevel();
    CountRevengePick();
    UIController* ui = UIController::Instance();
    if (level.revengeLevel && ui && level.goalType == RevengeGoalType::ConeFilling && r->name == level.goal)
      StartRoutine(ui->PlayGoalAnim(true));
  }
  if (IceCreamLevelManager* flow = FlowOf<IceCreamLevelManager>(kind().name)) flow->SetFilling(*r);
}

}  // namespace game
