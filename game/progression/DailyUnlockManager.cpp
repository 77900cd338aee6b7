/*
 * Pays out the daily rewards one entry at a time and remembers how far the player has got. A claim
 * has two halves: StoreClaim checks the entry at DAILYITEMINDEX and writes the reward, the new
 * index and the flags in one transaction, then the routine plays the display for the entry it got
 * back. CanGrant, IsOwned and RewardAt answer questions about an entry, looking up tools in
 * UpgradeManager and items in their catalogue. The hooks installed at the end let users of
 * coreLinks ask whether rewards are left and clear the day's flags.
 */
#include "game/progression/DailyUnlockManager.h"

#include "engine/store/PrefTransaction.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/core/CoreLinks.h"
#include "game/core/NotificationManager.h"
#include "game/core/PlayerData.h"
#include "game/core/TimeManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

std::string Describe(const DailyItem& item) {
  return std::string(DailyItemTypeName(item.itemType)) + " " + std::to_string(item.value) +
         (item.name.empty() ? "" : " ('" + item.name + "')");
}

// What SetTime changes in the timer, so that a claim the store refused leaves it as it was.
struct TimerState {
  engine::DateTime endTime;
  std::int64_t remainingTime;
  bool timeOver;
  explicit TimerState(const TimeManager& t)
      : endTime(t.endTime), remainingTime(t.remainingTime), timeOver(t.timeOver) {}
  // These are plain fields of the live timer, not stored values, so a failed commit has to put
  // them back by hand.
  void Restore(TimeManager& t) const {
    t.endTime = endTime;
    t.remainingTime = remainingTime;
    t.timeOver = timeOver;
  }
};

}  // namespace

void DailyUnlockManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
}

// Once the whole list is claimed there is nothing left to announce, so the reminder is cancelled.
// An empty dailyItems counts as fully claimed (0 >= 0), so the list has to be filled before this
// runs.
void DailyUnlockManager::OnStart() {
  if (!AllUnlocked() || PlayerData::REWARDNOTIFICATIONS.Get() != 1) return;
  if (NotificationManager* notifications = NotificationManager::Instance())
    notifications->CancelRewardNotification(false);
}

// Finds the holder of the reward's id first, then has ValidId check the id against the size of
// that tool group or catalogue. Types with no catalogue kind, such as coins, pass without a check
// of their value.
bool DailyUnlockManager::CanGrant(const DailyItem& item) const {
  if (std::optional<UpgradeItemType> tool = ToolOf(item.itemType)) {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    auto* group = upgrades ? upgrades->GetItemProperties(*tool) : nullptr;
    if (!group) {
      engine::Log::Error("daily rewards: no tool upgrades to grant " + Describe(item));
      return false;
    }
    return CatalogueKeys::ValidId(item.value, group->size(), "daily rewards");
  }
  if (!CatalogueRegistry::KindOf(item.itemType)) return true;  // coins, or nothing to grant
  Catalogue* catalogue = CatalogueRegistry::ForDaily(item.itemType);
  if (!catalogue) {
    engine::Log::Error("daily rewards: no catalogue to grant " + Describe(item));
    return false;
  }
  return CatalogueKeys::ValidId(item.value, static_cast<size_t>(catalogue->Count()), catalogue->catalogueName());
}

// Quiet: the screen asks it for every cell; a reward that cannot be granted is logged at its claim.
bool DailyUnlockManager::IsOwned(const DailyItem& item) const {
  // A negative value would pass the upper-bound tests below and index before the start of the
  // group.
  if (item.itemType == DailyItemType::Cash || item.value < 0) return false;
  if (std::optional<UpgradeItemType> tool = ToolOf(item.itemType)) {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    auto* group = upgrades ? upgrades->GetItemProperties(*tool) : nullptr;
    // The order of the tests matters: the group must exist and the id must lie below its size
    // before the subscript is evaluated.
    return group && item.value < static_cast<int>(group->size()) && UpgradeManager::IsOwned((*group)[item.value]);
  }
  if (!CatalogueRegistry::KindOf(item.itemType)) return false;
  Catalogue* catalogue = CatalogueRegistry::ForDaily(item.itemType);
  return catalogue && item.value < catalogue->Count() && catalogue->CheckItemUnlocked(item.value);
}

// An index outside the list gives a default entry, coins of 0. The ownership swap applies from the
// stored index onwards: an owned item with value 4 and coins 300 comes back as Cash with value
// 300.
DailyItem DailyUnlockManager::RewardAt(int index) const {
  if (index < 0 || index >= static_cast<int>(dailyItems.size())) return {};
  const DailyItem& item = dailyItems[index];
  if (index < DAILYITEMINDEX.Get() || !IsOwned(item)) return item;
  // The fields follow the order of DailyItem. The coin amount and its picture fill both the main
  // and the fallback fields, so the result reads like a listed coin reward and keeps the item's
  // name.
  return {item.name, DailyItemType::Cash, item.coins, item.coinsSprite, item.coins, item.coinsSprite};
}

// Does not move the index or open a transaction itself; StoreClaim calls it inside its own scope
// so that the grant is written together with the claim.
bool DailyUnlockManager::UnlockDailyItem(const DailyItem& item) {
  if (!CanGrant(item)) return false;
  if (std::optional<UpgradeItemType> tool = ToolOf(item.itemType)) {
    // Needs no null test: CanGrant has just returned true for a tool, which it does only when the
    // manager and the group were found.
    UpgradeManager* upgrades = UpgradeManager::Instance();
    switch (*tool) {
      case UpgradeItemType::Hand: upgrades->BuyHandItem(item.value); break;
      case UpgradeItemType::Spatula: upgrades->BuySpatulaItem(item.value); break;
      case UpgradeItemType::Cup: upgrades->BuyCupItem(item.value); break;
    }
    return true;
  }
  if (Catalogue* catalogue = CatalogueRegistry::ForDaily(item.itemType)) catalogue->SetItemUnlock(item.value, 1);
  if (PersistedInt* alert = CatalogueRegistry::AlertOf(CatalogueRegistry::KindOf(item.itemType))) alert->Set(1);
  return true;
}

// Every check that can refuse the claim without writing comes before the transaction opens. After
// that, only a failed commit can end it without a reward.
std::optional<DailyItem> DailyUnlockManager::StoreClaim(bool isRV) {
  const int index = DAILYITEMINDEX.Get();
  const int count = static_cast<int>(dailyItems.size());
  if (index >= count) {
    engine::Log::Error("daily rewards: no reward at index " + std::to_string(index) + " of " + std::to_string(count) +
                       "; nothing is claimed");
    return std::nullopt;
  }
  const std::string what = "reward " + std::to_string(index) + " (" + Describe(dailyItems[index]) + ")";
  // Tests the listed entry rather than the coins that may replace it. Passing here is also why the
  // result of UnlockDailyItem is not looked at further down.
  if (!CanGrant(dailyItems[index])) {
    engine::Log::Error("daily rewards: " + what + " cannot be granted now; it stays to be claimed");
    return std::nullopt;
  }
  const DailyItem item = RewardAt(index);
  // The types differ only when RewardAt swapped an owned item for its coins.
  if (item.itemType != dailyItems[index].itemType)
    engine::Log::Info("daily rewards: " + what + " is owned already; it pays " + std::to_string(item.value) +
                      " coins instead");
  // Without the timer a free claim would never stop being offered.
  TimeManager* timer = isRV ? nullptr : TimeManager::Instance();
  if (!isRV && !timer) {
    engine::Log::Error("daily rewards: no daily timer to start; " + what + " stays to be claimed");
    return std::nullopt;
  }
  // The copy must be taken before SetTime changes the timer. A claim for a video leaves the timer
  // alone, so there is nothing to copy.
  std::optional<TimerState> timerBefore;
  if (timer) timerBefore.emplace(*timer);

  // All or nothing: a claim cut short must neither pay twice nor move on unpaid.
  engine::PrefTransaction scope;
  if (item.itemType == DailyItemType::Cash)
    PlayerData::CASHCOUNT.Add(item.value);
  else
    UnlockDailyItem(item);
  // Written in the same scope as the reward. With 7 entries, claiming index 6 stores 7, and
  // AllUnlocked is true from then on.
  DAILYITEMINDEX.Set(index + 1);
  if (isRV) {
    DAILYRVWATCHED.Set(1);
  } else {
    DAILYITEMUNLOCKED.Set(1);
    timer->SetTime();
  }
  if (!scope.Commit()) {
    if (timer) timerBefore->Restore(*timer);
    engine::Log::Error("daily rewards: " + what + " could not be saved; nothing was claimed");
    return std::nullopt;
  }
  // Runs after the commit, so AllUnlocked already counts this claim and a refused claim leaves the
  // notifications as they were.
  if (!isRV) UpdateRewardNotification();
  return item;
}

// When a notification is already set, it is cancelled with a flag that is true while rewards are
// left; otherwise the notifications are set up. Does nothing unless the player's setting is 1.
void DailyUnlockManager::UpdateRewardNotification() const {
  if (PlayerData::REWARDNOTIFICATIONS.Get() != 1) return;
  NotificationManager* notifications = NotificationManager::Instance();
  if (!notifications) return;
  if (NotificationManager::REWARDNOTIFICATIONSET.Get() == 1)
    notifications->CancelRewardNotification(!AllUnlocked());
  else
    notifications->InitRewardNotifications();
}

// The claim is stored before the first suspension, so stopping the routine during the count-up or
// the pop-up loses no reward.
engine::Routine DailyUnlockManager::UnlockDailyItem(bool isRV) {
  std::optional<DailyItem> claimed = StoreClaim(isRV);
  if (!claimed) co_return;
  UIController* ui = UIController::Instance();
  if (!ui) {
    engine::Log::Warning("daily rewards: no screen controller to show the claimed reward");
    co_return;
  }
  // Only the display is left: the coins are stored, so the count-up moves the counters alone.
  if (claimed->itemType == DailyItemType::Cash) {
    engine::Routine countUp = ui->ReduceCash(claimed->value, ui->CoinCollectDailyReward, kCountUpTime, kCountUpDelay,
                                             /*displayOnly=*/true);
    co_await std::move(countUp);
  } else {
    engine::Routine popUp = ui->ShowDailyItemUnlock(claimed->itemSprite);
    co_await std::move(popUp);
  }
}

namespace {

// Initialising this constant runs the lambda, which installs the hooks; its value carries no
// information.
const bool linked = [] {
  coreLinks.tracks.dailyRewardsLeft = [] {
    DailyUnlockManager* daily = DailyUnlockManager::Instance();
    return daily && !daily->AllUnlocked();
  };
  // Both flags are static, so a new day clears them even when no manager exists.
  coreLinks.tracks.dailyTimeOver = [] {
    DailyUnlockManager::DAILYITEMUNLOCKED.Set(0);
    DailyUnlockManager::DAILYRVWATCHED.Set(0);
  };
  return true;
}();

}  // namespace

}  // namespace game
