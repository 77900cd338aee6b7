// Renders the daily-reward screen, the upgrade screen and the "Shop" scene off-screen and checks
// them where a player looks: the marks of the reward cells, the buttons and their texts, the tabs'
// dot and locked look, the slots' locks and highlight, and every decor piece of the shop drawn
// where it stands. With DESSERT_SCREENS_DIR set, every render is kept there as a PNG.
#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/MainManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopUIButton.h"
#include "game/shop/ShopUICash.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::Vec2;

class RewardScreensRenderTest : public RenderFixture {
 protected:
  static engine::Rect RectOf(const engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>()->WorldRect();
  }
  static engine::Rect RectOf(const engine::Component* c) { return RectOf(c->gameObject()); }
  static Color At(const engine::Texture2D& img, Vec2 p) {
    return img.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static engine::GameObject* ChildOf(const engine::GameObject* go, int i) {
    return go->transform()->GetChild(i)->gameObject();
  }
  static bool Gold(Color c) { return c.r > 0.85f && c.g > 0.55f && c.b < 0.5f; }
  static bool Red(Color c) { return c.r > 0.8f && c.g < 0.45f && c.b < 0.45f; }
  static bool White(Color c) { return c.r > 0.93f && c.g > 0.93f && c.b > 0.93f; }
  static bool Greenish(Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }
  // Share of the rect's pixels that are not white: how much a picture covers.
  static float Covered(const engine::Texture2D& img, const engine::Rect& r) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++total)
        hits += !White(img.GetPixel(x, y));
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0;
  }
  // The coin counter the screen shows.
  static engine::Text* ShownCounter() {
    for (const auto& text : UIController::Instance()->Cash)
      if (text && text->gameObject()->activeInHierarchy()) return text;
    return nullptr;
  }
  static float Difference(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }
};

// Three levels done, rewards 0 and 1 claimed and the timer never started: entry 2 is due, and
// the screen opens by itself at start-up.
TEST_F(RewardScreensRenderTest, TheDailyRewardScreenAtCountThreeOffersEntryTwo) {
  ThreeLevelsDone();
  engine::Prefs::SetInt("DailyItemIndex", 2);
  ASSERT_TRUE(BootToLevel());
  UIController& ui = *UIController::Instance();
  ASSERT_TRUE(ui.DailyRewardScreen->activeSelf());
  Frames(3);
  auto img = Shot("daily_reward_count3");
  ExpectInk(img, ui.dailyRewardText, "title");
  ExpectInk(img, TextOf(ui.dailyRewardClaimButton), "claim");
  ExpectInk(img, ShownCounter(), "coins");

  auto cell = [&](int i) { return ui.DailyItemsPanel->transform()->GetChild(i)->gameObject(); };
  // A point inside a cell, clear of its pictures: a tenth in from its left edge, half way up.
  auto inside = [&](int i) {
    engine::Rect r = RectOf(cell(i));
    return Vec2(r.x + 0.1f * r.width, r.y + 0.5f * r.height);
  };
  // Just outside the cell's left edge, where the claimable entry's frame runs.
  auto outside = [&](int i) {
    engine::Rect r = RectOf(cell(i));
    return Vec2(r.x - 3, r.y + 0.5f * r.height);
  };
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Greenish(At(img, inside(i)))) << "claimed";
    EXPECT_FALSE(Gold(At(img, outside(i))));
  }
  EXPECT_TRUE(Gold(At(img, outside(2)))) << "the entry claimable now";
  EXPECT_TRUE(White(At(img, inside(2))));
  for (int i : {3, 13}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(White(At(img, inside(i)))) << "still to come";
    EXPECT_FALSE(Gold(At(img, outside(i))));
  }
  // The cells past the fourteen rewards leave the card bare: their centres look like the card
  // beside the last cell.
  const engine::Rect last = RectOf(cell(15));
  const Color card = At(img, {last.x + last.width + 20, last.y + last.height / 2});
  for (int i : {14, 15}) {
    engine::Rect r = RectOf(cell(i));
    EXPECT_LT(Difference(At(img, {r.x + r.width / 2, r.y + r.height / 2}), card), 0.02f) << i;
  }
  // The coins of entry 3 and the picture of entry 2 (an item).
  ExpectInk(img, ChildOf(cell(3), 1)->GetComponentInChildren<engine::Text>(), "amount");
  EXPECT_GT(Covered(img, RectOf(ChildOf(cell(2), 2))), 0.3f) << "the item's picture";
  EXPECT_GT(Covered(img, RectOf(ChildOf(cell(3), 1))), 0.05f) << "the coins' picture";
  const engine::Rect claim = RectOf(ui.dailyRewardClaimButton);
  const Color button = At(img, {claim.x + 12, claim.y + claim.height / 2});
  EXPECT_TRUE(Greenish(button)) << "the claim button";
  EXPECT_FALSE(ui.dailyRewardTint->activeInHierarchy());

  // The newer layout after the free claim: the video claim, the countdown and no thanks.
  ui.isNew = true;
  ui.dailyRewardClaimButton->GetComponent<engine::Button>()->Press();
  Frames(80);
  auto video = Shot("daily_reward_video_claim");
  ExpectInk(video, TextOf(ui.dailyRewardRVButton), "video claim");
  ExpectInk(video, ui.remainingTime, "countdown");
  ExpectInk(video, TextOf(ui.dailyRewardScreenNoThanksButton), "no thanks");
  EXPECT_TRUE(Greenish(At(video, inside(2)))) << "entry 2 claimed";

  // Every reward taken: the claim area says so under its tint.
  engine::Prefs::SetInt("DailyItemIndex", 14);
  ui.ToggleDailyRewardScreen(true);
  Frames(3);
  auto done = Shot("daily_reward_all_claimed");
  EXPECT_EQ(TextOf(ui.dailyRewardClaimButton)->text, "ALL UNLOCKED");
  EXPECT_TRUE(ui.dailyRewardTint->activeInHierarchy());
  EXPECT_TRUE(ui.dailyRewardScreenCloseButton->activeInHierarchy());
  for (int i : {0, 13}) EXPECT_TRUE(Greenish(At(done, inside(i)))) << i;
}

// Hands and spatulas open, the cups still closed, 900 coins: the screen from the main menu.
TEST_F(RewardScreensRenderTest, TheUpgradeScreenOnTheHandTabWith900Coins) {
  ThreeLevelsDone();
  for (const char* first : {"SteelSpatula", "BareHands", "ClassicCup"}) engine::Prefs::SetInt(first, 1);
  for (const char* number : {"NSpatulaIndex", "NHandsIndex", "NCupIndex"}) engine::Prefs::SetInt(number, 1);
  for (const char* opened : {"Hands_Opened", "Spatulas_Opened"}) engine::Prefs::SetInt(opened, 1);
  engine::Prefs::SetInt("NCashCount", 900);
  engine::Prefs::SetInt("NUpgradesUnlocked", 1);
  engine::Prefs::SetInt("NHandsUnlocked", 1);
  engine::Prefs::SetInt("NSpatulasUnlocked", 1);
  ASSERT_TRUE(BootToLevel());
  UIController& ui = *UIController::Instance();
  ui.ToggleMainMenuScreen(true, true);
  ui.upgradeItemButton->GetComponent<engine::Button>()->Press();
  Frames(3);
  auto img = Shot("upgrade_hands_900");
  ASSERT_EQ(ui.currentUpgradeItemType, 1);
  ExpectInk(img, ui.upgradeCashText, "price");
  ExpectInk(img, ui.daySixText, "the cups' day");
  ExpectInk(img, ShownCounter(), "coins");
  ExpectInk(img, ui.freeCoinsButton->GetComponentInChildren<engine::Text>(), "free coins");
  for (int tab : {0, 1})
    ExpectInk(img, ChildOf(ui.upgradeButtons[tab]->gameObject(), 1)->GetComponent<engine::Text>(), "tab");

  auto centre = [](engine::Rect r) { return Vec2(r.x + r.width / 2, r.y + r.height / 2); };
  auto dot = [&](int tab) { return centre(RectOf(ChildOf(ui.upgradeButtons[tab]->gameObject(), 3))); };
  EXPECT_TRUE(Red(At(img, dot(0)))) << "the spatulas are affordable";
  EXPECT_FALSE(Red(At(img, dot(1)))) << "the open tab";
  EXPECT_FALSE(Red(At(img, dot(2)))) << "the cups are closed";
  EXPECT_FALSE(ui.unlockUpgradeButtonTint->activeInHierarchy());
  EXPECT_TRUE(Greenish(At(img, {RectOf(ui.unlockUpradeButton).x + 12, centre(RectOf(ui.unlockUpradeButton)).y})));

  const auto& hands = *UpgradeManager::Instance()->GetItemProperties(UpgradeItemType::Hand);
  ASSERT_EQ(hands.size(), 6u);
  for (size_t i = 0; i < hands.size(); ++i) {
    SCOPED_TRACE(hands[i].name);
    engine::GameObject* slot = hands[i].slotButton->gameObject();
    ASSERT_TRUE(slot->activeInHierarchy());
    const engine::Rect r = RectOf(slot);
    const Vec2 padlock = centre(RectOf(ChildOf(ChildOf(slot, 1), 0)));
    EXPECT_EQ(Gold(At(img, padlock)), i != 0) << "the lock of a model not owned";
    EXPECT_EQ(Gold(At(img, {r.x - 3, r.y + r.height / 2})), i == 0) << "the equipped model's frame";
    EXPECT_GT(Difference(At(img, centre(r)), At(img, {r.x + 8, r.y + 8})), 0.1f) << "the model's picture";
  }

  // The current layout's slots, as the upgrade manager would hold them with the switch on.
  auto& records = *UpgradeManager::Instance()->GetItemProperties(UpgradeItemType::Hand);
  ui.upgradeSlotsOld[1]->SetActive(false);
  ui.upgradeSlots[1]->SetActive(true);
  for (auto& record : records) {
    engine::GameObject* slot = engine::GameObject::Find("Slot_" + record.name);
    ASSERT_TRUE(slot) << record.name;
    record.slotButton = slot->GetComponent<engine::Button>();
  }
  UpgradeManager::Instance()->SetUpgradeButtons(UpgradeItemType::Hand);
  Frames(3);
  auto current = Shot("upgrade_hands_current_layout");
  for (size_t i = 0; i < records.size(); ++i) {
    const Vec2 padlock = centre(RectOf(ChildOf(ChildOf(records[i].slotButton->gameObject(), 1), 0)));
    EXPECT_EQ(Gold(At(current, padlock)), i != 0) << records[i].name;
  }
}

// The shop after a visit from the counter: its texts, and each decor piece drawn where it stands
// (the frame differs there once that piece is hidden).
TEST_F(RewardScreensRenderTest, TheShopShowsItsPiecesAndButtons) {
  ThreeLevelsDone();
  ASSERT_TRUE(BootToLevel());
  MainManager::SwitchScene("Shop");
  for (int i = 0; i < 600 && !ShopManager::Instance(); ++i) Frames(1);
  ASSERT_TRUE(ShopManager::Instance());
  Frames(120);  // the fade-in is over
  auto img = Shot("shop");
  ShopManager& shop = *ShopManager::Instance();
  ASSERT_EQ(shop.buttons.size(), 3u);
  for (const auto& button : shop.buttons) {
    ExpectInk(img, button->levelText, "level");
    ExpectInk(img, button->cashText, "price");
  }
  ExpectInk(img, shop.uiCash->cashText, "coins");
  EXPECT_EQ(shop.uiCash->cashText->text, "480");

  std::vector<ShopItem*> pieces = engine::FindObjectsOfType<ShopItem>();
  ASSERT_EQ(pieces.size(), 10u);
  // Where each piece stands on the screen: the rect round the corners of its looks' bounds.
  std::vector<engine::Rect> at;
  for (ShopItem* piece : pieces) {
    Vec2 lo(kW, kH), hi(0, 0);
    for (engine::Renderer* r : piece->GetComponentsInChildren<engine::Renderer>()) {
      const engine::Bounds b = r->bounds();
      for (int corner = 0; corner < 8; ++corner) {
        engine::Vec3 c{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                       corner & 4 ? b.max().z : b.min().z};
        engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(c);
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
      }
    }
    lo = glm::clamp(lo, Vec2(0), Vec2(kW, kH));
    hi = glm::clamp(hi, Vec2(0), Vec2(kW, kH));
    ASSERT_TRUE(hi.x > lo.x && hi.y > lo.y) << piece->gameObject()->name << " shows a look on the screen";
    at.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  }
  // One piece hidden at a time: what changes there is that piece.
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string name = pieces[i]->gameObject()->name;
    pieces[i]->gameObject()->SetActive(false);
    Frames(2);
    auto without = Shot("shop_without_" + name);
    int changed = 0;
    const engine::Rect& r = at[i];
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        changed += Difference(img.GetPixel(x, y), without.GetPixel(x, y)) > 0.05f;
    EXPECT_GT(changed, 150) << name << " is drawn where it stands";
    pieces[i]->gameObject()->SetActive(true);
  }
}

}  // namespace
}  // namespace game::testing
