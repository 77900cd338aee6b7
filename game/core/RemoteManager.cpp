/*
 * Overwrites six stored PlayerData switches, so values saved earlier do not outlast a start.
 */
#include "game/core/RemoteManager.h"

#include "game/core/PlayerData.h"

namespace game {

void RemoteManager::OnStart() {
  PlayerData::UIIMPROVEMENTS.Set(0);
  PlayerData::SAVECREATION.Set(0);
  PlayerData::ONGOINGNARRATIVE.Set(0);
  PlayerData::MIDINTERS.Set(1);
  PlayerData::REWARDNOTIFICATIONS.Set(0);
  PlayerData::RVINGREDIENTSVIP.Set(1);
}

}  // namespace game
