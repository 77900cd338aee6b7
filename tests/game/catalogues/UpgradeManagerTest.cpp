// The tool skins: prices, the roulette over frames (where it lands and when), what counts as a
// group left to buy, purchases and rewards, the first-run keys and the screen opening by itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UpgradeTestFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "game/core/HandController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/progression/UpgradeItem.h"
#include "game/progression/UpgradeManager.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;
using T = UpgradeItemType;

// Scene and shortcuts for the tests below. A model is owned when the key with its record name
// holds 1, and the equipped model's id is stored under the group's name, such as "Cup". Make must
// run before the helpers, which go through manager.
class UpgradeManagerTest : public UpgradeFixture {
 protected:
  // A manager with five models a group, orderToUnlock = id, each with a slot button (child 1
  // the lock, child 2 the highlight); model 0 owned and equipped, purchase numbers 1.
  UpgradeManager* Make(int models = 5) {
    // Filled before it is created, as the scene's builder does.
    auto* go = engine::GameObject::Create("UpgradeManager");
    // Kept inactive while the groups are filled, so the manager does not start on empty lists;
    // SetActive(true) and one Step then let it start.
    go->SetActive(false);
    manager = go->AddComponent<UpgradeManager>();
    engine::GameObject* canvas = engine::UI::NewCanvas("Canvas");
    for (int t = 0; t < kUpgradeItemTypeCount; ++t) {
      auto* group = manager->GetItemProperties(static_cast<T>(t));
      for (int i = 0; i < models; ++i) {
        UpgradeItemProperties record;
        // The name is also the ownership key in the store, for example "HandModel2", so changing
        // this pattern breaks the tests that write such keys directly.
        record.name = std::string(UpgradeItemTypeName(static_cast<T>(t))) + "Model" + std::to_string(i);
        record.id = i;
        record.orderToUnlock = i;
        auto* button = engine::UI::NewButton(record.name, canvas->transform(), "", {0, 0}, {10, 10});
        // Lock and Highlight must be added in this order, since Child finds them by index 1 and 2;
        // child 0 is already there when the button is made.
        engine::UI::NewRect("Lock", button->transform());
        engine::UI::NewRect("Highlight", button->transform());
        record.slotButton_Old = button;
        group->push_back(record);
      }
    }
    go->SetActive(true);
    eng->Step();
    return manager;
  }
  engine::GameObject* Lock(T type, int i) { return Child(type, i, 1); }
  engine::GameObject* Highlight(T type, int i) { return Child(type, i, 2); }
  engine::GameObject* Child(T type, int i, int child) {
    return (*manager->GetItemProperties(type))[i].slotButton->transform()->GetChild(child)->gameObject();
  }
  // Writes the ownership key alone. The purchase number and the equipped model stay as they were,
  // which lets a test build states that a purchase would not give.
  void Own(T type, int i) { SetInt((*manager->GetItemProperties(type))[i].name, 1); }
  bool Owned(T type, int i) { return UpgradeManager::IsOwned((*manager->GetItemProperties(type))[i]); }

  UpgradeManager* manager = nullptr;
};

// From purchase 1 on the price is 200 * number + 300, so 1 costs 500 and 5 costs 1300. Number 0 is
// priced like 1.
TEST_F(UpgradeManagerTest, PricesRiseWithThePurchaseNumber) {
  Make();
  const std::pair<int, int> rows[] = {{0, 500}, {1, 500}, {2, 700}, {3, 900}, {4, 1100}, {5, 1300}};
  for (auto [number, price] : rows) {
    UpgradeManager::CUPINDEX.Set(number);
    EXPECT_EQ(UpgradeManager::GetRequiredCash(T::Cup), price) << "purchase " << number;
  }
  // A type that is no group gets the first price.
  EXPECT_EQ(UpgradeManager::GetRequiredCash(static_cast<T>(7)), 500);
  // A damaged purchase number reads within bounds: the price stays a sensible int.
  SetInt("NSpatulaIndex", 2'000'000'000);
  // 200 times the stored two billion would not fit in an int; the number is cut to kMaxCount
  // before the price is worked out.
  EXPECT_EQ(UpgradeManager::GetRequiredCash(T::Spatula), 200 * kMaxCount + 300);
}

struct RouletteCase {
  const char* name;
  std::set<int> owned;  // besides model 0
  int purchase;         // the purchase number when the roulette starts
  int lands;            // the model bought
  int visits;           // records the slow pass visits, up to and including the bought one
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const RouletteCase& c, std::ostream* os) { *os << c.name; }

class Roulette : public UpgradeManagerTest, public ::testing::WithParamInterface<RouletteCase> {};

// The roulette runs over the locked models, first in fast passes over all of them, then in one
// slow pass that stops at the model to buy. The test steps frame by frame and checks the landing,
// the time taken and the number of highlights.
TEST_P(Roulette, LandsOnTheModelWhoseTurnItIsAfterItsPasses) {
  const RouletteCase& c = GetParam();
  Make();
  for (int i : c.owned) Own(T::Spatula, i);
  UpgradeManager::SPATULAINDEX.Set(c.purchase);
  // Five models, of which model 0 is owned from the start, leave four less those the case owns.
  const int locked = 4 - static_cast<int>(c.owned.size());
  // With models 1 and 2 owned and purchase number 4, the locked ones are 3 and 4. Each fast pass
  // takes two fast steps, and the slow pass visits 3 and then 4, two slow steps.
  const double expected =
      UpgradeManager::kFastPasses * locked * UpgradeManager::kFastStep + UpgradeManager::kSlowStep * c.visits;

  const double start = engine::Time::time();
  manager->StartRoutine(manager->BuyRandomItem(T::Spatula));
  // Checked before the first Step: the number rises as the routine starts, while the model becomes
  // owned only at the end.
  EXPECT_EQ(UpgradeManager::SPATULAINDEX.Get(), c.purchase + 1) << "the purchase number moves at once";
  std::vector<int> highlighted;
  double boughtAt = -1;
  // The frame limit turns a roulette that never buys into a failure below instead of an endless
  // loop.
  for (int frame = 0; frame < 300 && boughtAt < 0; ++frame) {
    EXPECT_FALSE(Owned(T::Spatula, c.lands)) << "bought before the roulette ended";
    eng->Step();
    // Notes a model only when the highlight moves to it, so one lit for many frames counts once.
    // This needs at least two locked models in each case: with a single one, repeated visits would
    // merge into one entry and the count below would be too low.
    for (int i = 0; i < 5; ++i)
      if (Highlight(T::Spatula, i)->activeSelf() && (highlighted.empty() || highlighted.back() != i))
        highlighted.push_back(i);
    if (Owned(T::Spatula, c.lands)) boughtAt = engine::Time::time() - start;
  }
  ASSERT_GE(boughtAt, 0) << "never bought";
  // The routine can only go on at a frame, so the purchase may fall up to one frame from the
  // computed time; the small extra absorbs rounding.
  EXPECT_NEAR(boughtAt, expected, 1.0 / 60 + 1e-6);
  EXPECT_EQ(GetInt("Spatula"), c.lands);
  EXPECT_EQ(static_cast<int>(highlighted.size()), locked * UpgradeManager::kFastPasses + c.visits);
  // Only the one model is new.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(Owned(T::Spatula, i), c.owned.count(i) || i == c.lands) << i;
  EXPECT_FALSE(Lock(T::Spatula, c.lands)->activeSelf());
}

// Make gives model i the order i, so purchase number 3 means it is model 3's turn. Where no locked
// model has that order, as with number 9, the lowest locked one is bought.
INSTANTIATE_TEST_SUITE_P(UpgradeManager, Roulette,
                         ::testing::Values(RouletteCase{"FirstPurchase", {}, 1, 1, 1},
                                           RouletteCase{"ThirdPurchaseAfterTwo", {1, 2}, 3, 3, 1},
                                           RouletteCase{"SkipsOverAnOwnedModel", {1, 2}, 4, 4, 2},
                                           // A reward took model 2, whose turn it now is: the lowest locked comes.
                                           RouletteCase{"AfterARewardTookItsModel", {2}, 2, 1, 1},
                                           RouletteCase{"PurchaseNumberPastEveryOrder", {1}, 9, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeManagerTest, AGroupWithEveryModelOwnedHasNothingToSell) {
  Make();
  UpgradeManager::UnlockUpgrades(2);
  for (int i = 1; i < 5; ++i) Own(T::Spatula, i);
  UpgradeManager::SPATULAINDEX.Set(2);  // rewards, not purchases: the number stayed low
  PlayerData::CASHCOUNT.Set(5000);
  // The group counts as complete because all five models are owned, although its purchase number
  // is only 2.
  EXPECT_TRUE(manager->AllUpgradesForItemUnlocked(T::Spatula));
  EXPECT_FALSE(manager->UpgradeAvailable());

  engine::LogCapture log;
  manager->StartRoutine(manager->BuyRandomItem(T::Spatula));
  // Long enough for a roulette that started by mistake to show itself in the checks that follow.
  Frames(120);
  EXPECT_EQ(UpgradeManager::SPATULAINDEX.Get(), 2);
  EXPECT_EQ(GetInt("Spatula"), 0);
  EXPECT_EQ(log.Count("nothing to buy"), 1);
}

struct AvailableCase {
  const char* name;
  // These group numbers are not the tab numbers of the upgrade screen: spatulas are group 2 here
  // but tab 0 there.
  std::vector<int> open;  // groups opened: 1 hands, 2 spatulas, 3 cups
  int handsNumber, spatulaNumber;
  int coins;
  bool available;
};

void PrintTo(const AvailableCase& c, std::ostream* os) { *os << c.name; }

class Available : public UpgradeManagerTest, public ::testing::WithParamInterface<AvailableCase> {};

TEST_P(Available, NeedsAnOpenGroupWithSomethingLeftThatTheCoinsCover) {
  const AvailableCase& c = GetParam();
  Make();
  for (int g : c.open) UpgradeManager::UnlockUpgrades(g);
  UpgradeManager::HANDSINDEX.Set(c.handsNumber);
  UpgradeManager::SPATULAINDEX.Set(c.spatulaNumber);
  PlayerData::CASHCOUNT.Set(c.coins);
  EXPECT_EQ(manager->UpgradeAvailable(), c.available);
}

// Number 2 costs 700, so 699 coins fall short. Number 5 equals the model count, so that group is
// complete and no amount of coins helps. In the last case the hands are complete, but the spatulas
// cost 500 and the coins just cover them.
INSTANTIATE_TEST_SUITE_P(UpgradeManager, Available,
                         ::testing::Values(AvailableCase{"NothingOpen", {}, 1, 1, 5000, false},
                                           AvailableCase{"OneCoinShort", {1}, 1, 1, 499, false},
                                           AvailableCase{"ExactPrice", {1}, 1, 1, 500, true},
                                           AvailableCase{"SecondPurchase", {1}, 2, 1, 699, false},
                                           AvailableCase{"CompleteGroupIsSkipped", {1}, 5, 1, 9999, false},
                                           AvailableCase{"NextOpenGroupCounts", {1, 2}, 5, 1, 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeManagerTest, BuyItemTakesOnlyIdsOfTheGroup) {
  Make();
  // One below the first id, one just past the last of the five, and one far outside.
  for (int id : {-1, 5, 99}) {
    engine::LogCapture log;
    EXPECT_FALSE(manager->BuyItem(T::Cup, id)) << id;
    EXPECT_EQ(log.Count("no item"), 1) << id;
    EXPECT_EQ(GetInt("Cup"), 0) << id;
  }
  EXPECT_FALSE(manager->BuyItem(static_cast<T>(3), 1));
  // Ids may be bought out of order: model 3 is sold while 1 and 2 are still locked, and model 1
  // keeps its lock.
  EXPECT_TRUE(manager->BuyItem(T::Cup, 3));
  EXPECT_TRUE(Owned(T::Cup, 3));
  EXPECT_EQ(GetInt("Cup"), 3);
  EXPECT_FALSE(Lock(T::Cup, 3)->activeSelf());
  EXPECT_TRUE(Lock(T::Cup, 1)->activeSelf());
}

TEST_F(UpgradeManagerTest, ButtonsShowLocksHighlightAndWhatCanBeEquipped) {
  Make();
  Own(T::Hand, 2);
  // Comes after Own on purpose. Own touches no button, so it is this purchase that also takes the
  // lock off model 2.
  manager->BuyItem(T::Hand, 3);
  for (int i = 0; i < 5; ++i) {
    auto* button = (*manager->GetItemProperties(T::Hand))[i].slotButton.get();
    EXPECT_EQ(Lock(T::Hand, i)->activeSelf(), i == 1 || i == 4) << i;
    EXPECT_EQ(Highlight(T::Hand, i)->activeSelf(), i == 3) << i;
    // Owned models other than the equipped one can be put on again.
    EXPECT_EQ(button->interactable, i == 0 || i == 2) << i;
  }
}

// A reward counts as a purchase for the price: the number goes from 1 to 2, and the next spatula
// costs 700 instead of 500.
TEST_F(UpgradeManagerTest, AToolRewardEquipsItsModelAndRaisesThePrice) {
  Make();
  EXPECT_EQ(UpgradeManager::GetRequiredCash(T::Spatula), 500);
  manager->BuySpatulaItem(2);
  EXPECT_TRUE(Owned(T::Spatula, 2));
  EXPECT_EQ(GetInt("Spatula"), 2);
  EXPECT_EQ(UpgradeManager::SPATULAINDEX.Get(), 2);
  EXPECT_EQ(UpgradeManager::GetRequiredCash(T::Spatula), 700);
  // A reward of a model the group lacks changes nothing.
  manager->BuyCupItem(9);
  EXPECT_EQ(UpgradeManager::CUPINDEX.Get(), 1);
}

// The number alone can complete a group. It starts at 1 with model 0 owned, so with four models it
// reaches 4 after three purchases, when nothing is left.
TEST_F(UpgradeManagerTest, CompleteOnceThePurchaseNumberReachesTheModelCount) {
  Make(4);
  for (int number = 1; number <= 4; ++number) {
    UpgradeManager::CUPINDEX.Set(number);
    EXPECT_EQ(manager->AllUpgradesForItemUnlocked(T::Cup), number >= 4) << number;
  }
  // Only the cups are complete here; all three groups have to be.
  EXPECT_FALSE(manager->AllUpgradesUnlocked());
  UpgradeManager::SPATULAINDEX.Set(4);
  UpgradeManager::HANDSINDEX.Set(4);
  EXPECT_TRUE(manager->AllUpgradesUnlocked());
}

TEST_F(UpgradeManagerTest, FirstRunKeysAreWrittenOnlyWhereNothingIsStored) {
  // A player who got a model before finishing a level (unlock-all) keeps it over a restart.
  SetInt("Spatula", 3);
  SetInt("NSpatulaIndex", 4);
  Make();
  EXPECT_EQ(GetInt("Spatula"), 3);
  EXPECT_EQ(GetInt("NSpatulaIndex"), 4);
  for (auto [type, name] : {std::pair{T::Hand, "Hand"}, {T::Cup, "Cup"}}) {
    EXPECT_TRUE(Owned(type, 0)) << name;
    // The default of -1 tells a written 0 from a key that was never written.
    EXPECT_EQ(GetInt(name, -1), 0) << name;
    EXPECT_EQ(UpgradeManager::PurchaseNumber(type)->Get(), 1) << name;
  }
  EXPECT_EQ(UpgradeManager::UPGRADEDATASET.Get(), 1);
}

TEST_F(UpgradeManagerTest, OlderKeysAreCopiedOnceAndAWordIsNoNumber) {
  SetInt("AUpgradeItem_Hand", 2);
  SetInt("AUpgradeItem_HandModel2", 1);
  engine::Prefs::SetString("AUpgradeItem_CupModel1", "yes");
  // Opened before Make, since the older keys are read, and the word reported, during the manager's
  // start.
  engine::LogCapture log;
  Make();
  EXPECT_EQ(GetInt("Hand"), 2);
  EXPECT_TRUE(Owned(T::Hand, 2));
  EXPECT_FALSE(Owned(T::Cup, 1));
  EXPECT_EQ(log.Count("holds no number"), 1);
  // The copy is made once: a later change of the older key is not taken.
  SetInt("AUpgradeItem_Hand", 4);
  // The restart keeps the store but not the scene, so Make has to build the manager again; its
  // start then finds the copy already made.
  Restart();
  Make();
  EXPECT_EQ(GetInt("Hand"), 2);
}

TEST_F(UpgradeManagerTest, TheScreenOpensOnceForEachGroupHandsFirst) {
  Make();
  auto* ui = engine::GameObject::Create("UIController")->AddComponent<UIController>();
  eng->Step();
  // -1 is no tab, so the values checked below can only come from the screen being opened.
  ui->currentUpgradeItemType = -1;
  EXPECT_FALSE(manager->OpenShopAutomatically());
  // The spatulas are opened first on purpose: the screen still shows the hands first, so its order
  // does not follow the order of unlocking.
  UpgradeManager::UnlockUpgrades(2);
  UpgradeManager::UnlockUpgrades(1);
  EXPECT_EQ(GetInt("Buttons_0", -1), 0);
  EXPECT_TRUE(manager->OpenShopAutomatically());
  EXPECT_EQ(ui->currentUpgradeItemType, 1) << "opened on the Hand tab";
  EXPECT_TRUE(manager->OpenShopAutomatically());
  EXPECT_EQ(ui->currentUpgradeItemType, 0) << "then on the Spatula tab";
  // Each group's own opening is remembered under its key, so with both shown there is nothing left
  // to open.
  EXPECT_FALSE(manager->OpenShopAutomatically());
  EXPECT_EQ(GetInt("Hands_Opened"), 1);
  EXPECT_EQ(GetInt("Spatulas_Opened"), 1);
  // Opening the spatulas again keeps the tab-seen key the screen may have set.
  SetInt("Buttons_0", 1);
  UpgradeManager::UnlockUpgrades(2);
  EXPECT_EQ(GetInt("Buttons_0"), 1);
}

TEST_F(UpgradeManagerTest, AHolderShowsTheEquippedModelAndTheLastForOneItLacks) {
  auto* holder = engine::GameObject::Create("CupHolder");
  auto* item = holder->AddComponent<UpgradeItem>();
  item->itemType = T::Cup;
  for (int i = 0; i < 3; ++i) engine::GameObject::Create("Cup", holder->transform());
  // Stored model and model shown, for a holder with children 0 to 2. 7 is past the end and gives
  // the last child, 2; -3 gives 0. Both are reported once, while a model that exists logs nothing.
  const std::pair<int, int> rows[] = {{1, 1}, {2, 2}, {7, 2}, {-3, 0}};
  for (auto [stored, shown] : rows) {
    SetInt("Cup", stored);
    engine::LogCapture log;
    EXPECT_EQ(item->GetLevel(), shown) << stored;
    EXPECT_EQ(log.Count("has no model"), stored == shown ? 0 : 1) << stored;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(holder->transform()->GetChild(i)->gameObject()->activeSelf(), i == shown);
    EXPECT_EQ(item->GetCurrentItem(), holder->transform()->GetChild(shown)->gameObject());
  }
}

TEST_F(UpgradeManagerTest, BoughtHandsArePutOnAtOnce) {
  Make(6);
  engine::GameObject* hands = engine::Instantiate(engine::Prefabs::Load("LevelScene/Hands"));
  // Lets the hands start before the purchase, which has to reach hands already in the scene.
  eng->Step();
  auto* controller = hands->GetComponent<HandController>();
  ASSERT_TRUE(controller);
  manager->BuyItem(T::Hand, 4);
  // No Step lies between the purchase and these checks, so BuyItem itself must switch the hands
  // and not leave it to the next frame.
  EXPECT_EQ(controller->currentLevel.get(), controller->HandsParent->GetChild(4));
  EXPECT_TRUE(controller->HandsParent->GetChild(4)->gameObject()->activeSelf());
  EXPECT_FALSE(controller->HandsParent->GetChild(0)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::testing
