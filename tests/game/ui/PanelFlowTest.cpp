// The panels over time and with the real catalogues: polling of video readiness while a panel is
// open, the first level's scroll hint, the revenge goal at opening and closing, picks reaching
// the catalogues and level flows, and a player pressing through to the ingredient strip.
#include "PanelFixture.h"
#include "engine/input/Input.h"
#include "game/core/CameraManager.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/levels/kinds/WaffleLevelManager.h"

namespace game::testing {
namespace {

using engine::services::AdsMode;
using Item = FixtureCatalogue::Item;

class PanelFlowTest : public PlayingFixture {
 protected:
  // True if some visible item button has its no-video tint in the given state. Hidden buttons are
  // passed over, since a panel may keep more buttons than it has items.
  static bool AnyTint(PanelId id, bool shown) {
    for (engine::GameObject* b : Buttons(id))
      if (b->activeSelf() && NoVideoTint(b)->activeSelf() == shown) return true;
    return false;
  }
  // Every visible button is in the given state exactly when none is in the opposite one; a panel
  // with no visible button therefore also gives true.
  static bool AllTints(PanelId id, bool shown) { return !AnyTint(id, !shown); }
};

TEST_F(PanelFlowTest, WhichPanelsPollByLevel) {
  struct Case {
    PanelId panel;
    void (UIController::*fill)();
    Level level;
    bool polls;
  };
  using U = UIController;
  // The same panel can differ by level: the cut types poll on a revenge or VIP level but not on an
  // ordinary one, and of the two popsicle mold cases only the VIP one polls. The waffle mold stays
  // without polling even on a VIP level.
  const Case cases[] = {
      {PanelId::Ingredient, &U::SetIngredientsPanel, Level::Ordinary, true},
      {PanelId::Topping, &U::SetToppingPanel, Level::Ordinary, true},
      {PanelId::CutType, &U::SetCutTypePanel, Level::Ordinary, false},
      {PanelId::CutType, &U::SetCutTypePanel, Level::Revenge, true},
      {PanelId::CutType, &U::SetCutTypePanel, Level::VIP, true},
      {PanelId::PopsicleMold, &U::SetPopsicleMoldPanel, Level::Revenge, false},
      {PanelId::PopsicleMold, &U::SetPopsicleMoldPanel, Level::VIP, true},
      {PanelId::IceCreamCone, &U::SetIceCreamConePanel, Level::VIP, true},
      {PanelId::IceCreamLiquid, &U::SetIceCreamLiquidPanel, Level::Ordinary, true},
      {PanelId::WaffleMold, &U::SetWaffleMoldPanel, Level::VIP, false},
      {PanelId::SnowConeSyrup, &U::SetSnowConeSyrupPanel, Level::Revenge, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(RowOf(c.panel).name) + " level " + std::to_string(static_cast<int>(c.level)));
    PlayOn(c.level);
    // Both fields are cleared by hand, because the case before closed its panel by switching the
    // object off and not through a closer, which would have reset them.
    UI().checkScrollBarRVAvailable = false;
    UI().currentPanel = {};
    FixtureCatalogue& f = Fixture(RowOf(c.panel).catalogue, {{.name = "A", .unlocked = true}});
    (UI().*c.fill)();
    EXPECT_EQ(UI().checkScrollBarRVAvailable, c.polls);
    EXPECT_EQ(UI().currentPanel == PanelOf(c.panel), c.polls);
    // The opening reports an impression only where the panel polls.
    EXPECT_EQ(f.impressions, c.polls ? 1 : 0) << "the opening's impression report";
    PanelOf(c.panel)->SetActive(false);
  }
}

TEST_F(PanelFlowTest, AnOpenPanelsTintsAndImpressionsFollowReadinessUntilItCloses) {
  PlayOn(Level::Revenge);
  SetAds(AdsMode::None);
  FixtureCatalogue& f = Fixture(ItemType::Topping,
                                {{.name = "A", .unlocked = true}, {.name = "Paid", .revenge = true, .recordRV = true}});
  UI().SetToppingPanel();
  EXPECT_EQ(f.resets, 1);
  EXPECT_EQ(f.impressions, 1) << "at opening, video ready or not";
  // The tint follows readiness on every visible button, also on "A", which needs no video.
  EXPECT_TRUE(AllTints(PanelId::Topping, true));
  // A frame without a change in readiness reports nothing.
  eng->Step();
  EXPECT_EQ(f.impressions, 1);
  // Only the change from not ready to ready is reported: the count goes from 1 to 2 here and stays
  // at 2 when the video is lost again.
  SetAds(AdsMode::Instant);
  eng->Step();
  EXPECT_TRUE(AllTints(PanelId::Topping, false));
  EXPECT_EQ(f.impressions, 2) << "a video became ready";
  eng->Step();
  SetAds(AdsMode::None);
  eng->Step();
  EXPECT_TRUE(AllTints(PanelId::Topping, true));
  EXPECT_EQ(f.impressions, 2);

  // The daily-reward screen's polling comes after the panel's: it is served once the panel closes.
  UI().dailyRewardRVTint = engine::GameObject::Create("DailyTint");
  UI().dailyRewardRVTint->SetActive(false);
  UI().checkDailyRVAvailable = true;
  eng->Step();
  EXPECT_FALSE(UI().dailyRewardRVTint->activeSelf()) << "the panel's polling is served first";
  // The waffle level's topping stage ends with the same closer as every kind's.
  LM().currentLevelType = LevelType::Waffle;
  UI().DisableToppingMenu();
  EXPECT_FALSE(Open(PanelId::Topping));
  EXPECT_FALSE(UI().checkScrollBarRVAvailable);
  EXPECT_FALSE(UI().currentPanel);
  // With the panel closed, the next frame reaches the daily polling, which finds no video and
  // shows the tint.
  eng->Step();
  EXPECT_TRUE(UI().dailyRewardRVTint->activeSelf());
}

TEST_F(PanelFlowTest, TheFirstLevelsStripSweepsUntilTheFirstTap) {
  // A level count of 0 stands for the first level, the only one with the sweep.
  LevelManager::LEVELCOUNT.Set(0);
  std::vector<Item> items;
  for (int i = 0; i < 14; ++i) items.push_back({.name = "Item" + std::to_string(i), .unlocked = true});
  FixtureCatalogue& f = Fixture(ItemType::Ingredient, items);
  UI().SetIngredientsPanel();
  EXPECT_TRUE(UI().scrollBarMoving);
  auto* scroll = PanelOf(PanelId::Ingredient)->GetComponentInChildren<engine::ScrollRect>();
  std::vector<float> at;  // the position after each frame
  // 240 frames at 60 a second are 4 seconds. One round takes 0.5 + 0.5 + 1.5 = 2.5 s, or 150
  // frames, so the record reaches well into the second sweep.
  for (int frame = 0; frame < 240; ++frame) {
    eng->Step();
    at.push_back(scroll->horizontalNormalizedPosition());
  }
  // Out to 0.055 in 0.5 s (30 frames), back in 0.5 s, 1.5 s at rest, then again.
  const int top = static_cast<int>(std::max_element(at.begin(), at.begin() + 60) - at.begin());
  EXPECT_NEAR(at[static_cast<size_t>(top)], 0.055f, 1e-4f);
  EXPECT_GE(top, 27);
  EXPECT_LE(top, 30);
  // 15 frames are half of a 30-frame leg, so a linear sweep stands at half of 0.055, which is
  // 0.0275.
  EXPECT_NEAR(at[static_cast<size_t>(top - 15)], 0.0275f, 0.003f) << "linear on the way out";
  EXPECT_NEAR(at[static_cast<size_t>(top + 15)], 0.0275f, 0.003f) << "and back";
  EXPECT_NEAR(at[static_cast<size_t>(top + 30)], 0, 1e-4f);
  // The strip is back 30 frames after the peak and rests for 90; 88 frames into the rest it must
  // not have moved. The next check, 15 frames after the rest, is halfway out again.
  EXPECT_NEAR(at[static_cast<size_t>(top + 30 + 88)], 0, 1e-4f) << "the pause";
  EXPECT_NEAR(at[static_cast<size_t>(top + 30 + 90 + 15)], 0.0275f, 0.004f) << "the next sweep";

  // The fixture's order is the plain 0, 1, 2 and so on, so position 3 is also item 3.
  Tap(PanelId::Ingredient, 3);
  EXPECT_FALSE(UI().scrollBarMoving);
  EXPECT_EQ(f.picks, std::vector<int>{3});
  UI().SetLiquidPanel();
  EXPECT_TRUE(UI().scrollBarMoving) << "the liquid strip sweeps too on the first level";
  UI().StopMoveScrollBar();
  // Read after the stop and compared a second later: the strip stays where it was stopped.
  const float stopped = scroll->horizontalNormalizedPosition();
  for (int i = 0; i < 60; ++i) eng->Step();
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), stopped);

  LevelManager::LEVELCOUNT.Set(1);
  UI().SetIngredientsPanel();
  EXPECT_FALSE(UI().scrollBarMoving) << "only on the first level";
}

TEST_F(PanelFlowTest, TheRevengeGoalShowsAtOpeningAndLeavesWithTheCloser) {
  // When the goal leaves after the closer: with an exit animation that starts 0.75 s later, or
  // hidden in the same call.
  enum class Leaves { After075, AtOnce };
  struct Case {
    PanelId panel;
    void (UIController::*fill)();
    void (UIController::*close)();
    RevengeGoalType goal;
    Leaves leaves;
  };
  using U = UIController;
  const Case cases[] = {
      {PanelId::PopsicleLiquid, &U::SetPopsicleLiquidPanel, &U::DisablePopsicleLiquidMenu,
       RevengeGoalType::PopsicleLiquid, Leaves::After075},
      {PanelId::IceCreamFilling, &U::SetIceCreamFillingPanel, &U::DisableIceCreamFillingMenu,
       RevengeGoalType::ConeFilling, Leaves::After075},
      {PanelId::Topping, &U::SetToppingPanel, &U::DisableToppingMenu, RevengeGoalType::Topping, Leaves::AtOnce},
      {PanelId::PopsicleTopping, &U::SetPopsicleToppingPanel, &U::DisablePopsicleToppingMenu, RevengeGoalType::Topping,
       Leaves::AtOnce},
  };
  engine::Animator* goal = UI().goalAnim.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(RowOf(c.panel).name);
    PlayOn(Level::Revenge);
    RevengeGoal(c.goal, "Bad");
    // Hidden before each case, so that a goal seen below was brought up by this opening.
    goal->gameObject()->SetActive(false);
    FixtureCatalogue& f =
        Fixture(RowOf(c.panel).catalogue, {{.name = "A", .unlocked = true}, {.name = "Bad", .revenge = true}}, {0, 1});
    // The catalogue names the goal by item id, here 1 for "Bad". Each fixture item has an icon
    // object of its own, so the image check below can tell the two items apart.
    f.goal = 1;
    (UI().*c.fill)();
    EXPECT_EQ(UI().levelGoalImage->sprite, f.items[1].icon);
    Seconds(0.5f);
    ASSERT_TRUE(goal->gameObject()->activeSelf());
    EXPECT_TRUE(goal->GetCurrentAnimatorStateInfo(0).IsName("Goal_In"));
    (UI().*c.close)();
    EXPECT_FALSE(Open(c.panel));
    // Here both the object and its animator are off before another frame runs.
    if (c.leaves == Leaves::AtOnce) {
      EXPECT_FALSE(goal->gameObject()->activeSelf());
      EXPECT_FALSE(goal->enabled());
      continue;
    }
    // The two waits bracket the delay: at 0.7 s the exit must not have started, at 0.8 s it must
    // be playing. A second later the goal has hidden itself.
    Seconds(0.7f);
    EXPECT_FALSE(goal->GetCurrentAnimatorStateInfo(0).IsName("Goal_Out")) << "not yet";
    Seconds(0.1f);
    EXPECT_TRUE(goal->GetCurrentAnimatorStateInfo(0).IsName("Goal_Out"));
    Seconds(1);
    EXPECT_FALSE(goal->gameObject()->activeSelf());
  }
}

TEST_F(PanelFlowTest, AGoalThatNamesNoItemShowsNoGoal) {
  PlayOn(Level::Revenge);
  RevengeGoal(RevengeGoalType::Ingredient, "Nothing of that name");
  UI().goalAnim->gameObject()->SetActive(false);
  Fixture(ItemType::Ingredient, {{.name = "A", .unlocked = true}});
  // The capture starts before the panel opens, so it counts the one message that names the unknown
  // goal. The panel itself still opens.
  engine::LogCapture log;
  UI().SetIngredientsPanel();
  Seconds(0.5f);
  EXPECT_TRUE(Open(PanelId::Ingredient));
  EXPECT_FALSE(UI().goalAnim->gameObject()->activeSelf());
  EXPECT_EQ(log.Count("Nothing of that name"), 1);
}

// The real catalogues: a pick marks the item as chosen, a paid pick as watched, and the record
// goes on to the level flow.
TEST_F(PanelFlowTest, APickReachesItsCatalogueAndTheLevelFlow) {
  // The two level flows are created by hand to receive the picks, and the step after them lets
  // them start.
  auto* popsicle = engine::GameObject::Create("PopsicleLevel")->AddComponent<PopsicleLevelManager>();
  auto* waffle = engine::GameObject::Create("WaffleLevel")->AddComponent<WaffleLevelManager>();
  eng->Step();
  // Turns a record's name into its place in the panel, which is what Tap needs: the order lists
  // record ids by position. A missing name fails the test but still returns 0, so the remaining
  // checks run.
  auto positionOf = [](PanelId id, const std::string& name) {
    Catalogue* c = CatalogueRegistry::Get(RowOf(id).catalogue);
    std::vector<int> order = c->GetOrder();
    for (size_t p = 0; p < order.size(); ++p)
      if (c->RecordName(order[p]) == name) return static_cast<int>(p);
    ADD_FAILURE() << name << " is not in the panel";
    return 0;
  };

  // The mold is unlocked in the stored preferences before its panel is filled.
  engine::Prefs::SetInt("Mold_Bar", 1);
  // The main menu is up beforehand, so the check that the pick hides it means something.
  UI().ToggleMainMenuScreen(true, false);
  UI().SetPopsicleMoldPanel();
  Tap(PanelId::PopsicleMold, positionOf(PanelId::PopsicleMold, "Bar"));
  EXPECT_EQ(engine::Prefs::GetInt("Mold_Bar_New"), 1);
  EXPECT_FALSE(Shown(UI().MainMenu)) << "the mold pick hides the main menu";
  EXPECT_TRUE(popsicle->moldPicked);
  EXPECT_EQ(popsicle->moldProperties.name, "Bar");

  // On a VIP level this ingredient costs a video, so the tap goes through a rewarded ad before the
  // pick counts.
  PlayOn(Level::VIP);
  popsicle->currentLevelState = PopsicleLevelStates::INGREDIENTS;  // where ingredient picks are taken
  UI().SetPopsicleIngredientPanel();
  EXPECT_EQ(engine::Prefs::GetInt("Popsicle Ingredient_Pumpkin CandyRVWatched"), 0);
  Tap(PanelId::PopsicleIngredient, positionOf(PanelId::PopsicleIngredient, "Pumpkin Candy"));
  EXPECT_EQ(Events("rvWatched"), 1);
  // The reported place joins the level kind, the item type and the name in small letters without
  // its space: "Pumpkin Candy" becomes "pumpkincandy".
  EXPECT_EQ((*LastParams("rvWatched"))["location"], "vip_popsicle_ingredient_pumpkincandy");
  EXPECT_EQ(engine::Prefs::GetInt("Popsicle Ingredient_Pumpkin CandyRVWatched"), 1);
  EXPECT_EQ(popsicle->lastIngredient.name, "Pumpkin Candy");
  UI().SetPopsicleIngredientPanel();
  EXPECT_EQ(engine::Prefs::GetInt("Popsicle Ingredient_Pumpkin CandyRVWatched"), 0) << "cleared at every opening";

  PlayOn(Level::Ordinary);
  UI().SetWaffleMoldPanel();
  Tap(PanelId::WaffleMold, positionOf(PanelId::WaffleMold, "Heart"));
  EXPECT_EQ(engine::Prefs::GetInt("Waffle Mold_Heart_New"), 1);
  // The flow keeps what it was sent as pairs of a message and a record name; the last pair is this
  // pick.
  EXPECT_EQ(waffle->received.back(), (std::pair<std::string, std::string>{"SelectMold", "Heart"}));
  EXPECT_FALSE(Open(PanelId::WaffleMold));

  UI().SetWaffleWhippedCreamPanel();
  // Tapped by plain position, without the name lookup used for the other panels.
  Tap(PanelId::WaffleWhippedCream, 2);
  EXPECT_EQ(engine::Prefs::GetInt("AWaffle Cream_Strawberry_New"), 1) << "the button's position is the record";
  EXPECT_EQ(waffle->received.back(), (std::pair<std::string, std::string>{"SelectWhippedCream", "Strawberry"}));
}

// Through the finger: Play, the regular kind, a locked ingredient and an unlocked one.
TEST_F(PanelFlowTest, APlayerPressesThroughToAnIngredient) {
  // The fixture had already opened the gameplay screen; this player starts from the main menu.
  UI().GameplayScreen->SetActive(false);
  for (const char* name : {"Ingredient_Jelly", "Ingredient_Watermelon", "Ingredient_Banana"})
    engine::Prefs::SetInt(name, 1);
  UI().ToggleMainMenuScreen(true, true);
  Seconds(1.5f);  // the fade-in is over
  // A failed ASSERT in here leaves only this lambda and not the test, which goes on to its next
  // check. The press and the release are fed in separate frames, as a finger would deliver them.
  auto press = [&](engine::GameObject* go) {
    ASSERT_TRUE(go && go->activeInHierarchy()) << (go ? go->name.str() : "none");
    // Where the finger would find it: inside the strip's visible part, for an item button.
    if (auto* mask = go->GetComponentInParent<engine::Mask>()) {
      ASSERT_TRUE(mask->GetComponent<engine::RectTransform>()->WorldRect().Contains(
          go->GetComponent<engine::RectTransform>()->WorldRect().center()));
    }
    engine::Vec2 at = go->GetComponent<engine::RectTransform>()->WorldRect().center();
    // The topmost thing under the point must be the button itself, so an overlay or a neighbour
    // covering it fails the press.
    ASSERT_EQ(engine::EventSystem::current()->RaycastAt(at), go) << "nothing covers it";
    engine::Input::Feed({engine::PointerAction::Down, at});
    eng->Step();
    engine::Input::Feed({engine::PointerAction::Up, at});
    eng->Step();
  };
  press(UI().PlayButton.get());
  ASSERT_TRUE(Shown(UI().GameplayMenu));
  press(UI().gameplayButtons[0]->gameObject());  // the regular kind
  ASSERT_TRUE(StepUntil([] { return Open(PanelId::Ingredient); }, 30));

  Catalogue* ingredients = CatalogueRegistry::Get(ItemType::Ingredient);
  std::vector<int> order = ingredients->GetOrder();
  // The first position in the given lock state, passing over VIP and revenge items, which do not
  // follow the ordinary rules for a pick; -1 if there is none.
  auto positionWhere = [&](bool unlocked) {
    for (size_t p = 0; p < order.size(); ++p)
      if (ingredients->CheckItemUnlocked(order[p]) == unlocked && !ingredients->RecordIsVIP(order[p]) &&
          !ingredients->IsRevenge(order[p]))
        return static_cast<int>(p);
    return -1;
  };
  int locked = positionWhere(false), unlocked = positionWhere(true);
  ASSERT_GE(locked, 0);
  ASSERT_GE(unlocked, 0);
  // A locked item only raises the alert with its unlock day: the panel stays open for another
  // choice.
  press(ButtonAt(PanelId::Ingredient, locked));
  EXPECT_TRUE(Shown(UI().dayUnlockAlert));
  EXPECT_EQ(FirstText(UI().dayUnlockAlert),
            "UNLOCKS AT DAY " + std::to_string(ingredients->GetDayToUnlock(order[static_cast<size_t>(locked)])));
  EXPECT_TRUE(Open(PanelId::Ingredient));

  const std::string name = ingredients->RecordName(order[static_cast<size_t>(unlocked)]);
  press(ButtonAt(PanelId::Ingredient, unlocked));
  EXPECT_FALSE(Open(PanelId::Ingredient));
  EXPECT_FALSE(Shown(UI().dayUnlockAlert));
  EXPECT_EQ(engine::Prefs::GetInt("Ingredient_" + name + "_New"), 1) << "the ingredient catalogue took the pick";
  // It loads the level: the camera of the opening first, the level's template a moment later.
  eng->Step();
  ASSERT_TRUE(CameraManager::Instance());
  // The camera depends on the ingredient, 8 for Jelly and 11 for the others, and which unlocked
  // one comes first is up to the catalogue's order.
  EXPECT_EQ(CameraManager::Instance()->activeCamera(), name == "Jelly" ? 8 : 11);
}

}  // namespace
}  // namespace game::testing
