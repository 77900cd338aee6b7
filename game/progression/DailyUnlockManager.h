// The list of daily rewards, the claim state and the claim itself. Survives scene loads; the
// daily-reward screen decides when a claim is allowed and starts it.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"
#include "game/progression/DailyItem.h"

namespace game {

class DailyUnlockManager : public engine::Component, public Singleton<DailyUnlockManager> {
 public:
  std::vector<DailyItem> dailyItems;

  // The index only grows by one a claim: a stored value beyond the bounds is damage.
  static inline PersistedInt DAILYITEMINDEX{"DailyItemIndex", 0, kMaxCount};
  static inline PersistedInt DAILYITEMUNLOCKED{"DailyItemUnlocked"};
  static inline PersistedInt DAILYRVWATCHED{"DailyRVWatched"};

  static constexpr float kCountUpDelay = 0.6f;
  static constexpr float kCountUpTime = 0.6f;

  bool AllUnlocked() const { return DAILYITEMINDEX.Get() >= static_cast<int>(dailyItems.size()); }

  // The entry at index as a claim would give it now: an item reward the player already owns
  // (through the level track, a VIP or revenge level, a purchase) pays its coins instead, so that
  // no claim gives nothing. Entries already claimed are given as listed.
  DailyItem RewardAt(int index) const;
  // The player has the item or tool the reward names; false for coins.
  bool IsOwned(const DailyItem& item) const;

  // The claim of the entry at the index, for free or for a video. Everything it stores (the
  // coins or the item, index + 1, today's flag and, for a free claim, the timer) is written at
  // once and together, before the coin count-up or the pop-up shows it; the routine ends after
  // them. With no entry at the index, or nowhere to grant it, it logs and changes nothing.
  engine::Routine UnlockDailyItem(bool isRV);
  // Grants one item reward by its type; coins and unknown types grant nothing here. False
  // (logged) when its catalogue or the tool manager is not there or the id is not theirs.
  bool UnlockDailyItem(const DailyItem& item);

  void OnCreated() override;
  void OnStart() override;

 private:
  // The stored half of a claim; the entry it claimed, or nullopt when nothing was stored.
  std::optional<DailyItem> StoreClaim(bool isRV);
  // Whether the item can be granted now (its catalogue or the tool manager is there and knows
  // the id); logs why not.
  bool CanGrant(const DailyItem& item) const;
  void UpdateRewardNotification() const;
};

}  // namespace game
