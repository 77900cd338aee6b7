// The restaurant shop: purchases for coins and for videos, the pieces' turns with unequal looks,
// the minimum price kept for the main menu, the coin count-down, the percentage helper, and
// the way back to the counter.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "UpgradeTestFixture.h"
#include "engine/core/Log.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UI.h"
#include "game/core/PlayerData.h"
#include "game/shop/PercantageDisplay.h"
#include "game/shop/ShopManager.h"

namespace game::testing {
namespace {

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;
namespace Ads = engine::services::Ads;
namespace Analytics = engine::services::Analytics;

class ShopTest : public UpgradeFixture {
 protected:
  // The "Shop" scene on its own, after its first frames.
  ShopManager* OpenShop() {
    // Tests that use this store their coins and levels beforehand, because the scene takes its
    // starting state from them as it loads.
    engine::SceneManager::LoadScene("Shop");
    StepUntil([] { return ShopManager::Instance() != nullptr; });
    Frames(2);
    return ShopManager::Instance();
  }
  // Usable only once the shop is open. The pointer belongs to the shop; null means that it has no
  // category of this type.
  ShopUpgrade* Category(ShopUpgradeType type) {
    for (auto& u : ShopManager::Instance()->upgrades)
      if (u->upgradeType == type) return u.get();
    return nullptr;
  }
  ShopUIButton* ButtonOf(ShopUpgradeType type) {
    for (auto& b : ShopManager::Instance()->buttons)
      if (b->shopUpgrade->upgradeType == type) return b.get();
    return nullptr;
  }
  // Events of that name for the location.
  static int Events(const std::string& name, const std::string& location) {
    int n = 0;
    // An event without a location reads as an empty string instead of failing, so it is not
    // counted for a named location.
    for (const auto& e : Analytics::Events())
      if (e.name == name && e.params.value("location", "") == location) ++n;
    return n;
  }
  // Goes through the Button component, so the wiring of the click is tested along with the
  // purchase.
  static void Press(ShopUIButton* button) { button->GetComponent<engine::Button>()->Press(); }
};

struct PurchaseCase {
  const char* name;
  int coinsBelowPrice;  // 0: coins equal the price of 100; 1: one coin short
  engine::services::AdsMode ads;
  bool online = true;
  int watched = -1;  // window mode: the video is closed with (1) or without (0) its reward
  bool bought = false;
  const char* alert = nullptr;  // the coin label's alert text, when it shows
};

// GoogleTest finds this through the argument's namespace and prints the case name in place of the
// raw bytes of the struct, so it has to stay beside the type.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class Purchase : public ShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, PaysWithCoinsOrAVideoAndChangesOnlyWhatWasPaidFor) {
  const PurchaseCase& c = GetParam();
  // Must come before the shop opens: whether a piece is offered for coins or for a video, and the
  // impression that goes with it, is settled while the scene loads.
  Services(c.ads, c.online);
  const int coins = 100 - c.coinsBelowPrice;
  PlayerData::CASHCOUNT.Set(coins);
  OpenShop();
  ShopUIButton* button = ButtonOf(ShopUpgradeType::Interior);
  ASSERT_TRUE(button);
  // With 99 coins against a price of 100 the button offers the video; with exactly 100 it still
  // asks for coins.
  const bool byVideo = c.coinsBelowPrice > 0;
  EXPECT_EQ(button->isRewarded, byVideo);
  EXPECT_EQ(button->rvButton->activeSelf(), byVideo);
  EXPECT_EQ(button->cashButton->activeSelf(), !byVideo);
  EXPECT_EQ(Events("rvImpression", "props_upgrade"), byVideo ? 1 : 0);

  Press(button);
  // Only the window mode leaves a video open, with game time stopped until it is closed. In the
  // other modes the press is already settled here.
  if (c.watched >= 0) {
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Ads::CloseRewarded(c.watched == 1);
  }
  // The coin label counts down for about 60 frames, so 70 let it reach the stored amount before it
  // is compared.
  Frames(70);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(GetInt("Interior"), c.bought ? 1 : 0);
  EXPECT_EQ(GetInt("Chair"), c.bought ? 1 : 0);
  // The first purchase goes to the chair; the table's turn comes next, so it must not move yet.
  EXPECT_EQ(GetInt("Table"), 0);
  // A video costs no coins and a failed purchase takes none, so only a purchase with coins spends
  // the 100 and leaves 0.
  const int left = byVideo || !c.bought ? coins : 0;
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), left);
  EXPECT_EQ(ShopManager::Instance()->uiCash->shownCash(), left);
  // One impression per offer: a coin purchase that leaves too few coins makes a new one.
  EXPECT_EQ(Events("rvImpression", "props_upgrade"), byVideo || c.bought ? 1 : 0);
  EXPECT_EQ(Events("rvWatched", "props_upgrade"), byVideo && c.bought ? 1 : 0);
  engine::GameObject* alert = ShopManager::Instance()->uiCash->cashAlert.get();
  EXPECT_EQ(alert->activeSelf(), c.alert != nullptr);
  if (c.alert) {
    EXPECT_EQ(alert->GetComponentInChildren<engine::Text>(true)->text, c.alert);
  }
  // The label counts from 1 while the stored level counts from 0, so one purchase stores 1 and
  // shows "LEVEL 2".
  if (c.bought) {
    EXPECT_EQ(button->levelText->text, "LEVEL 2");
  }
}

using Mode = engine::services::AdsMode;
// The case names become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Shop, Purchase,
    ::testing::Values(PurchaseCase{"CoinsEqualThePrice", 0, Mode::Instant, true, -1, true},
                      PurchaseCase{"OneCoinShortPaysByVideo", 1, Mode::Instant, true, -1, true},
                      PurchaseCase{"VideoWatchedToTheEnd", 1, Mode::Window, true, 1, true},
                      PurchaseCase{"VideoSkipped", 1, Mode::Window, true, 0, false},
                      PurchaseCase{"NoVideoOnline", 1, Mode::None, true, -1, false, "NO AD AVAILABLE"},
                      PurchaseCase{"NoVideoOffline", 1, Mode::None, false, -1, false, "NO INTERNET CONNECTION"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, AFullyUpgradedCategorySellsNothing) {
  Services(Mode::Instant);
  PlayerData::CASHCOUNT.Set(5000);
  // The category's level is the sum of its pieces: 4 + 3 + 2 = 9 of 10. The one look left is the
  // poster's, which is why the press raises WallPoster from 2 to 3.
  SetInt("FloorAndWalls", 9);  // one upgrade left
  SetInt("Floor", 4);
  SetInt("Wall", 3);
  SetInt("WallPoster", 2);
  OpenShop();
  ShopUpgrade* floor = Category(ShopUpgradeType::FloorAndWalls);
  ShopUIButton* button = ButtonOf(ShopUpgradeType::FloorAndWalls);
  ASSERT_TRUE(floor && button);
  EXPECT_EQ(floor->maxLevel, 10);
  Press(button);
  EXPECT_EQ(GetInt("WallPoster"), 3);
  // "Fully Upgraded" right after the last purchase.
  EXPECT_TRUE(floor->IsFullyUpgraded());
  EXPECT_EQ(button->levelText->text, "Fully Upgraded");
  EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(button->tint->activeSelf());
  EXPECT_FALSE(button->cashButton->activeSelf());
  EXPECT_FALSE(button->rvButton->activeSelf());
  // Both ways of paying are refused even though coins are plentiful; the balance below shows a
  // single charge of 1150.
  EXPECT_FALSE(ShopManager::Instance()->UpgradeItem(floor, false));
  EXPECT_FALSE(ShopManager::Instance()->UpgradeItem(floor, true));
  Frames(70);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 5000 - 1150);
  EXPECT_EQ(GetInt("FloorAndWalls"), 10);
}

// Each piece starts with its first look, so it can be upgraded one time fewer than it has looks.
// Looks {2, 4} therefore allow 1 + 3 = 4 purchases, which is the length of the turns.
struct RotationCase {
  const char* name;
  std::vector<int> looks;
  std::vector<int> turns;  // the piece each purchase advances
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class Rotation : public ShopTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(Rotation, PiecesTakeTurnsWhileTheyHaveLooksLeft) {
  const RotationCase& c = GetParam();
  auto* go = engine::GameObject::Create("Interior");
  // Stays inactive while the pieces, looks and prices are added, so that the category starts up
  // with all of them in place and can work out its highest level.
  go->SetActive(false);
  auto* category = go->AddComponent<ShopUpgrade>();
  std::vector<ShopItem*> pieces;
  for (size_t p = 0; p < c.looks.size(); ++p) {
    auto* piece = engine::GameObject::Create("Piece", go->transform())->AddComponent<ShopItem>();
    piece->itemType = static_cast<ShopItemType>(p);
    // A sprite of its own for each piece lets GetCurrentSprite tell whose turn it is.
    piece->upgradeSprite = std::make_shared<engine::Sprite>();
    // Each child object is one look, so the number of children sets how far the piece can be
    // upgraded.
    for (int l = 0; l < c.looks[p]; ++l) engine::GameObject::Create("Look", piece->transform());
    pieces.push_back(piece);
  }
  // More prices than the nine purchases of the longest case, so the looks, not the prices, set the
  // limit.
  category->cashAmount = std::vector<int>(20, 100);
  go->SetActive(true);
  eng->Step();
  EXPECT_EQ(category->maxLevel, static_cast<int>(c.turns.size()));

  for (size_t k = 0; k < c.turns.size(); ++k) {
    ASSERT_FALSE(category->IsFullyUpgraded()) << "purchase " << k + 1;
    const int expected = c.turns[k];
    // Asked before the upgrade, since the sprite shows the piece that the next purchase will
    // advance.
    EXPECT_EQ(category->GetCurrentSprite(), pieces[expected]->upgradeSprite) << "purchase " << k + 1;
    std::vector<int> before;
    // With the levels noted first, the check can show that one piece rose by exactly one and the
    // others stayed.
    for (auto* p : pieces) before.push_back(p->StoredLevel());
    category->Upgrade();
    for (size_t p = 0; p < pieces.size(); ++p)
      EXPECT_EQ(pieces[p]->StoredLevel(), before[p] + (static_cast<int>(p) == expected ? 1 : 0))
          << "purchase " << k + 1 << ", piece " << p;
    // The piece shows the look it got, and never runs past its last.
    const int shown = pieces[expected]->level;
    EXPECT_LT(shown, c.looks[expected]);
    EXPECT_TRUE(pieces[expected]->transform()->GetChild(shown)->gameObject()->activeSelf());
  }
  EXPECT_TRUE(category->IsFullyUpgraded());
  // One upgrade too many is reported once in the log and leaves the level where it was.
  engine::LogCapture log;
  category->Upgrade();
  EXPECT_EQ(log.Count("nothing to upgrade"), 1);
  EXPECT_EQ(category->level, static_cast<int>(c.turns.size()));
}

// With looks {2, 4} piece 0 takes its only upgrade, piece 1 follows, and when the turn returns to
// piece 0 it is passed over, so piece 1 gets the remaining two. With {1, 3} piece 0 never has a
// turn.
INSTANTIATE_TEST_SUITE_P(Shop, Rotation,
                         ::testing::Values(RotationCase{"EqualLooks", {4, 4, 4}, {0, 1, 2, 0, 1, 2, 0, 1, 2}},
                                           RotationCase{"FirstPieceRunsOut", {2, 4}, {0, 1, 1, 1}},
                                           RotationCase{"FirstPieceHasOneLook", {1, 3}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, AStoredLookPastTheLooksShowsTheLast) {
  SetInt("Chair", 9);
  OpenShop();
  auto* chair = engine::GameObject::Find("Chair")->GetComponent<ShopItem>();
  const int looks = chair->LookCount();
  // The limit applies to what is shown: exactly one look is active, the last, although the stored
  // number points past it.
  for (int i = 0; i < looks; ++i)
    EXPECT_EQ(chair->transform()->GetChild(i)->gameObject()->activeSelf(), i == looks - 1) << i;
  EXPECT_EQ(GetInt("Chair"), 9) << "what was stored stays";
}

struct MinCashCase {
  const char* name;
  std::vector<const char*> full;  // categories stored fully upgraded
  int stored;                     // the minimum stored before
  int expected;
};

void PrintTo(const MinCashCase& c, std::ostream* os) { *os << c.name; }

class MinCash : public ShopTest, public ::testing::WithParamInterface<MinCashCase> {};

TEST_P(MinCash, IsTheLowestNextPriceAndOnlyRises) {
  const MinCashCase& c = GetParam();
  // A level of 50 is past the last upgrade, so the category counts as finished and its price drops
  // out of the minimum.
  for (const char* key : c.full) SetInt(key, 50);
  // Stored before opening, because the shop compares it with the lowest next price as it loads and
  // keeps the larger of the two.
  PlayerData::MINSHOPCASH.Set(c.stored);
  OpenShop();
  EXPECT_EQ(PlayerData::MINSHOPCASH.Get(), c.expected);
}

// The next prices are 100 for the interior, 250 for floor and walls and 400 for the cart;
// finishing the cheaper ones moves the minimum up. A stored 300 beats the fresh shop's 100 and
// stays.
INSTANTIATE_TEST_SUITE_P(
    Shop, MinCash,
    ::testing::Values(MinCashCase{"Fresh", {}, 25, 100}, MinCashCase{"InteriorDone", {"Interior"}, 25, 250},
                      MinCashCase{"OnlyTheCartLeft", {"Interior", "FloorAndWalls"}, 25, 400},
                      MinCashCase{"NeverLowered", {}, 300, 300},
                      // No balance reaches the largest int: the shop's mark stays off.
                      MinCashCase{"AllDone", {"Interior", "FloorAndWalls", "IceCreamCart"}, 25, INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, TheCoinLabelCountsDownToTheStoredCoinsExactly) {
  PlayerData::CASHCOUNT.Set(1000);
  engine::GameObject* canvas = engine::UI::NewCanvas("Canvas");
  auto* text = engine::UI::NewText("Text", canvas->transform(), "", 40, {0, 0}, {200, 60});
  auto* go = engine::GameObject::Create("Cash", canvas->transform());
  // Activated only after cashText is assigned, because the component fills in that text when it
  // starts.
  go->SetActive(false);
  auto* cash = go->AddComponent<ShopUICash>();
  cash->cashText = text;
  go->SetActive(true);
  EXPECT_EQ(text->text, "1000");

  // The routine runs up to its first wait inside StartRoutine, so the coins are gone before any
  // frame has passed; only the label takes its time.
  cash->StartRoutine(cash->ReduceCash(350));
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 650) << "the coins are taken at once";
  int previous = 1000, frames = 0;
  // The frame limit ends the loop if the label never arrives. Within it the number may only fall,
  // and never below the stored 650.
  while (cash->shownCash() > 650 && frames < 120) {
    eng->Step();
    ++frames;
    EXPECT_LE(cash->shownCash(), previous);
    EXPECT_GE(cash->shownCash(), 650);
    previous = cash->shownCash();
  }
  EXPECT_NEAR(frames, 60, 1) << "one second";
  EXPECT_EQ(text->text, "650");

  // Two purchases in a row: the label ends on what is stored.
  cash->StartRoutine(cash->ReduceCash(100));
  // Half of the first count-down, so the second purchase starts while the label is still moving
  // towards 550. It must end on 650 - 100 - 200 = 350, not on the first routine's target.
  Frames(30);
  cash->StartRoutine(cash->ReduceCash(200));
  Frames(90);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 350);
  EXPECT_EQ(cash->shownCash(), 350);
}

TEST_F(ShopTest, PercentagesAreWholeAndRounded) {
  // 0.125 is exact in binary, so 12.5 is a true half and must round up to 13; rounding halves to
  // even would give 12. Not-a-number shows as 0.
  const std::pair<float, const char*> rows[] = {{0.125f, "13"}, {0.004f, "0"}, {0.5f, "50"},
                                                {1, "100"},     {0, "0"},      {std::nanf(""), "0"}};
  engine::GameObject* canvas = engine::UI::NewCanvas("Canvas");
  auto* text = engine::UI::NewText("Percent", canvas->transform(), "", 40, {0, 0}, {200, 60});
  text->gameObject()->AddComponent<PercantageDisplay>();
  eng->Step();
  for (auto [value, shown] : rows) {
    EXPECT_EQ(PercantageDisplay::Format(value), shown) << value;
    // As an animation event sends it.
    text->gameObject()->SendMessage("UpdateValue", value);
    // The message finds its method by name at run time, so renaming UpdateValue would still
    // compile and only show up here.
    EXPECT_EQ(text->text, shown) << value;
  }
}

TEST_F(ShopTest, TheBackButtonLeadsToTheCounter) {
  Services(Mode::Instant);
  ASSERT_TRUE(BootToLevel());
  ASSERT_TRUE(SettleScenes());
  MainManager::SwitchScene("Shop");
  // The change to the shop has to finish before the button is pressed, or the press would fall
  // into the fade that is still running.
  ASSERT_TRUE(SettleScenes());
  ASSERT_EQ(ActiveScene(), "Shop");
  engine::GameObject* back = engine::GameObject::Find("BackButton");
  ASSERT_TRUE(back);
  back->GetComponent<engine::Button>()->Press();
  back->GetComponent<engine::Button>()->Press();  // a second press while fading changes nothing
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Level"; }));
  // Settling once more after the counter appears gives a change left over from the second press
  // time to show itself.
  ASSERT_TRUE(SettleScenes());
  EXPECT_EQ(ActiveScene(), "Level");
}

}  // namespace
}  // namespace game::testing
