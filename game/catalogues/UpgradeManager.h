// The tool-skin groups (spatulas, hands, cups) that the level track opens.
#pragma once
#include "engine/core/Core.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class UpgradeManager : public engine::Component, public Singleton<UpgradeManager> {
 public:
  static inline PersistedInt SPATULASUNLOCKED{"NSpatulasUnlocked"};
  static inline PersistedInt HANDSSUNLOCKED{"NHandsUnlocked"};
  static inline PersistedInt CUPSUNLOCKED{"NCupsUnlocked"};

  // Opens a group: 1 hands, 2 spatulas, 3 cups; other values do nothing.
  static void UnlockUpgrades(int group);
  // The unlock-all button: the upgrade screen and every group.
  static void UnlockAllUpgrades();
  // Stand-ins until the tool records come: without records every group is complete, so no
  // upgrade is affordable and the upgrade screen never opens by itself.
  bool UpgradeAvailable() const { return false; }
  bool OpenShopAutomatically() { return false; }

  void OnCreated() override { AssignInstance(this); }
};

}  // namespace game
