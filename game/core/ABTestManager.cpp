/*
 * Reads the stored narrative switch once, on creation, and activates one level set while
 * deactivating the other.
 */
#include "game/core/ABTestManager.h"

#include "game/core/PlayerData.h"

namespace game {

void ABTestManager::OnCreated() {
  bool narrative = PlayerData::ONGOINGNARRATIVE.Get() != 0;
  if (RevengeLevelManagerNarrative) RevengeLevelManagerNarrative->SetActive(narrative);
  if (RevengeLevelManager) RevengeLevelManager->SetActive(!narrative);
}

}  // namespace game
