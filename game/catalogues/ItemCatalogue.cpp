/*
 * Gathers the state of the level in play for the catalogue template, and passes revenge picks and
 * impressions on to the level and analytics managers.
 */
#include "game/catalogues/ItemCatalogue.h"

#include "game/core/AnalyticsManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"

namespace game {

LevelContext CurrentLevel() {
  LevelContext c;
  c.vipLevel = LevelManager::ISVIPLEVEL.Get() == 1;
  c.levelCount = LevelManager::LEVELCOUNT.Get();
  c.rvIngredientsVip = PlayerData::RVINGREDIENTSVIP.Get() == 1;
  // The fields above come from persisted values; these need a live manager and otherwise keep
  // their defaults, so no revenge level is assumed.
  if (LevelManager* lm = LevelManager::Instance()) {
    c.revengeLevel = lm->IsRevengeLevel();
    c.revengeType = lm->GetRevengeType();
    c.goalType = lm->GetRevengeLevelGoalType();
    c.goal = lm->GetRevengeLevelGoal();
    c.kind = lm->currentLevelType;
  }
  return c;
}

void CountRevengePick() {
  LevelManager* lm = LevelManager::Instance();
  if (!lm) return;
  if (lm->IsRevengeLevel())
    lm->UpdateRevengeCustomerSatisfaction();
  else
    lm->UpdateCustomerSatisfaction();
}

void ReportImpression(const std::string& location, int level) { AnalyticsManager::RVImpression(location, level); }

}  // namespace game
