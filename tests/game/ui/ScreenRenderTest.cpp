// Renders the real "Level" scene's screens off-screen through the OpenGL backend and checks that
// their texts put ink where they stand: the main menu and start screen, the level-kind menu, the
// VIP and revenge start screens, the settings, the in-level overlays and the first level's item
// strip, in English and Japanese.
// With DESSERT_SCREENS_DIR set, every render is kept there as a PNG to look at.
#include "RenderFixture.h"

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
