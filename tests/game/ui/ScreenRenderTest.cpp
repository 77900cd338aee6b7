// Renders the real "Level" scene's screens off-screen through the OpenGL backend and checks that
// their texts put ink where they stand: the main menu and start screen, the level-kind menu, the
// VIP and revenge start screens, the settings and the in-level overlays, in English and Japanese.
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

}  // namespace
}  // namespace game::testing
