// The tool-skin groups (spatulas, hands, cups): which are open, owned and equipped, the price of
// the next model of a group, and its purchase by a short roulette. Lives in the "Level" scene.
#pragma once
#include <array>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"
#include "game/progression/UpgradeItemProperties.h"

namespace game {

class UpgradeManager : public engine::Component, public Singleton<UpgradeManager> {
 public:
  std::vector<UpgradeItemProperties> spatulas;
  std::vector<UpgradeItemProperties> hands;
  std::vector<UpgradeItemProperties> cups;

  static inline PersistedInt SPATULASUNLOCKED{"NSpatulasUnlocked"};
  static inline PersistedInt HANDSSUNLOCKED{"NHandsUnlocked"};
  static inline PersistedInt CUPSUNLOCKED{"NCupsUnlocked"};
  // The purchase number of the group's next model, from 1; bounded so the price stays an int.
  static inline PersistedInt SPATULAINDEX{"NSpatulaIndex", 0, kMaxCount};
  static inline PersistedInt HANDSINDEX{"NHandsIndex", 0, kMaxCount};
  static inline PersistedInt CUPINDEX{"NCupIndex", 0, kMaxCount};
  static inline PersistedInt UPGRADEDATASET{"UpgradeDataSet"};

  // Seconds the roulette's highlight rests on a model: five fast passes, then one slow one.
  static constexpr int kFastPasses = 5;
  static constexpr float kFastStep = 0.05f;
  static constexpr float kSlowStep = 0.15f;

  void OnCreated() override;
  void OnStart() override;

  // Opens a group: 1 hands, 2 spatulas, 3 cups; other values do nothing.
  static void UnlockUpgrades(int group);
  static void UnlockAllUpgrades();

  // The group's records; null for a value outside the enum.
  std::vector<UpgradeItemProperties>* GetItemProperties(UpgradeItemType type);
  // 500 for the first purchase, then 200 x purchase number + 300; 500 outside the enum.
  static int GetRequiredCash(UpgradeItemType type);
  // Nothing left to buy: the purchase number has reached the record count, or every model is
  // owned already (tool rewards can give models ahead of their turn). False outside the enum.
  bool AllUpgradesForItemUnlocked(UpgradeItemType type);
  bool AllUpgradesUnlocked();
  // An open group with something left whose price the coins cover (hands, spatulas, cups).
  bool UpgradeAvailable();
  // Spatulas, hands, cups opened.
  static std::array<bool, 3> CheckUpgradesUnlocked();
  // Opens the upgrade screen on the first group opened and not yet shown (hands, spatulas,
  // cups), marking it shown; false when there is none.
  bool OpenShopAutomatically();

  // Locks, pressability and highlight of the group's buttons from the owned and equipped state.
  void SetUpgradeButtons(UpgradeItemType type);
  // The highlight frame on the button at position index only.
  void HighlightUpgradeButton(UpgradeItemType type, int index);
  // Makes the model owned and equipped; false (logged) for an id outside the group.
  bool BuyItem(UpgradeItemType type, int id);
  // A tool reward: BuyItem, then the group's purchase number goes up by one.
  void BuyHandItem(int id) { Reward(UpgradeItemType::Hand, id); }
  void BuySpatulaItem(int id) { Reward(UpgradeItemType::Spatula, id); }
  void BuyCupItem(int id) { Reward(UpgradeItemType::Cup, id); }
  // The purchase roulette (the caller has taken the price): the highlight runs over the locked
  // models and stops on the one whose turn it is, which is bought. When no locked model has
  // this purchase number (a reward took it), the locked one with the lowest comes instead.
  // Buys nothing, and leaves the purchase number, when no model is locked.
  engine::Routine BuyRandomItem(UpgradeItemType type);

  // Copies the older version's keys.
  void SetData();

  // The group's purchase number property; null outside the enum.
  static PersistedInt* PurchaseNumber(UpgradeItemType type);
  static bool IsOwned(const UpgradeItemProperties& record) { return CatalogueKeys::IsOne(record.name); }

 private:
  void WriteFirstRunDefaults();
  void Reward(UpgradeItemType type, int id);
};

}  // namespace game
