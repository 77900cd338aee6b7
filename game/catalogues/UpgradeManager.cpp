/*
 * Opens tool-skin groups by writing stored flags, so no instance is needed. Opening a group again
 * resets its "_Opened" key to 0.
 */
#include "game/catalogues/UpgradeManager.h"

#include "game/core/PlayerData.h"

namespace game {

void UpgradeManager::UnlockUpgrades(int group) {
  switch (group) {
    case 1:
      HANDSSUNLOCKED.Set(1);
      engine::Prefs::SetInt("Hands_Opened", 0);
      break;
    case 2:
      SPATULASUNLOCKED.Set(1);
      engine::Prefs::SetInt("Spatulas_Opened", 0);
      // Written only when absent, so a value stored earlier survives a repeated unlock.
      if (!engine::Prefs::HasKey("Buttons_0")) engine::Prefs::SetInt("Buttons_0", 0);
      break;
    case 3:
      CUPSUNLOCKED.Set(1);
      engine::Prefs::SetInt("Cups_Opened", 0);
      if (!engine::Prefs::HasKey("Buttons_2")) engine::Prefs::SetInt("Buttons_2", 0);
      break;
    default: break;
  }
}

void UpgradeManager::UnlockAllUpgrades() {
  PlayerData::UPGRADESUNLOCKED.Set(1);
  for (int group : {1, 2, 3}) UnlockUpgrades(group);
}

}  // namespace game
