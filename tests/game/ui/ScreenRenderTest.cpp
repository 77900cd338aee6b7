// Renders the real "Level" scene's screens off-screen through the OpenGL backend and checks that
// their texts put ink where they stand: the main menu and start screen, the level-kind menu, the
// VIP and revenge start screens, the settings, the in-level overlays and the first level's item
// strip, in English and Japanese.
// With DESSERT_SCREENS_DIR set, every render is kept there as a PNG to look at.
#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "game/progression/UnlockItemLoading.h"
#include "tests/game/ui/FixtureDessert.h"

namespace game::testing {
namespace {

class ScreenRenderTest : public RenderFixture {};

// Main menu and start screen at three completed levels, in English and in Japanese.
TEST_F(ScreenRenderTest, StartScreenAtThreeLevelsShowsBubblePlayAndDay) {
  for (std::string language : {"en", "ja"}) {
    SCOPED_TRACE(language);
    TearDown();
    SetUp();
    ThreeLevelsDone();
    engine::Application::SetSystemLanguage(language);  // as --lang gives it
    ASSERT_TRUE(BootToLevel());
    UIController& ui = *UIController::Instance();
    ui.ToggleMainMenuScreen(true, true);
    Frames(3);
    auto img = Shot("start_" + language);
    ExpectInk(img, ui.customerBubbleText, "bubble");
    ExpectInk(img, TextOf(ui.PlayButton), "play");
    ExpectInk(img, ui.daysText, "day");
    ExpectInk(img, ui.Cash[0], "coins");
    EXPECT_EQ(ui.Cash[0]->text, "480");
    EXPECT_FALSE(ui.DailyRewardScreen->activeSelf()) << "no daily reward is due";
    if (language == "ja") {
      EXPECT_EQ(ui.daysText->text,
                LocalizationManager::Format(*LocalizationManager::Instance()->GetLocalizedValue("general_days"), "2"));
      EXPECT_EQ(TextOf(ui.PlayButton)->text, *LocalizationManager::Instance()->GetLocalizedValue("play"));
    }
  }
}

TEST_F(ScreenRenderTest, LevelKindMenuSettingsAndOverlaysRender) {
  ThreeLevelsDone();
  ASSERT_TRUE(BootToLevel());
  UIController& ui = *UIController::Instance();
  ui.StartGame();
  Frames(3);
  auto menu = Shot("kind_menu");
  for (const auto& button : ui.gameplayButtons) ExpectInk(menu, button->GetComponentInChildren<engine::Text>(), "kind");
  ui.StartLevel(LevelType::Waffle);
  Frames(20);
  Shot("kind_menu_locked_alert");
  ui.GameplayMenu->SetActive(false);

  ui.ToggleMainMenuScreen(true, false);
  ui.ToggleSettingsMenu(true);
  Frames(3);
  auto settings = Shot("settings");
  ExpectInk(settings, ui.soundText, "sound");
  ExpectInk(settings, ui.hapticsText, "haptics");
  ui.ToggleSettingsMenu(false);

  ui.ToggleMainMenuScreen(false, false);
  ui.GameplayScreen->SetActive(true);
  ui.SetStageProgress(5);
  ui.CompleteStage();
  ui.ShowTutorial(0);
  ui.ShowGreetText();
  ui.SetStageGoalImage(ui.GetLiquidGoalImage(3));
  ui.StartRoutine(ui.GoalEnter());
  ui.PopsicleFlipButton->SetActive(true);
  ui.DoneButton->SetActive(true);
  Frames(30);
  auto level = Shot("in_level");
  ExpectInk(level, ui.greetText, "greeting");
  ExpectInk(level, TextOf(ui.DoneButton), "done");
}

TEST_F(ScreenRenderTest, VIPAndRevengeStartScreensRender) {
  ThreeLevelsDone();
  engine::Prefs::SetInt("IsVipLevel", 1);
  ASSERT_TRUE(BootToLevel());
  UIController& ui = *UIController::Instance();
  ui.ToggleMainMenuScreen(true, true);
  Frames(3);
  auto vip = Shot("start_vip");
  ExpectInk(vip, ui.VIPStartText, "vip play");
  ExpectInk(vip, ui.VIPStartCashText, "vip cash");

  engine::Prefs::SetInt("IsVipLevel", 0);
  engine::Prefs::SetInt("NDay", 2);
  engine::Prefs::SetInt("NLevel", 2);
  ASSERT_TRUE(LevelManager::Instance()->IsRevengeLevel());
  ui.ToggleMainMenuScreen(true, true);
  Frames(3);
  auto revenge = Shot("start_revenge");
  ExpectInk(revenge, ui.revengeBubbleText, "revenge bubble");
  ExpectInk(revenge, TextOf(ui.RevengePlayButton), "revenge play");

  ui.ToggleMainMenuScreen(false, false);
  ui.ActivateRateUs();
  Frames(3);
  Shot("rate_us");
}

// The end screen after its stars, over a fixture dessert on the pedestal: lit stars (the third
// only at three), the reward in coin glyphs, the dessert turning in the middle and the level
// track's bar filled from the left.
TEST_F(ScreenRenderTest, TheEndScreenShowsTheStarsTheRewardTheDessertAndTheBar) {
  for (bool satisfied : {true, false}) {
    SCOPED_TRACE(satisfied ? "3 stars" : "2 stars");
    TearDown();
    SetUp();
    ThreeLevelsDone();
    ASSERT_TRUE(BootToLevel());
    UIController& ui = *UIController::Instance();
    for (int i = 0; i < 600 && !ui.MainMenu->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(ui.MainMenu->activeSelf()) << "the customer is at the counter";
    ui.ToggleMainMenuScreen(false, false);
    if (!satisfied) LevelManager::Instance()->UpdateCustomerSatisfaction();
    FixtureDessert dessert = MakeFixtureDessert(LevelType::Regular);
    ServeFixtureDessert(dessert, LevelType::Regular);
    for (int i = 0; i < 900 && !ui.EndScreen->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(ui.EndScreen->activeSelf());
    Frames(150);  // the camera's blend, the bar's fill and the stars
    auto img = Shot(satisfied ? "end_screen_3_stars" : "end_screen_2_stars");

    const engine::Color gold{1, 0.77f, 0.24f, 1};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("star " + std::to_string(i));
      engine::Vec3 c = ui.stars[static_cast<size_t>(i)]->transform()->position();
      float lit = Ink(img, {c.x - 10, c.y - 10, 20, 20}, gold, 0.2f);
      if (i < ui.starCount)
        EXPECT_GT(lit, 0.8f);
      else
        EXPECT_LT(lit, 0.1f);
    }
    EXPECT_EQ(ui.starCount, satisfied ? 3 : 2);
    ExpectInk(img, ui.rewardCashText, "reward");
    ExpectInk(img, ui.multipliedCashText, "tripled");
    ExpectInk(img, ui.normalCashText, "decline");
    ExpectInk(img, ui.nextToUnlock, "next to unlock");

    // The cup stands on the pedestal in the middle of the picture, in its own pink.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::Vec3 cup = camera->WorldToScreenPoint(dessert.served->transform()->position());
    EXPECT_NEAR(cup.x, kW / 2.0f, kW * 0.1f);
    EXPECT_GT(cup.y, kH * 0.35f);
    EXPECT_LT(cup.y, kH * 0.65f);
    EXPECT_GT(Ink(img, {cup.x - 12, cup.y - 12, 24, 24}, {0.96f, 0.55f, 0.7f, 1}, 0.3f), 0.5f);
    engine::Transform* pedestal = ui.sceneEndScreen->transform()->GetChild(0);
    engine::Vec3 under = camera->WorldToScreenPoint(pedestal->position());
    EXPECT_LT(under.y, cup.y) << "the pedestal is under the cup";

    // The bar is filled from the left up to the share this level reached.
    engine::Image* fill = ui.unlockItemLoading->Fill.get();
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->fillAmount(), ui.unlockItemLoading->amountToFill, 1e-4);
    engine::Vec3 left = fill->transform()->TransformPoint(engine::Vec3(fill->rectTransform()->rect().x + 8, 0, 0));
    EXPECT_GT(Ink(img, {left.x, left.y - 4, 6, 8}, fill->color, 0.15f), 0.8f) << "the fill starts at the left";

    // This level fills the bar: after the coins, the unlock screen with the entry's name.
    ASSERT_TRUE(ui.itemUnlocked);
    ui.GetMoney(false);
    Frames(130);
    auto unlock = Shot(satisfied ? "unlock_screen" : "unlock_screen_2_stars");
    ExpectInk(unlock, ui.unlockText, "unlocked item");
    ExpectInk(unlock, TextOf(ui.finishButton->gameObject()), "continue");
  }
}

// A fresh store: the first level opens by itself on the popsicle mold strip. In the strip's visible
// part every icon covers its box, and the new badges, the day locks and the VIP locks show.
TEST_F(ScreenRenderTest, TheFirstLevelOpensOnTheMoldStripWithItsBadges) {
  ASSERT_TRUE(BootToLevel());
  UIController& ui = *UIController::Instance();
  for (int i = 0; i < 300 && !ui.PopsicleMoldMenu->activeInHierarchy(); ++i) Frames(1);
  ASSERT_TRUE(ui.PopsicleMoldMenu->activeInHierarchy());
  Frames(5);
  auto img = Shot("first_level_molds");
  auto rectOf = [](engine::GameObject* go) { return go->GetComponent<engine::RectTransform>()->WorldRect(); };
  auto* scroll = ui.PopsicleMoldMenu->GetComponentInChildren<engine::ScrollRect>();
  const engine::Rect view = rectOf(scroll->viewport->gameObject());
  EXPECT_GT(view.width, kW * 0.85f) << "a strip across the screen";
  EXPECT_LT(view.y + view.height, kH * 0.3f) << "at the bottom";
  const engine::Color card{1, 0.98f, 0.95f, 1};
  const engine::Color gold{1, 0.77f, 0.24f, 1};
  int shown = 0, fresh = 0, days = 0, vip = 0;
  for (engine::Transform* t : scroll->content->transform()->children()) {
    engine::GameObject* b = t->gameObject();
    const engine::Rect r = rectOf(b);
    if (!b->activeSelf() || r.x < view.x || r.x + r.width > view.x + view.width) continue;
    SCOPED_TRACE(b->name);
    ++shown;
    auto child = [b](int i) { return b->transform()->GetChild(i)->gameObject(); };
    EXPECT_GT(1 - Ink(img, rectOf(child(0)), card, 0.08f), 0.15f) << "the icon covers its box";
    if (child(2)->activeSelf()) {
      ++fresh;
      ExpectInk(img, child(2)->GetComponentInChildren<engine::Text>(), "new");
    }
    if (child(1)->activeSelf()) {
      ++days;
      engine::Text* day = child(1)->GetComponentInChildren<engine::Text>();
      EXPECT_EQ(day->text.rfind("DAY ", 0), 0u) << day->text;
      ExpectInk(img, day, "day");
    }
    if (child(3)->activeSelf()) {
      ++vip;
      EXPECT_GT(Ink(img, rectOf(child(3)->transform()->GetChild(0)->gameObject()), gold, 0.2f), 0.15f) << "the crown";
    }
  }
  EXPECT_GE(shown, 10) << "two rows of five and more";
  EXPECT_EQ(fresh, 3) << "the three first molds";
  EXPECT_GE(days, 5);
  EXPECT_EQ(vip, 2) << "the two VIP molds";
}

}  // namespace
}  // namespace game::testing
