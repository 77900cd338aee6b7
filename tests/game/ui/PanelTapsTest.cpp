// Filling a panel from its catalogue's order, the tap rules of every panel kind, picks with a
// rewarded video and with the mid-stage interstitial, the add panel, the plain panels and the
// buttons each panel holds.
#include "PanelFixture.h"

namespace game::testing {
namespace {

using engine::services::AdsMode;
using Item = FixtureCatalogue::Item;
namespace Ads = engine::services::Ads;

// Each test puts its own records into a fixture catalogue, fills a panel through a UIController
// setter, taps buttons by position, and reads the result from the fixture's picks, the event
// counts and the ad history. Picks hold record ids, not button positions, so a mix-up of the two
// shows. Events and ad history keep growing during a test, so the tests that tap many times
// compare them with a count taken beforehand. The last two tests use the registered catalogues
// instead and check the buttons themselves.
class PanelTapsTest : public PlayingFixture {
 protected:
  // Hidden by hand between cases, because an alert raised by one case would otherwise still be
  // showing when the next case checks which alert its own tap raised.
  static void HideAlerts() {
    for (auto* alert : {&UI().dayUnlockAlert, &UI().scrollBarVIPAlert, &UI().scrollBarRewardAlert})
      (*alert)->SetActive(false);
  }
};

// The order {5, 2, 0} makes position and id differ at the tapped button: position 1 holds item 2,
// so a pick of 1 would mean the position was passed on.
TEST_F(PanelTapsTest, ButtonsFollowTheOrderAndTapsPassTheItemNotThePosition) {
  std::vector<Item> items;
  for (int i = 0; i < 6; ++i) items.push_back({.name = "Item" + std::to_string(i), .unlocked = true});
  FixtureCatalogue& c = Fixture(ItemType::CutType, items, {5, 2, 0});
  ASSERT_EQ(Buttons(PanelId::CutType).size(), 8u);
  // The second fill must replace the listeners of the first. If it only added to them,
  // listenerCount would be 2 and one tap would pick twice.
  for (int opening = 0; opening < 2; ++opening) {
    UI().SetCutTypePanel();
    for (int p = 0; p < 8; ++p) {
      engine::GameObject* b = ButtonAt(PanelId::CutType, p);
      // Three entries in the order use buttons 0 to 2; the other five must be hidden and hold no
      // listener.
      EXPECT_EQ(b->activeSelf(), p < 3) << p;
      EXPECT_EQ(b->GetComponent<engine::Button>()->onClick.listenerCount(), p < 3 ? 1 : 0) << "opening " << opening;
    }
    EXPECT_EQ(Slot(ButtonAt(PanelId::CutType, 1), 0)->GetComponent<engine::Image>()->sprite, c.items[2].icon);
  }
  Tap(PanelId::CutType, 1);
  EXPECT_EQ(c.picks, std::vector<int>{2});
  EXPECT_FALSE(Open(PanelId::CutType)) << "a single pick closes its panel";
}

// One tap per row on a panel holding a single record. The picks, both video events, the ad history
// and two alerts together tell the five outcomes apart.
TEST_F(PanelTapsTest, EachKindPicksAsksForAVideoAlertsOrDoesNothing) {
  // Free picks at once, Video picks after one rewarded ad, the two alerts refuse the pick with a
  // message, and Nothing refuses it silently.
  enum class Outcome { Free, Video, VipAlert, DayAlert, Nothing };
  // The revenge records set no day, so where a panel treats them as day-locked the expected alert
  // text is built from the default value of the field.
  const Item unlocked{.unlocked = true}, ownVideo{.unlocked = true, .recordRV = true},
      ownVideoWatched{.unlocked = true, .recordRV = true, .watched = true}, lockedVip{.vip = true, .day = 2},
      revengeVideo{.revenge = true, .recordRV = true}, revengeFree{.revenge = true},
      revengeWatched{.revenge = true, .recordRV = true, .watched = true}, dayLocked{.day = 4};
  struct Case {
    const char* name;
    PanelId panel;
    void (UIController::*fill)();
    Item item;
    Level level;
    Outcome outcome;
  };
  using U = UIController;
  using O = Outcome;
  // The same record ends differently by panel kind. An unlocked item with its own video costs a
  // video among ingredients but is free among liquids and toppings; a VIP item on a VIP level
  // costs one among toppings but is free among syrups and waffle molds; a day-locked popsicle
  // topping or waffle spread raises no alert at all.
  const Case cases[] = {
      {"ingredient, unlocked", PanelId::Ingredient, &U::SetIngredientsPanel, unlocked, Level::Ordinary, O::Free},
      {"ingredient, its own video", PanelId::Ingredient, &U::SetIngredientsPanel, ownVideo, Level::Ordinary, O::Video},
      {"ingredient, video watched", PanelId::Ingredient, &U::SetIngredientsPanel, ownVideoWatched, Level::Ordinary,
       O::Free},
      {"ingredient, VIP on a VIP level", PanelId::Ingredient, &U::SetIngredientsPanel, lockedVip, Level::VIP, O::Video},
      {"ingredient, VIP elsewhere", PanelId::Ingredient, &U::SetIngredientsPanel, lockedVip, Level::Ordinary,
       O::VipAlert},
      {"ingredient, revenge with video", PanelId::Ingredient, &U::SetIngredientsPanel, revengeVideo, Level::Revenge,
       O::Video},
      {"ingredient, revenge", PanelId::Ingredient, &U::SetIngredientsPanel, revengeFree, Level::Revenge, O::Free},
      {"ingredient, day-locked", PanelId::Ingredient, &U::SetIngredientsPanel, dayLocked, Level::Ordinary, O::DayAlert},
      {"liquid, its own video", PanelId::Liquid, &U::SetLiquidPanel, ownVideo, Level::Ordinary, O::Free},
      {"mold, revenge", PanelId::PopsicleMold, &U::SetPopsicleMoldPanel, revengeVideo, Level::Revenge, O::DayAlert},
      {"mold, VIP on a VIP level", PanelId::PopsicleMold, &U::SetPopsicleMoldPanel, lockedVip, Level::VIP, O::Video},
      {"cone, VIP elsewhere", PanelId::IceCreamCone, &U::SetIceCreamConePanel, lockedVip, Level::Ordinary, O::VipAlert},
      {"topping, its own video", PanelId::Topping, &U::SetToppingPanel, ownVideo, Level::Ordinary, O::Free},
      {"topping, revenge with video", PanelId::Topping, &U::SetToppingPanel, revengeVideo, Level::Revenge, O::Video},
      {"topping, revenge video watched", PanelId::Topping, &U::SetToppingPanel, revengeWatched, Level::Revenge,
       O::Free},
      {"topping, VIP on a VIP level", PanelId::Topping, &U::SetToppingPanel, lockedVip, Level::VIP, O::Video},
      {"topping, VIP elsewhere", PanelId::Topping, &U::SetToppingPanel, lockedVip, Level::Ordinary, O::VipAlert},
      {"topping, day-locked", PanelId::Topping, &U::SetToppingPanel, dayLocked, Level::Ordinary, O::DayAlert},
      {"popsicle topping, day-locked", PanelId::PopsicleTopping, &U::SetPopsicleToppingPanel, dayLocked,
       Level::Ordinary, O::Nothing},
      {"cone filling, revenge", PanelId::IceCreamFilling, &U::SetIceCreamFillingPanel, revengeFree, Level::Revenge,
       O::Free},
      {"popsicle ingredient, revenge with video", PanelId::PopsicleIngredient, &U::SetPopsicleIngredientPanel,
       revengeVideo, Level::Revenge, O::Video},
      {"popsicle ingredient, day-locked", PanelId::PopsicleIngredient, &U::SetPopsicleIngredientPanel, dayLocked,
       Level::Ordinary, O::DayAlert},
      {"syrup, VIP on a VIP level", PanelId::SnowConeSyrup, &U::SetSnowConeSyrupPanel, lockedVip, Level::VIP, O::Free},
      {"syrup, revenge with video", PanelId::SnowConeSyrup, &U::SetSnowConeSyrupPanel, revengeVideo, Level::Revenge,
       O::Video},
      {"syrup, revenge", PanelId::SnowConeSyrup, &U::SetSnowConeSyrupPanel, revengeFree, Level::Revenge, O::Free},
      {"syrup, VIP elsewhere", PanelId::SnowConeSyrup, &U::SetSnowConeSyrupPanel, lockedVip, Level::Ordinary,
       O::VipAlert},
      {"syrup, day-locked", PanelId::SnowConeSyrup, &U::SetSnowConeSyrupPanel, dayLocked, Level::Ordinary, O::DayAlert},
      {"waffle mold, unlocked", PanelId::WaffleMold, &U::SetWaffleMoldPanel, unlocked, Level::Ordinary, O::Free},
      {"waffle mold, VIP on a VIP level", PanelId::WaffleMold, &U::SetWaffleMoldPanel, lockedVip, Level::VIP, O::Free},
      {"waffle mold, VIP elsewhere", PanelId::WaffleMold, &U::SetWaffleMoldPanel, lockedVip, Level::Ordinary,
       O::VipAlert},
      {"waffle mold, revenge", PanelId::WaffleMold, &U::SetWaffleMoldPanel, revengeVideo, Level::Revenge, O::DayAlert},
      {"waffle mold, day-locked", PanelId::WaffleMold, &U::SetWaffleMoldPanel, dayLocked, Level::Ordinary, O::DayAlert},
      {"waffle spread, day-locked", PanelId::WaffleSpread, &U::SetWaffleSpreadPanel, dayLocked, Level::Ordinary,
       O::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is set before the fill, since the outcome depends on it: the same VIP item asks
    // for a video on a VIP level and raises the alert on an ordinary one.
    PlayOn(c.level);
    HideAlerts();
    // Copied because the table is const and its items carry no name. As the only record it has id
    // 0, which is the pick expected below.
    Item item = c.item;
    item.name = "Item";
    FixtureCatalogue& fixture = Fixture(RowOf(c.panel).catalogue, {item});
    (UI().*c.fill)();
    // Counted after the fill and just before the tap, so the differences below belong to this tap
    // alone and not to earlier cases.
    int clicks = Events("rvClicked"), watched = Events("rvWatched");
    size_t ads = Ads::History().size();
    // Nothing here closes a video, so the Video rows rely on the fixture's starting ad mode
    // granting the reward within the tap.
    Tap(c.panel, 0);
    bool picked = c.outcome == O::Free || c.outcome == O::Video;
    EXPECT_EQ(fixture.picks, picked ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(Events("rvClicked") - clicks, c.outcome == O::Video ? 1 : 0);
    EXPECT_EQ(Events("rvWatched") - watched, c.outcome == O::Video ? 1 : 0);
    // The history records interstitials as well as rewarded videos, so 0 for a free pick also
    // proves that no interstitial ran, and 1 that the video came alone.
    EXPECT_EQ(Ads::History().size() - ads, c.outcome == O::Video ? 1u : 0u) << "no interstitial on a first pick";
    EXPECT_EQ(Shown(UI().scrollBarVIPAlert), c.outcome == O::VipAlert);
    EXPECT_EQ(Shown(UI().dayUnlockAlert), c.outcome == O::DayAlert);
    if (c.outcome == O::DayAlert) {
      EXPECT_EQ(FirstText(UI().dayUnlockAlert), "UNLOCKS AT DAY " + std::to_string(c.item.day));
    }
    const PanelKind kind = RowOf(c.panel).kind;
    // A refused tap leaves the panel open whatever its kind. After a pick only Multi, SnowCone and
    // Add panels stay open; the others close.
    const bool staysOpen = !picked || kind == PanelKind::Multi || kind == PanelKind::SnowCone || kind == PanelKind::Add;
    EXPECT_EQ(Open(c.panel), staysOpen);
    // Several rows in turn use the same panel, so each must start with it closed or the check of
    // Open could pass on a leftover.
    PanelOf(c.panel)->SetActive(false);
  }
}

// Three taps on one paid item: no video to show, a video closed early, and a video watched to the
// end. Only the third may pick.
TEST_F(PanelTapsTest, APickWithVideoPaysFirstAndPicksOnlyWhenRewarded) {
  PlayOn(Level::VIP);
  SetAds(AdsMode::None);
  FixtureCatalogue& c = Fixture(ItemType::Ingredient, {{.name = "Vip", .vip = true}});
  UI().SetIngredientsPanel();
  Tap(PanelId::Ingredient, 0);
  EXPECT_EQ(Events("rvClicked"), 1) << "the click is reported without a video";
  // The location is the item's name behind a prefix, so "Vip" is reported as "fixture_Vip".
  EXPECT_EQ((*LastParams("rvClicked"))["location"], "fixture_Vip");
  EXPECT_TRUE(Shown(UI().scrollBarRewardAlert));
  EXPECT_EQ(FirstText(UI().scrollBarRewardAlert), "NO AD AVAILABLE");
  EXPECT_TRUE(c.picks.empty());
  // With no video there is nothing whose closing would restore the time scale, so a pause set here
  // would freeze the game.
  EXPECT_EQ(engine::Time::timeScale(), 1);

  // In this mode the video stays open until the test closes it, which lets the paused state be
  // checked in between.
  SetAds(AdsMode::Window);
  Tap(PanelId::Ingredient, 0);
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits for the video";
  // Closed without the reward: the time scale must come back to 1 all the same, though nothing is
  // picked.
  Ads::CloseRewarded(false);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(c.picks.empty());
  EXPECT_TRUE(Open(PanelId::Ingredient)) << "declined: the panel stays";
  EXPECT_EQ(Events("rvWatched"), 0);

  Tap(PanelId::Ingredient, 0);
  Ads::CloseRewarded(true);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(Events("rvWatched"), 1);
  EXPECT_EQ((*LastParams("rvWatched"))["location"], "fixture_Vip");
  EXPECT_EQ(c.picks, std::vector<int>{0});
  EXPECT_FALSE(Open(PanelId::Ingredient));
  EXPECT_FALSE(UI().checkScrollBarRVAvailable) << "the pick ends the panel's polling";
}

// Each row walks one panel through a first pick, a change, a repeat, a paid item, a change with
// the setting off and a reopening. Over all of it the history may grow by two: one interstitial
// and one video.
TEST_F(PanelTapsTest, AChangeOfItemShowsTheMidStageInterstitialBeforeItApplies) {
  struct Case {
    PanelId panel;
    void (UIController::*fill)();
    LevelType kind;
    std::string placement;
  };
  using U = UIController;
  // The topping panel serves several level types, so its placement follows the level type; the
  // other panels are listed with one type each.
  const Case cases[] = {
      {PanelId::Topping, &U::SetToppingPanel, LevelType::Regular, "mid_stage_topping"},
      {PanelId::Topping, &U::SetToppingPanel, LevelType::IceCreamCone, "mid_stage_cone_topping"},
      {PanelId::Topping, &U::SetToppingPanel, LevelType::Waffle, "mid_stage_waffle_topping"},
      {PanelId::Topping, &U::SetToppingPanel, LevelType::Popsicle, ""},
      {PanelId::PopsicleLiquid, &U::SetPopsicleLiquidPanel, LevelType::Popsicle, "mid_stage_popsicle_syrup"},
      {PanelId::PopsicleTopping, &U::SetPopsicleToppingPanel, LevelType::Popsicle, "mid_stage_popsicle_topping"},
      {PanelId::IceCreamFilling, &U::SetIceCreamFillingPanel, LevelType::IceCreamCone, "mid_stage_cone_cream"},
  };
  SetAds(AdsMode::Window);
  // The level is VIP so that "Paid" asks for a video; on an ordinary level its tap would raise the
  // VIP alert instead.
  PlayOn(Level::VIP);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement.empty() ? "topping elsewhere" : c.placement);
    PlayerData::MIDINTERS.Set(1);
    LM().currentLevelType = c.kind;
    FixtureCatalogue& f =
        Fixture(RowOf(c.panel).catalogue,
                {{.name = "A", .unlocked = true}, {.name = "B", .unlocked = true}, {.name = "Paid", .vip = true}});
    (UI().*c.fill)();
    // The history is never emptied between rows, so each row measures from its own starting size.
    const size_t before = Ads::History().size();
    Tap(c.panel, 0);
    EXPECT_EQ(Ads::History().size(), before) << "none on the first pick";
    EXPECT_EQ(f.picks, std::vector<int>{0});
    EXPECT_TRUE(SlotShown(ButtonAt(c.panel, 0), 6)) << "the pick is highlighted";

    Tap(c.panel, 1);
    // An assertion that stops the test, because back() on a history that had not grown would read
    // an older ad, or nothing.
    ASSERT_EQ(Ads::History().size(), before + 1);
    EXPECT_EQ(Ads::History().back().placement, c.placement);
    EXPECT_FALSE(Ads::History().back().rewarded);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(f.picks, std::vector<int>{0}) << "applied only when the interstitial closes";
    // Closing the interstitial is what runs the held pick: the picks go from {0} to {0, 1} and the
    // highlight in slot 6 moves from the first button to the second.
    Ads::ContinueInterstitial();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(f.picks, (std::vector<int>{0, 1}));
    EXPECT_FALSE(SlotShown(ButtonAt(c.panel, 0), 6));
    EXPECT_TRUE(SlotShown(ButtonAt(c.panel, 1), 6));

    // The item is already the current one, so no ad is due, yet the tap still reaches the
    // catalogue and the picks become {0, 1, 1}.
    Tap(c.panel, 1);
    EXPECT_EQ(Ads::History().size(), before + 1) << "none for the same item again";
    // This is a change of item too, but the rewarded video takes the place of the interstitial, so
    // the history grows by one and not by two.
    Tap(c.panel, 2);
    Ads::CloseRewarded(true);
    EXPECT_EQ(Ads::History().size(), before + 2) << "the video alone for a paid item";
    EXPECT_EQ(f.picks, (std::vector<int>{0, 1, 1, 2}));
    // Switched off after the fill and without refilling, so the setting has to be read at the tap,
    // not when the panel opens.
    PlayerData::MIDINTERS.Set(0);
    Tap(c.panel, 0);
    EXPECT_EQ(Ads::History().size(), before + 2) << "none while \"MidInters\" is 0";
    EXPECT_EQ(f.picks, (std::vector<int>{0, 1, 1, 2, 0}));

    // The last pick was item 0. If the refill kept it, tapping item 1 would count as a change and
    // show an interstitial.
    PlayerData::MIDINTERS.Set(1);
    (UI().*c.fill)();
    Tap(c.panel, 1);
    EXPECT_EQ(Ads::History().size(), before + 2) << "every opening starts with a first pick";
    EXPECT_TRUE(Open(c.panel));
    PanelOf(c.panel)->SetActive(false);
  }
}

// The order {1, 0, 2} puts record 0 on button 1, so a highlight tied to the first button instead
// of record 0 would fail.
TEST_F(PanelTapsTest, TheSnowConePanelStartsOnTheSyrupTheLevelApplied) {
  SetAds(AdsMode::Window);
  PlayerData::MIDINTERS.Set(1);
  // A new syrup comes first in the order; the level starts with record 0.
  FixtureCatalogue& f = Fixture(ItemType::SnowConeSyrup,
                                {{.name = "First", .unlocked = true, .isNew = true},
                                 {.name = "Newer", .unlocked = true, .isNew = true},
                                 {.name = "Other", .unlocked = true}},
                                {1, 0, 2});
  UI().SetSnowConeSyrupPanel();
  EXPECT_FALSE(SlotShown(ButtonAt(PanelId::SnowConeSyrup, 0), 6));
  EXPECT_TRUE(SlotShown(ButtonAt(PanelId::SnowConeSyrup, 1), 6)) << "the button showing record 0";
  // Record 0 is flagged new as well, but being applied already counts as seen. Record 1 on button
  // 0 keeps its badge until it is chosen.
  EXPECT_FALSE(SlotShown(ButtonAt(PanelId::SnowConeSyrup, 1), 2)) << "its new badge cleared";
  EXPECT_TRUE(SlotShown(ButtonAt(PanelId::SnowConeSyrup, 0), 2));
  EXPECT_FALSE(UI().checkScrollBarRVAvailable) << "never polled";

  const size_t before = Ads::History().size();
  // This moves from record 0 to record 1 and still shows no ad: the syrup the level started with
  // does not count as an earlier pick. The next tap, back to record 0, does count as a change.
  Tap(PanelId::SnowConeSyrup, 0);
  EXPECT_EQ(Ads::History().size(), before) << "the first tap shows none";
  EXPECT_EQ(f.picks, std::vector<int>{1});
  Tap(PanelId::SnowConeSyrup, 1);
  ASSERT_EQ(Ads::History().size(), before + 1);
  EXPECT_EQ(Ads::History().back().placement, "mid_stage_snowcone_syrup");
  Ads::ContinueInterstitial();
  EXPECT_EQ(f.picks, (std::vector<int>{1, 0}));
  // Picks leave this panel open, so it has to be closed by an explicit call.
  UI().DisableSnowConeSyrupMenu();
  EXPECT_FALSE(Open(PanelId::SnowConeSyrup));
}

TEST_F(PanelTapsTest, TheSnowConePanelSetsItsNoVideoTintsWhenItFills) {
  PlayOn(Level::Revenge);
  Fixture(ItemType::SnowConeSyrup,
          {{.name = "First", .unlocked = true}, {.name = "Paid", .revenge = true, .recordRV = true}});
  // Going from false to true and back to false checks that a refill both clears a tint left by the
  // last one and sets it again.
  for (bool ready : {false, true, false}) {
    SCOPED_TRACE(ready ? "a video ready" : "no video");
    // Set before the fill, as this panel is not polled afterwards: the tint shows what was
    // available when it filled.
    SetAds(ready ? AdsMode::Instant : AdsMode::None);
    UI().SetSnowConeSyrupPanel();
    engine::GameObject* paid = ButtonAt(PanelId::SnowConeSyrup, 1);
    EXPECT_TRUE(SlotShown(paid, 5)) << "the revenge syrup costs a video";
    EXPECT_EQ(NoVideoTint(paid)->activeSelf(), !ready);
  }
}

TEST_F(PanelTapsTest, TheAddPanelAddsAtEveryTapAndStaysOpen) {
  SetAds(AdsMode::Window);
  PlayerData::MIDINTERS.Set(1);
  std::vector<Item> items(3, Item{.unlocked = true, .isNew = true});
  FixtureCatalogue& f = Fixture(ItemType::PopsicleIngredient, items);
  UI().SetPopsicleIngredientPanel();
  EXPECT_EQ(f.resets, 1) << "the watched flags are cleared at opening";
  EXPECT_TRUE(UI().checkScrollBarRVAvailable);
  const size_t before = Ads::History().size();
  // Three different items in a row with the mid-stage setting on would bring interstitials in a
  // topping panel; adding is not a change of choice, so here there are none.
  for (int p : {0, 1, 2}) {
    Tap(PanelId::PopsicleIngredient, p);
    EXPECT_FALSE(SlotShown(ButtonAt(PanelId::PopsicleIngredient, p), 2)) << "its new badge cleared";
  }
  EXPECT_EQ(f.picks, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Ads::History().size(), before) << "no interstitial";
  EXPECT_TRUE(Open(PanelId::PopsicleIngredient));

  // The flow holds the buttons while an ingredient drops in.
  UI().TogglePopsicleIngredientButtons(false);
  // The tap must be dropped, not kept for later: the count stays at 3 now, and after the buttons
  // return one more tap gives 4, not 5.
  Tap(PanelId::PopsicleIngredient, 0);
  EXPECT_EQ(f.picks.size(), 3u);
  UI().TogglePopsicleIngredientButtons(true);
  Tap(PanelId::PopsicleIngredient, 0);
  EXPECT_EQ(f.picks.size(), 4u);

  // Closing must also stop the polling and let go of the current panel and action, so that none of
  // them still refers to a closed panel.
  UI().DisablePopsicleIngredientMenu();
  EXPECT_FALSE(Open(PanelId::PopsicleIngredient));
  EXPECT_FALSE(UI().checkScrollBarRVAvailable);
  EXPECT_FALSE(UI().currentPanel);
  EXPECT_FALSE(UI().currentAction);
}

TEST_F(PanelTapsTest, PlainPanelsShowNewItemsAndPickByPosition) {
  // No record here is marked unlocked, yet the tap below picks one: plain panels do not check
  // locks.
  FixtureCatalogue& dips =
      Fixture(ItemType::IceCreamDip, {{.name = "A", .isNew = true}, {.name = "B"}, {.name = "C", .isNew = true}});
  engine::GameObject* b = ButtonAt(PanelId::IceCreamDip, 1);
  // Switched on first so that the checks below prove the fill hides them; slots that were hidden
  // already would pass without it.
  for (int child = 1; child < 8; ++child) Slot(b, child)->SetActive(true);
  UI().SetIceCreamDipPanel();
  EXPECT_TRUE(Open(PanelId::IceCreamDip));
  for (int p = 0; p < 3; ++p) EXPECT_EQ(SlotShown(ButtonAt(PanelId::IceCreamDip, p), 2), p != 1) << p;
  for (int child : {1, 3, 4, 5}) EXPECT_FALSE(SlotShown(b, child)) << child;
  Tap(PanelId::IceCreamDip, 2);
  EXPECT_EQ(dips.picks, std::vector<int>{2});
  EXPECT_FALSE(Open(PanelId::IceCreamDip));

  // The scoop's pick also hides the main menu; the creams show no new badge at all.
  FixtureCatalogue& scoops = Fixture(ItemType::Scoop, {{.name = "A"}, {.name = "B"}});
  // Shown beforehand, since otherwise the check that the scoop pick hides the main menu would
  // prove nothing.
  UI().ToggleMainMenuScreen(true, false);
  UI().SetScoopPanel();
  UI().ToggleScoopButtons(false);
  Tap(PanelId::Scoop, 1);
  EXPECT_TRUE(scoops.picks.empty()) << "buttons switched off";
  UI().ToggleScoopButtons(true);
  Tap(PanelId::Scoop, 1);
  EXPECT_EQ(scoops.picks, std::vector<int>{1});
  EXPECT_FALSE(Shown(UI().MainMenu));
  FixtureCatalogue& creams = Fixture(ItemType::WaffleWhippedCream, {{.name = "A", .isNew = true}});
  UI().SetWaffleWhippedCreamPanel();
  EXPECT_FALSE(SlotShown(ButtonAt(PanelId::WaffleWhippedCream, 0), 2));
  Tap(PanelId::WaffleWhippedCream, 0);
  EXPECT_EQ(creams.picks, std::vector<int>{0});
}

// No fixture is installed, so the real catalogues are measured: a record added without a button
// for it fails here. Spare buttons are allowed, as a fill hides the surplus.
TEST_F(PanelTapsTest, EveryPanelHoldsAButtonForEachRecordOfItsCatalogue) {
  for (const PanelRow& row : PanelRows()) {
    SCOPED_TRACE(row.name);
    Catalogue* c = CatalogueRegistry::Get(row.catalogue);
    ASSERT_NE(c, nullptr);
    ASSERT_GT(c->Count(), 0);
    std::vector<engine::GameObject*> buttons = Buttons(row.id);
    EXPECT_GE(buttons.size(), static_cast<size_t>(c->Count()));
    for (engine::GameObject* b : buttons) {
      // The slots are reached by child index, so a child added or removed in the button's layout
      // could shift what the other tests read.
      EXPECT_EQ(b->transform()->childCount(), 10) << "the eight slots, the name and the pointing hand";
      EXPECT_NE(b->GetComponent<engine::Button>(), nullptr);
    }
    EXPECT_EQ(PanelOf(row.id)->transform()->parent(), UI().GameplayScreen->transform());
    EXPECT_FALSE(Open(row.id)) << "closed until a level opens it";
  }
}

// A strip whose buttons all fit its view shows every one whole; a longer strip shows a part of the
// column past its edge, which tells there is more to drag to.
TEST_F(PanelTapsTest, AStripShowsWholeColumnsUnlessItScrolls) {
  for (const PanelRow& row : PanelRows()) {
    SCOPED_TRACE(row.name);
    engine::GameObject* panel = PanelOf(row.id).get();
    auto* scroll = panel->GetComponentInChildren<engine::ScrollRect>(true);
    if (!scroll) continue;  // the cut strip does not scroll
    // The panel is made active and the engine stepped once before any rectangle is read, so the
    // layout has had a frame to settle.
    panel->SetActive(true);
    eng->Step();
    const engine::Rect view = scroll->viewport->WorldRect();
    const std::vector<engine::GameObject*> buttons = Buttons(row.id);
    const size_t fitting = 12;  // two rows of six
    int cut = 0, hidden = 0;
    for (engine::GameObject* b : buttons) {
      const engine::Rect r = b->GetComponent<engine::RectTransform>()->WorldRect();
      // Half a unit of tolerance keeps rounding in the layout from counting a button that touches
      // the edge as cut.
      const bool inside = r.x >= view.x - 0.5f && r.x + r.width <= view.x + view.width + 0.5f;
      const bool outside = r.x >= view.x + view.width - 0.5f;
      // Cut means neither wholly inside nor wholly past the right edge. In a view from 0 to 600, a
      // button from 560 to 660 is cut and one starting at 600 is hidden. A button sticking out on
      // the left also counts as cut.
      cut += !inside && !outside;
      hidden += outside;
    }
    if (buttons.size() <= fitting) {
      EXPECT_EQ(cut + hidden, 0) << buttons.size() << " buttons: every one whole";
    } else {
      // Only the cut column is required. Hidden buttons alone would leave the strip looking
      // complete, with no sign that it can be dragged.
      EXPECT_GT(cut, 0) << buttons.size() << " buttons: the edge column shows in part";
    }
    panel->SetActive(false);
  }
}

}  // namespace
}  // namespace game::testing
