// Renders the real "Level" scene's screens off-screen through the OpenGL backend and checks that
// their texts put ink where they stand: the main menu and start screen, the level-kind menu, the
// VIP and revenge start screens, the settings, the in-level overlays and the first level's item
// strip, in English and Japanese.
// With DESSERT_SCREENS_DIR set, every render is kept there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/services/Services.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Prefs.h"
#include "engine/store/Random.h"
#include "engine/ui/UI.h"
#include "game/catalogues/UnlockItemLoading.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/ServicesSdk.h"
#include "game/ui/UIController.h"
#include "tests/game/ui/FixtureDessert.h"

namespace game::testing {
namespace {

constexpr int kW = 540, kH = 960;

// Share of the pixels in the rect whose colour differs from the rect's most common background:
// how much ink a text put down.
float Ink(const engine::Texture2D& img, const engine::Rect& r, const engine::Color& ink, float tolerance = 0.3f) {
  int hits = 0, total = 0;
  for (int y = std::max(0, int(r.y)); y < std::min(img.height(), int(r.y + r.height)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(img.width(), int(r.x + r.width)); ++x) {
      engine::Color p = img.GetPixel(x, y);
      ++total;
      if (std::abs(p.r - ink.r) < tolerance && std::abs(p.g - ink.g) < tolerance && std::abs(p.b - ink.b) < tolerance)
        ++hits;
    }
  return total ? float(hits) / float(total) : 0;
}

// The stored progress of a player in the middle of day 2 with three levels done.
void ThreeLevelsDone() {
  engine::Prefs::SetInt("LevelDataSet", 1);
  engine::Prefs::SetInt("RevengeCountSet", 1);
  engine::Prefs::SetInt("NlevelCount", 3);
  engine::Prefs::SetInt("NDay", 1);
  engine::Prefs::SetInt("NDayCount", 1);
  engine::Prefs::SetInt("NLevel", 0);
  engine::Prefs::SetInt("NtotalLevelCount", 0);
  engine::Prefs::SetString("NdayLevelProgress", "0,0,0,0");
  engine::Prefs::SetInt("NShopUnlocked", 1);
  engine::Prefs::SetInt("NCashCount", 480);
  engine::Prefs::SetInt("DailyItemIndex", 100);  // every daily reward taken: none is due
}

class ScreenRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::DataPaths::SetGameDataDir(DESSERT_DATA_DIR);
    engine::services::ResetForTests();
    SNPCore::Shutdown();
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(3);
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    eng = std::make_unique<engine::Engine>();
    engine::WindowOptions options;
    options.width = kW;
    options.height = kH;
    ASSERT_TRUE(window.Open(options)) << "no OpenGL 3.3 off-screen (EGL) context";
  }
  void TearDown() override {
    engine::Application::SetSystemLanguage("");
    window.Close();
    eng.reset();
    SNPCore::Shutdown();
    engine::services::ResetForTests();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) window.Frame(1.0f / 60);
  }

  // Boot, then the "Level" scene with the customer's menus open.
  bool BootToLevel() {
    engine::SceneManager::LoadScene("Boot");
    for (int i = 0; i < 600; ++i) {
      engine::Scene* s = engine::SceneManager::GetActiveScene();
      if (s && s->name() == "Level" && UIController::Instance()) break;
      Frames(1);
    }
    Frames(90);  // the fade-in is over
    return UIController::Instance() != nullptr;
  }

  // The picture of the current frame, kept under DESSERT_SCREENS_DIR when set.
  engine::Texture2D Shot(const std::string& name) {
    engine::Texture2D shot(1, 1);
    EXPECT_TRUE(window.ReadScreen(shot));
    if (const char* dir = std::getenv("DESSERT_SCREENS_DIR")) {
      auto png = engine::EncodePng(shot);
      std::ofstream(std::filesystem::path(dir) / (name + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    }
    return shot;
  }

  // Each text is laid out without missing glyphs and leaves ink in its own block.
  static void ExpectInk(const engine::Texture2D& img, engine::Text* text, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->gameObject()->activeInHierarchy());
    const engine::TextLayout& l = text->layout();
    EXPECT_EQ(l.missingGlyphs, 0) << text->text;
    engine::Vec3 lo = text->transform()->TransformPoint(engine::Vec3(l.origin, 0));
    engine::Vec3 hi = text->transform()->TransformPoint(engine::Vec3(l.origin + l.size, 0));
    float ink = Ink(img, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, text->color);
    EXPECT_GT(ink, 0.08f) << text->text;
    EXPECT_LT(ink, 0.8f) << text->text;
  }

  std::unique_ptr<engine::Engine> eng;
  engine::GlWindow window;
};

engine::Text* TextOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponentInChildren<engine::Text>() : nullptr;
}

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
