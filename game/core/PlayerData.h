// The player's coins, the unlock and alert switches of the level kinds, the rate-us bookkeeping
// and the feature switches, all kept in the preference store. Survives scene loads.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

// One key to carry over from an older version of the game.
struct PlayerDataProperties {
  std::string DefaultKey;  // the key read now
  std::string GPKey;       // the older key
  bool isString = false;
};

class PlayerData : public engine::Component, public Singleton<PlayerData> {
 public:
  std::vector<PlayerDataProperties> playerDataProperties;

  static inline PersistedInt CASHCOUNT{"NCashCount", 0, INT_MAX};
  static inline PersistedInt TOPPINGSUNLOCKED{"NToppingsUnlocked"};
  static inline PersistedInt SHOPUNLOCKED{"NShopUnlocked"};
  static inline PersistedInt MINSHOPCASH{"NMinShopCash", 0, INT_MAX};
  static inline PersistedInt UPGRADESUNLOCKED{"NUpgradesUnlocked"};
  static inline PersistedInt LEVELTYPESUNLOCKED{"levelTypesUnlocked"};
  static inline PersistedInt DIPUNLOCKED{"dipUnlocked"};
  static inline PersistedInt TOPPINGBARDISABLED{"toppingBarDisabled"};
  static inline PersistedInt POPSICLEUNLOCKED{"PopsicleUnlocked"};
  static inline PersistedInt CONEUNLOCKED{"ConeUnlocked"};
  static inline PersistedInt WAFFLEUNLOCKED{"WaffleUnlocked"};
  static inline PersistedInt SNOWCONEUNLOCKED{"SnowConeUnlocked"};
  static inline PersistedInt REGULARALERT{"RegularAlert"};
  static inline PersistedInt POPSICLEALERT{"PopsicleAlert"};
  static inline PersistedInt ICECREAMALERT{"IceCreamAlert"};
  static inline PersistedInt WAFFLEALERT{"WaffleAlert"};
  static inline PersistedInt SNOWCONEALERT{"SnowConeAlert"};
  static inline PersistedInt HAPTICSENABLED{"AHapticsEnabled"};  // 1 means off
  static inline PersistedInt REWARDCLAIMED{"RewardClaimed"};
  static inline PersistedInt RATEUSSHOWN1{"RateUsShown1"};
  static inline PersistedInt RATEUSSHOWN2{"RateUsShown2"};
  static inline PersistedInt RATEUSSHOWN3{"RateUsShown3"};
  static inline PersistedInt DATASET{"DataSet"};
  static inline PersistedInt UIIMPROVEMENTS{"UiImprovements"};
  static inline PersistedInt SAVECREATION{"SaveCreation"};
  static inline PersistedInt ONGOINGNARRATIVE{"OngoingNarrative"};
  static inline PersistedInt MIDINTERS{"MidInters"};
  static inline PersistedInt REWARDNOTIFICATIONS{"RewardNotifications"};
  static inline PersistedInt RVINGREDIENTSVIP{"RvIngredientsVIP"};
  static inline PersistedInt UNLOCKSSET{"UnlocksSet"};

  static constexpr int kDefaultMinShopCash = 25;

  // Coins reach the shop's minimum price.
  static bool ShopUpgradeAvailable();
  // At level counts 2, 5 and 10, once each.
  static bool ShouldShowRateUs();
  static void UpdateRateUsShown();

  void OnCreated() override;

 private:
  void CarryOverOlderKeys();
  static void SyncLevelKindFlags();
};

}  // namespace game
