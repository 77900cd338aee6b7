// The upgrade screen on the real screens and the shipped skins: the buy button and the tabs'
// dots over the coins and the groups' state, purchases in a row that end exactly the prices
// lower, free coins for a video, the tabs and their seen keys, and the slot set of the layout.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "game/progression/UpgradeManager.h"

namespace game::testing {
namespace {

using engine::services::AdsMode;
using T = UpgradeItemType;

class UpgradeScreenTest : public ScreenFixture {
 protected:
  // A player at three completed levels who has had the first run's skins and, besides, the
  // groups opened and the models owned that a test names.
  void BootWith(int coins, std::vector<T> open, const std::vector<std::string>& owned = {}) {
    for (const char* first : {"SteelSpatula", "BareHands", "ClassicCup"}) engine::Prefs::SetInt(first, 1);
    for (const char* equipped : {"Spatula", "Hand", "Cup"}) engine::Prefs::SetInt(equipped, 0);
    for (T t : {T::Spatula, T::Hand, T::Cup}) UpgradeManager::PurchaseNumber(t)->Set(1);
    engine::Prefs::SetInt("UpgradeDataSet", 1);
    PlayerData::UPGRADESUNLOCKED.Set(1);
    for (T t : open) {
      UpgradeManager::UnlockUpgrades(t == T::Hand ? 1 : t == T::Spatula ? 2 : 3);
      // The screen has opened by itself for the group before.
      engine::Prefs::SetInt(t == T::Hand ? "Hands_Opened" : t == T::Spatula ? "Spatulas_Opened" : "Cups_Opened", 1);
    }
    for (const std::string& name : owned) engine::Prefs::SetInt(name, 1);
    Boot(3);
    PlayerData::CASHCOUNT.Set(coins);
    UI().UpdateCash(0);
  }
  static UpgradeManager& Upgrades() { return *UpgradeManager::Instance(); }
  static engine::Button& Buy() { return *UI().unlockUpradeButton; }
  static engine::GameObject* Child(const engine::Component* c, int i) {
    return c->transform()->GetChild(i)->gameObject();
  }
  static bool Dot(T tab) { return Child(UI().upgradeButtons[static_cast<int>(tab)], 3)->activeSelf(); }
  static int Owned(T type) {
    int n = 0;
    for (const auto& record : *Upgrades().GetItemProperties(type)) n += UpgradeManager::IsOwned(record);
    return n;
  }
  // Frames until the screen's buttons are back after a purchase or a payout.
  bool UntilButtonsBack() {
    return StepUntil([] { return UI().freeCoinsButton->interactable; }, 600);
  }
};

// Opened from the main menu on the Hand tab, over the coins and the state of the groups.
TEST_F(UpgradeScreenTest, TheBuyButtonAndTheDotsFollowTheCoinsAndTheGroups) {
  struct Row {
    const char* name;
    int coins;
    std::vector<T> open;
    int handsPurchase;  // the Hand group's purchase number
    bool pressable, tint, complete;
    bool spatulaDot;
    bool charged;  // a tap takes the price
  };
  const Row rows[] = {
      {"499 coins", 499, {T::Hand, T::Spatula}, 1, true, true, false, false, false},
      {"500 coins", 500, {T::Hand, T::Spatula}, 1, true, false, false, true, true},
      {"900 coins", 900, {T::Hand, T::Spatula}, 1, true, false, false, true, true},
      {"900 coins, spatulas closed", 900, {T::Hand}, 1, true, false, false, false, true},
      {"hands complete", 900, {T::Hand, T::Spatula}, 6, false, false, true, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Restart();
    engine::Prefs::DeleteAll();
    BootWith(r.coins, r.open);
    UpgradeManager::HANDSINDEX.Set(r.handsPurchase);
    UI().ToggleMainMenuScreen(true, true);
    UI().upgradeItemButton->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(Shown(UI().UpgradeShopScreen));
    EXPECT_FALSE(Shown(UI().MainMenu));
    EXPECT_EQ(UI().currentUpgradeItemType, 1) << "the Hand tab";
    EXPECT_TRUE(Shown(UI().upgradeScreens[1]));
    EXPECT_FALSE(Shown(UI().upgradeScreens[0]));
    EXPECT_EQ(Buy().interactable, r.pressable);
    EXPECT_EQ(Shown(UI().unlockUpgradeButtonTint), r.tint);
    EXPECT_EQ(Child(&Buy(), 0)->activeSelf(), !r.complete) << "the price";
    EXPECT_EQ(Child(&Buy(), 1)->activeSelf(), r.complete) << "fully upgraded";
    EXPECT_EQ(UI().upgradeCashText->text, r.handsPurchase <= 1 ? "500" : std::to_string(200 * r.handsPurchase + 300));
    EXPECT_EQ(Dot(T::Spatula), r.spatulaDot);
    EXPECT_FALSE(Dot(T::Hand)) << "the open tab has no dot";
    EXPECT_FALSE(Dot(T::Cup)) << "the cups are closed";
    // The open tab is off, a closed one shows its locked look.
    for (T t : {T::Spatula, T::Hand, T::Cup}) {
      const bool open = std::find(r.open.begin(), r.open.end(), t) != r.open.end();
      engine::Button* tab = UI().upgradeButtons[static_cast<int>(t)];
      EXPECT_EQ(tab->interactable, open && t != T::Hand) << UpgradeItemTypeName(t);
      EXPECT_EQ(Child(tab, 1)->activeSelf(), open);
      EXPECT_EQ(Child(tab, 2)->activeSelf(), !open);
    }

    // The buy button as the finger meets it, and the handler called whatever the button shows.
    const int owned = Owned(T::Hand);
    Buy().Press();
    if (!r.pressable) UI().UnlockRandomUpgrade();
    UntilButtonsBack();
    Seconds(1.5f);
    const int price = r.handsPurchase <= 1 ? 500 : 200 * r.handsPurchase + 300;
    EXPECT_EQ(PlayerData::CASHCOUNT.Get(), r.charged ? r.coins - price : r.coins);
    EXPECT_EQ(Owned(T::Hand), owned + (r.charged ? 1 : 0)) << "a charge always buys a model";
    EXPECT_EQ(Shown(UI().alertNoCoins), r.coins < price && r.pressable);
  }
}

// The roulette may end before the count-down: the next purchase still sees the coins the last
// one took, so a row of purchases ends exactly the prices lower and never below 0.
TEST_F(UpgradeScreenTest, PurchasesInARowEndExactlyThePricesLower) {
  struct Row {
    const char* name;
    int coins;
    int bought;  // models bought in four taps
    int left;
  };
  // Four hands owned: the roulette over the two locked ones ends within the one-second count-down.
  for (const Row& r : {Row{"1150 coins", 1150, 1, 650}, Row{"2000 coins", 2000, 2, 800}, Row{"500 coins", 500, 1, 0}}) {
    SCOPED_TRACE(r.name);
    Restart();
    engine::Prefs::DeleteAll();
    BootWith(r.coins, {T::Hand}, {"PinkGloves", "BlueGloves", "GreenGloves"});
    UpgradeManager::HANDSINDEX.Set(1);
    UI().ToggleUpgradeShop(true);
    const int owned = Owned(T::Hand);
    double roulettes = 0;
    for (int tap = 0; tap < 4; ++tap) {
      const double start = engine::Time::time();
      Buy().Press();
      if (!UI().freeCoinsButton->interactable) {
        ASSERT_TRUE(UntilButtonsBack());
        roulettes = std::max(roulettes, engine::Time::time() - start);
      }
      // The count of the store and of the counters, every frame of the count-down.
      for (int i = 0; i < 10; ++i) {
        eng->Step();
        ASSERT_GE(PlayerData::CASHCOUNT.Get(), 0);
        ASSERT_GE(std::stoi(UI().Cash[0]->text), 0);
      }
    }
    EXPECT_LT(roulettes, 1.0) << "the case where the roulette ends first";
    Seconds(1.2f);
    EXPECT_EQ(Owned(T::Hand), owned + r.bought);
    EXPECT_EQ(PlayerData::CASHCOUNT.Get(), r.left);
    for (const auto& text : UI().Cash) EXPECT_EQ(text->text, std::to_string(r.left));
    EXPECT_EQ(Buy().interactable, Owned(T::Hand) < 6);
  }
}

// The count-down of a purchase has no coin animation, so it plays no coin sound and hands none
// back: the sound of a payout running beside it plays on to the payout's own end.
TEST_F(UpgradeScreenTest, APurchaseLeavesTheCoinSoundOfAPayoutAlone) {
  BootWith(2000, {T::Hand});
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  UI().transform()->SetParent(holder->transform(), false);
  auto sounds = [holder] {
    int n = 0;
    for (engine::Transform* child : holder->transform()->children())
      n += child->gameObject()->activeSelf() && child->gameObject()->GetComponent<engine::AudioSource>() != nullptr;
    return n;
  };
  UI().ToggleUpgradeShop(true);
  Buy().Press();
  eng->Step();
  EXPECT_EQ(sounds(), 0) << "a purchase makes no coin sound";
  auto payout = UI().StartRoutine(UI().ReduceCash(350, UI().CoinCollectRateUsReward, 0.6f, 3.0f));
  ASSERT_EQ(sounds(), 1);
  ASSERT_TRUE(UntilButtonsBack());
  Seconds(1.1f);
  EXPECT_EQ(sounds(), 1) << "the purchase's end took no sound";
  ASSERT_TRUE(StepUntil([&] { return !payout.IsRunning(); }));
  eng->Step();
  EXPECT_EQ(sounds(), 0);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 2000 - 500 + 350);
}

TEST_F(UpgradeScreenTest, FreeCoinsPay650AfterTheVideoAndRefreshTheButtons) {
  BootWith(0, {T::Hand, T::Spatula});
  UI().ToggleUpgradeShop(true);
  EXPECT_TRUE(Shown(UI().unlockUpgradeButtonTint));
  EXPECT_FALSE(Dot(T::Spatula));

  // No video: the alert says so, nothing is paid.
  SetAds(AdsMode::None);
  UI().freeCoinsButton->Press();
  EXPECT_TRUE(Shown(UI().alertFreeCoins));
  EXPECT_EQ(FirstText(UI().alertFreeCoins), "NO AD AVAILABLE");
  eng->Step();
  EXPECT_TRUE(Shown(UI().freeCoinsButtonTint)) << "the polling tints the button";
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 0);

  SetAds(AdsMode::Instant);
  eng->Step();
  EXPECT_FALSE(Shown(UI().freeCoinsButtonTint));
  const int impressions = Events("rvImpression");
  UI().freeCoinsButton->Press();
  EXPECT_EQ(Events("rvWatched"), 1);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 650) << "a reward the video earned is stored at once";
  EXPECT_FALSE(Buy().interactable);
  EXPECT_FALSE(UI().shopBackButton->interactable);
  EXPECT_FALSE(UI().upgradeButtons[0]->interactable) << "the tabs too";
  EXPECT_TRUE(UI().CoinCollectShop->enabled()) << "the coins fly";
  Seconds(0.59f);
  EXPECT_EQ(UI().Cash[0]->text, "0") << "after a 0.6 s delay";
  Seconds(0.62f);
  EXPECT_EQ(UI().Cash[0]->text, "650") << "counted over 0.6 s";
  eng->Step();
  EXPECT_TRUE(Buy().interactable);
  EXPECT_TRUE(UI().shopBackButton->interactable);
  EXPECT_TRUE(UI().upgradeButtons[0]->interactable);
  EXPECT_FALSE(Shown(UI().unlockUpgradeButtonTint)) << "recomputed with the new total";
  EXPECT_TRUE(Dot(T::Spatula));
  EXPECT_EQ(Events("rvImpression") - impressions, 1) << "the impression after the payout";
}

// The tabs: the main menu opens the Hand tab, the upgrade manager any tab without dots; the first
// showing of a tab marks it seen once; the day labels of the locked tabs.
TEST_F(UpgradeScreenTest, TabsOpenTheirPagesAndMarkTheirFirstShowing) {
  BootWith(900, {T::Hand, T::Spatula, T::Cup});
  EXPECT_EQ(engine::Prefs::GetInt("Buttons_0", -1), 0);
  EXPECT_EQ(engine::Prefs::GetInt("Buttons_2", -1), 0);
  UI().ToggleUpgradeShop(true);
  EXPECT_TRUE(Dot(T::Spatula));
  EXPECT_TRUE(Dot(T::Cup));
  EXPECT_FALSE(engine::Prefs::HasKey("Buttons_1")) << "the Hand tab has no seen key";

  // The Spatula tab as the finger opens it.
  UI().upgradeButtons[0]->Press();
  EXPECT_EQ(UI().currentUpgradeItemType, 0);
  EXPECT_TRUE(Shown(UI().upgradeScreens[0]));
  EXPECT_FALSE(Shown(UI().upgradeScreens[1]));
  EXPECT_FALSE(UI().upgradeButtons[0]->interactable);
  EXPECT_TRUE(UI().upgradeButtons[1]->interactable);
  EXPECT_EQ(engine::Prefs::GetInt("Buttons_0"), 1);
  UI().upgradeButtons[1]->Press();
  UI().upgradeButtons[0]->Press();
  EXPECT_EQ(engine::Prefs::GetInt("Buttons_0"), 1) << "it stays 1";
  UI().shopBackButton->Press();
  EXPECT_FALSE(Shown(UI().UpgradeShopScreen));
  EXPECT_TRUE(Shown(UI().MainMenu));
  EXPECT_FALSE(UI().checkFreeCoinsRVAvailable);

  UI().OpenUpgradeShop(2);
  EXPECT_TRUE(Shown(UI().upgradeScreens[2]));
  EXPECT_EQ(engine::Prefs::GetInt("Buttons_2"), 1);
  for (T t : {T::Spatula, T::Hand, T::Cup}) EXPECT_FALSE(Dot(t)) << "no dots when opened by the manager";
  EXPECT_TRUE(UI().checkFreeCoinsRVAvailable);
  engine::LogCapture log;
  UI().OpenUpgradeShop(3);
  EXPECT_EQ(log.Count("no tab 3"), 1);
  EXPECT_EQ(UI().currentUpgradeItemType, 2);

  EXPECT_EQ(UI().dayFiveText->text, "DAY 5");
  EXPECT_EQ(UI().daySixText->text, "DAY 6");
}

// The screen opens where there is something to buy: the hands when they are open, else the first
// open group, so a player whose hands are still locked never lands on a dimmed buy button.
TEST_F(UpgradeScreenTest, TheScreenOpensOnAnOpenTab) {
  struct Row {
    const char* name;
    std::vector<T> open;
    T opensOn;
  };
  const Row rows[] = {
      {"only spatulas", {T::Spatula}, T::Spatula},
      {"only cups", {T::Cup}, T::Cup},
      {"spatulas and cups", {T::Spatula, T::Cup}, T::Spatula},
      {"hands among others", {T::Spatula, T::Hand}, T::Hand},
      {"none open", {}, T::Hand},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    engine::Prefs::DeleteAll();
    BootWith(900, row.open);
    UI().ToggleMainMenuScreen(true, true);
    UI().upgradeItemButton->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(Shown(UI().UpgradeShopScreen));
    const int tab = static_cast<int>(row.opensOn);
    EXPECT_EQ(UI().currentUpgradeItemType, tab);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(UI().upgradeScreens[i]), i == tab) << i;
    EXPECT_FALSE(UI().upgradeButtons[tab]->interactable) << "the current tab";
    if (row.open.empty()) continue;
    // 900 coins buy the first skin of the group the screen opened on.
    EXPECT_TRUE(Buy().interactable);
    EXPECT_FALSE(Shown(UI().unlockUpgradeButtonTint));
    const int owned = Owned(row.opensOn);
    Buy().Press();
    ASSERT_TRUE(UntilButtonsBack());
    Seconds(1.5f);
    EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 400);
    EXPECT_EQ(Owned(row.opensOn), owned + 1);
  }
}

// The slots of both layouts come from one builder, one per model in each; the upgrade manager
// took the older set, which the pages show, and an owned model's slot puts it on.
TEST_F(UpgradeScreenTest, ThePagesShowTheSlotSetTheUpgradeManagerTook) {
  BootWith(900, {T::Hand, T::Spatula, T::Cup}, {"BlueGloves"});
  ASSERT_EQ(PlayerData::UIIMPROVEMENTS.Get(), 0);
  UI().ToggleUpgradeShop(true);
  for (T t : {T::Spatula, T::Hand, T::Cup}) {
    SCOPED_TRACE(UpgradeItemTypeName(t));
    const auto& records = *Upgrades().GetItemProperties(t);
    const int i = static_cast<int>(t);
    EXPECT_EQ(UI().upgradeSlots[i]->transform()->childCount(), static_cast<int>(records.size()));
    EXPECT_EQ(UI().upgradeSlotsOld[i]->transform()->childCount(), static_cast<int>(records.size()));
    for (const auto& record : records) {
      EXPECT_EQ(record.slotButton, record.slotButton_Old);
      EXPECT_EQ(record.slotButton->transform()->parent(), UI().upgradeSlotsOld[i]->transform());
    }
    UI().OpenUpgradeShop(i);
    EXPECT_TRUE(Shown(UI().upgradeSlotsOld[i]));
    EXPECT_FALSE(Shown(UI().upgradeSlots[i]));
  }
  UI().OpenUpgradeShop(1);
  const auto& hands = *Upgrades().GetItemProperties(T::Hand);
  EXPECT_FALSE(Child(hands[2].slotButton, 1)->activeSelf()) << "owned: no lock";
  EXPECT_TRUE(Child(hands[3].slotButton, 1)->activeSelf()) << "locked";
  EXPECT_TRUE(Child(hands[0].slotButton, 2)->activeSelf()) << "the equipped one is highlighted";
  EXPECT_TRUE(hands[2].slotButton->interactable);
  hands[2].slotButton->Press();
  EXPECT_EQ(engine::Prefs::GetInt("Hand"), 2);
  EXPECT_TRUE(Child(hands[2].slotButton, 2)->activeSelf());
  EXPECT_FALSE(hands[2].slotButton->interactable);
  EXPECT_TRUE(hands[0].slotButton->interactable);
  hands[3].slotButton->Press();
  EXPECT_EQ(engine::Prefs::GetInt("Hand"), 2) << "a locked model's slot does nothing";
  EXPECT_FALSE(UpgradeManager::IsOwned(hands[3]));
}

}  // namespace
}  // namespace game::testing
