// The screen controller's main-menu side on the real screens: coin counters and payouts, the
// settings switches, the alerts, the main menu's buttons, rate-us, the gallery and the policy pages.
#include <algorithm>

#include "ScreenFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/pool/PoolManager.h"
#include "engine/services/RateUs.h"
#include "engine/services/WebPage.h"
#include "game/core/Debug_LocaliziationButton.h"
#include "game/core/LocalizedLabel.h"
#include "game/core/ScreenshotManager.h"
#include "game/core/SoundManager.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/shop/RewardedVideo.h"
#include "game/ui/ScreenTexts.h"

namespace game::testing {
namespace {

using engine::services::AdsMode;

// The development-aids switch is a static that outlives the session a test boots, so it goes back
// to off before the base tears down; a test that failed halfway cannot leave it on for the next
// one.
class MainMenuTest : public ScreenFixture {
 protected:
  void TearDown() override {
    UIController::showDevelopmentAids = false;
    ScreenFixture::TearDown();
  }
};

// Each case stores a count, adds to it through UpdateCash and reads back both the stored coins and
// the text of the counters.
TEST_F(MainMenuTest, CoinCountersShowSevenSignificantDigits) {
  Boot(3);
  ASSERT_GE(UI().Cash.size(), 2u) << "the main counter and the rate-us screen's";
  struct Case {
    int stored, added;
    const char* shown;
  };
  // 9999990 + 9 = 9999999 still fits in seven digits and is shown in full; one coin more makes
  // eight digits and switches to "1E+07". 12345678 rounds at the seventh digit to 1.234568E+07. 30
  // - 50 would be -20 and is stored as 0, and a stored -50 is brought up to 0 even when nothing is
  // added.
  for (const Case& c : {Case{0, 0, "0"}, Case{9999990, 9, "9999999"}, Case{9999990, 10, "1E+07"},
                        Case{12345678, 0, "1.234568E+07"}, Case{30, -50, "0"}, Case{-50, 0, "0"}}) {
    PlayerData::CASHCOUNT.Set(c.stored);
    UI().UpdateCash(c.added);
    EXPECT_EQ(PlayerData::CASHCOUNT.Get(), std::max(0, c.stored + c.added)) << "coins never go below 0";
    // Each counter in the list must carry the same text, not only the first.
    for (const auto& text : UI().Cash) EXPECT_EQ(text->text, c.shown) << c.stored << " + " << c.added;
  }
}

// The sounds playing under the object: the coin sound plays under the controller's parent.
int SoundsUnder(engine::GameObject* holder) {
  // Only active direct children with an audio source count, so a sound that is switched off on its
  // way back to the pool no longer does, and one nested deeper would not be seen.
  int n = 0;
  for (engine::Transform* child : holder->transform()->children())
    if (child->gameObject()->activeSelf() && child->gameObject()->GetComponent<engine::AudioSource>()) ++n;
  return n;
}

// Despite its name the routine adds a positive amount and takes a negative one: 1000 becomes 1350
// for 350 and 863 for -137. An amount of 1 cannot be split over frames, so it checks the rounding
// at the end.
TEST_F(MainMenuTest, ReduceCashPaysTheWholeAmountOverUnevenFramesWithOrWithoutAnAnimation) {
  Boot(3);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  // The controller moves under a fresh parent, so the sounds counted there can only come from the
  // runs below.
  UI().transform()->SetParent(holder->transform(), false);
  struct Case {
    int amount;
    bool animation;
  };
  for (const Case& c : {Case{350, true}, Case{350, false}, Case{-137, false}, Case{1, true}}) {
    SCOPED_TRACE(::testing::Message() << c.amount << (c.animation ? " with" : " without") << " animation");
    PlayerData::CASHCOUNT.Set(1000);
    engine::Ref<engine::Animator> anim = c.animation ? UI().CoinCollectShop : nullptr;
    // The previous case's sound must be gone already, or the count of one below would mean
    // nothing.
    ASSERT_EQ(SoundsUnder(holder), 0);
    auto done = UI().StartRoutine(UI().ReduceCash(c.amount, anim, 0.6f, 0.6f));
    // No frame has been stepped yet: the animator and the sound must start within the call that
    // starts the routine.
    if (c.animation) {
      EXPECT_TRUE(anim->enabled()) << "the coins fly";
      EXPECT_EQ(SoundsUnder(holder), 1) << "one coin sound for this run";
    } else {
      EXPECT_EQ(SoundsUnder(holder), 0) << "no coin sound without an animation";
    }
    // The six lengths add up to 0.2243 s, so 400 frames are about 15 seconds of game time; the
    // limit ends the loop even if the routine never finishes.
    const float frames[] = {0.013f, 0.05f, 0.021f, 0.0333f, 0.1f, 0.007f};
    int seen = 1000, i = 0;
    while (done.IsRunning() && i < 400) {
      eng->Step(frames[i++ % 6]);
      int now = PlayerData::CASHCOUNT.Get();
      // Equal values are allowed, since a short frame may pay no whole coin.
      EXPECT_TRUE(c.amount >= 0 ? now >= seen : now <= seen) << "the count moves one way only";
      seen = now;
    }
    EXPECT_FALSE(done.IsRunning());
    EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 1000 + c.amount) << "paid exactly";
    // The sound gets one more frame after the routine's end before its return is checked.
    eng->Step();
    EXPECT_EQ(SoundsUnder(holder), 0) << "the sound went back to the pool";
  }
}

TEST_F(MainMenuTest, SoundAndHapticsSwitchesOverStoredValues) {
  Boot(3);
  struct Case {
    int stored, after;  // the stored value before and after one toggle
    const char* shownBefore;
    const char* shownAfter;
  };
  // The text form: "SOUND: ON" while 0, "SOUND: OFF" while 1; a damaged value shows nothing new
  // and becomes 1 on the next toggle, so the button never goes dead.
  for (const Case& c : {Case{0, 1, "ON", "OFF"}, Case{1, 0, "OFF", "ON"}, Case{5, 1, nullptr, "OFF"}}) {
    SCOPED_TRACE(c.stored);
    // A marker that neither check would write, so that "left the text alone" can be told from
    // "wrote the same text again".
    UI().soundText->text = UI().hapticsText->text = "untouched";
    SoundManager::SOUNDENABLED.Set(c.stored);
    PlayerData::HAPTICSENABLED.Set(c.stored);
    UI().CheckSoundButton();
    UI().CheckHapticsButton();
    EXPECT_EQ(UI().soundText->text, c.shownBefore ? std::string("SOUND: ") + c.shownBefore : "untouched");
    EXPECT_EQ(UI().hapticsText->text, c.shownBefore ? std::string("VIBRATION: ") + c.shownBefore : "untouched");
    // Toggling turns 0 into 1 and 1 into 0, while the damaged 5 becomes 1, which means off.
    UI().ToggleSound();
    UI().ToggleHaptics();
    EXPECT_EQ(SoundManager::SOUNDENABLED.Get(), c.after);
    EXPECT_EQ(PlayerData::HAPTICSENABLED.Get(), c.after);
    EXPECT_EQ(UI().soundText->text, std::string("SOUND: ") + c.shownAfter);
    EXPECT_EQ(UI().hapticsText->text, std::string("VIBRATION: ") + c.shownAfter);
    // The stored flags run the other way round from their names: 0 is on and 1 is off. The haptics
    // kit's own key, checked last, uses 1 for on.
    bool on = c.after == 0;
    EXPECT_EQ(engine::AudioListener::volume(), on ? 1.0f : 0.0f);
    // A missing music source reads as not playing, so the "on" cases need both a source and
    // playback.
    EXPECT_EQ(SoundManager::Instance()->bgm && SoundManager::Instance()->bgm->isPlaying(), on);
    EXPECT_EQ(engine::Prefs::GetInt("HapticsEnabled"), on ? 1 : 0) << "the haptics kit's own switch follows";
  }
}

TEST_F(MainMenuTest, SettingsPauseTheGameAndHideTheMainMenuWhileOpen) {
  Boot(3);
  UI().ToggleMainMenuScreen(true, true);
  // Half speed beforehand shows that closing the settings sets the time scale to 1 and does not
  // bring back the earlier value.
  engine::Time::SetTimeScale(0.5f);
  UI().ToggleSettingsMenu(true);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(Shown(UI().SettingsMenu));
  EXPECT_FALSE(Shown(UI().MainMenu));
  EXPECT_FALSE(Shown(UI().StartScreen));
  // Consent unknown: no privacy-settings screen, the two pages instead.
  EXPECT_FALSE(Shown(UI().privacySettings));
  EXPECT_TRUE(Shown(UI().privacyPolicy));
  EXPECT_TRUE(Shown(UI().termsOfUse));
  // Its buttons still click while the game is paused.
  UI().PlayButtonSound();
  ASSERT_TRUE(UI().buttonSound);
  auto* click = UI().buttonSound->GetComponent<engine::AudioSource>();
  // The steps run at time scale 0, so the click's position can move only if its playback does not
  // depend on game time.
  eng->Step();
  eng->Step();
  EXPECT_GT(click->time(), 0) << "the click plays at time scale 0";
  UI().ToggleSettingsMenu(false);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(Shown(UI().SettingsMenu));
  EXPECT_TRUE(Shown(UI().MainMenu));
  EXPECT_TRUE(Shown(UI().PlayButton));
}

TEST_F(MainMenuTest, RewardAlertTellsNoAdFromNoConnectionInEveryLanguage) {
  struct Case {
    const char* language;
    bool online;
    const char* text;
  };
  // Without a language the fixed English text is expected; for French and Japanese the expected
  // text is read from the localization table, by a key that depends on the connection.
  for (const Case& c : {Case{"", true, "NO AD AVAILABLE"}, Case{"", false, "NO INTERNET CONNECTION"},
                        Case{"fr", true, nullptr}, Case{"ja", false, nullptr}}) {
    SCOPED_TRACE(::testing::Message() << c.language << (c.online ? " online" : " offline"));
    Boot(3, c.language);
    // There is no ad in any of the cases, so the connection alone decides the message.
    SetAds(AdsMode::None, c.online);
    RewardedVideo::ShowNoVideoAlert(UI().alertReward.get());
    EXPECT_TRUE(Shown(UI().alertReward));
    std::string expected =
        c.text ? c.text
               : *LocalizationManager::Instance()->GetLocalizedValue(c.online ? "available" : "internet_connection");
    EXPECT_EQ(FirstText(UI().alertReward), expected);
    if (!c.text) {
      // The expected text comes from the same table the alert uses, so a table that simply held
      // the English words would pass the comparison above; this line rules that out.
      EXPECT_NE(expected, c.online ? "NO AD AVAILABLE" : "NO INTERNET CONNECTION") << "translated";
    }
    Restart();
    // The language is cleared so that it does not carry over into the next case or a later test.
    engine::Application::SetSystemLanguage("");
  }
}

// An alert whose text carries a translating label keeps the message written into it: the label
// would write its own text over it on the alert's first frame.
TEST_F(MainMenuTest, AnAlertsOwnLabelNeverWritesOverItsMessage) {
  struct Case {
    const char* language;
    bool reward;  // the no-video alert, else the unlock alert with day 3
  };
  for (const Case& c : {Case{"", true}, Case{"", false}, Case{"de", true}, Case{"ja", false}}) {
    SCOPED_TRACE(::testing::Message() << c.language << (c.reward ? " reward" : " unlock"));
    Boot(3, c.language);
    SetAds(AdsMode::None, true);
    // Alerts built with labels of their own, never shown before.
    for (const auto& alert : {UI().alertNoCoins, UI().comingSoonAlert, UI().dailyUnlockAlert}) {
      SCOPED_TRACE(alert->name);
      // Without a label inside the alert nothing could overwrite the message and the test would
      // prove nothing. The argument true also finds labels on inactive objects, as the alert is
      // still hidden.
      ASSERT_TRUE(alert->GetComponentInChildren<LocalizedLabelCanvasText>(true));
      // Both writers take the alert as an argument, so each can be tried on alerts it does not
      // normally use.
      c.reward ? RewardedVideo::ShowNoVideoAlert(alert.get()) : UI().ShowUnlockAlert(alert, 3);
      const std::string written = FirstText(alert);
      EXPECT_EQ(written, c.reward ? ScreenTexts::UnlessEnglish("available", "NO AD AVAILABLE")
                                  : ScreenTexts::FormatUnlessEnglish("unlock_day", "UNLOCKS AT DAY 3", "3"));
      // Long enough for the label's first frames, when it would write its own text if it were
      // still working.
      Seconds(0.2f);
      EXPECT_EQ(FirstText(alert), written);
      alert->SetActive(false);
    }
    Restart();
  }
}

// UNLOCK ALL and the language buttons are development aids: a player's settings end with RATE US.
TEST_F(MainMenuTest, TheDevelopmentRowShowsOnlyUnderDev) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "a player's game");
    // The switch is set before Boot so that it is already in force when the screens come up.
    UIController::showDevelopmentAids = dev;
    Boot(3);
    UI().ToggleSettingsMenu(true);
    engine::GameObject* settings = UI().SettingsMenu.get();
    // Inactive buttons are included, so a count of 0 means that the buttons are absent, not merely
    // hidden.
    const auto languages = settings->GetComponentsInChildren<Debug_LocaliziationButton>(true);
    EXPECT_EQ(languages.size(), dev ? 12u : 0u);
    for (const auto* button : languages) EXPECT_TRUE(button->gameObject()->activeInHierarchy());
    engine::Transform* card = settings->transform()->Find("Card");
    ASSERT_TRUE(card);
    engine::Transform* unlockAll = card->Find("UnlockAll");
    // Find gives null when there is no such child, so here too the row must be missing and not
    // just switched off.
    EXPECT_EQ(unlockAll != nullptr, dev);
    // Every row inside the card, the last one near its bottom edge.
    const auto cardRect = card->GetComponent<engine::RectTransform>()->WorldRect();
    engine::Transform* rate = card->Find("RateUs");
    ASSERT_TRUE(rate);
    const auto rateRect = rate->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_TRUE(cardRect.Contains(rateRect.center()));
    if (!dev) {
      // The centre of the last row must lie in the lowest fifth of the card: on a card 1000 high,
      // less than 200 above its bottom edge.
      EXPECT_LT(rateRect.center().y - cardRect.y, cardRect.height * 0.2f) << "no empty space below";
    }
    UI().ToggleSettingsMenu(false);
    Restart();
  }
}

TEST_F(MainMenuTest, UnlockAlertNamesTheDayAndRestartsEachTime) {
  Boot(3);
  UI().ShowUnlockAlert(UI().gameplayUnlockAlert, 2);
  EXPECT_EQ(FirstText(UI().gameplayUnlockAlert), "UNLOCKS AT DAY 2");
  auto* anim = UI().gameplayUnlockAlert->GetComponent<engine::Animator>();
  Seconds(0.5f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Alert"));
  // The position in the first showing, about half a second in. Without a restart the second
  // showing would already be past it 0.1 s later; with one it lies well before it.
  float midway = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  UI().ShowUnlockAlert(UI().gameplayUnlockAlert, 3);
  Seconds(0.1f);
  EXPECT_EQ(FirstText(UI().gameplayUnlockAlert), "UNLOCKS AT DAY 3");
  EXPECT_LT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, midway) << "shown again from the start";
}

TEST_F(MainMenuTest, MainMenuButtonsFollowTheUnlocksAndCoins) {
  Boot(3);
  struct Case {
    int shopUnlocked, coins;
    bool shop, dot;
  };
  // The dot needs both an unlocked shop and enough coins: 500 coins do nothing while the shop is
  // locked, 10 are too few once it is open, and 25 are enough.
  for (const Case& c : {Case{0, 500, false, false}, Case{1, 10, true, false}, Case{1, 25, true, true}}) {
    // The button is hidden before each case, so a button left over from the previous case cannot
    // pass for one shown by this one.
    UI().shopButton->SetActive(false);
    PlayerData::SHOPUNLOCKED.Set(c.shopUnlocked);
    PlayerData::CASHCOUNT.Set(c.coins);
    UI().ToggleMainMenuScreen(true, true);
    EXPECT_EQ(Shown(UI().shopButton), c.shop) << c.shopUnlocked << " " << c.coins;
    // The dot is the shop button's child 1. Its own flag is read, because the button above it may
    // be hidden.
    EXPECT_EQ(UI().shopButton->transform()->GetChild(1)->gameObject()->activeSelf(), c.dot) << c.coins;
  }
  EXPECT_FALSE(Shown(UI().upgradeItemButton)) << "upgrades not unlocked";
  EXPECT_FALSE(Shown(UI().dailyRewardButton)) << "no daily reward left";
  // A single remaining reward is enough to bring the button back on the next opening of the menu.
  DailyUnlockManager::Instance()->dailyItems.push_back({"coins", DailyItemType::Cash, 100, nullptr});
  UI().ToggleMainMenuScreen(true, true);
  EXPECT_TRUE(Shown(UI().dailyRewardButton)) << "after the first level, while rewards remain";
  EXPECT_FALSE(Shown(UI().screenshotButton)) << "no saved creation";
  UI().ToggleMainMenuScreen(false, true);
  EXPECT_FALSE(Shown(UI().MainMenu));
  EXPECT_FALSE(Shown(UI().startScreenCoins));
  EXPECT_FALSE(Shown(UI().StartScreen));
}

TEST_F(MainMenuTest, RateUsRewardPays350Once) {
  Boot(3);
  PlayerData::CASHCOUNT.Set(20);
  // The main menu is put away first, so its return at the end has to come from the claim.
  UI().ToggleMainMenuScreen(false, false);
  UI().ActivateRateUs();
  EXPECT_TRUE(Shown(UI().RateUsRewardScreen));
  EXPECT_FALSE(Shown(UI().MainMenu));
  UI().ClaimRateUsReward();
  // The close button goes within the claim itself, before a frame has passed and the payout has
  // run.
  EXPECT_FALSE(Shown(UI().RateUsCloseButton));
  // Time for the payout to finish, 20 + 350 = 370, and for the reward screen to give way to the
  // main menu.
  Seconds(1.5f);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 370);
  EXPECT_FALSE(Shown(UI().RateUsRewardScreen));
  EXPECT_TRUE(Shown(UI().MainMenu));
  EXPECT_EQ(engine::services::RateUs::promptsShown(), 1);
  UI().ActivateRateUs();
  EXPECT_FALSE(Shown(UI().RateUsRewardScreen)) << "the reward is claimed: only the prompt";
  EXPECT_EQ(engine::services::RateUs::promptsShown(), 2);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 370);
}

TEST_F(MainMenuTest, TheGalleryShowsOneCellPerSavedCreation) {
  Boot(3);
  const int cells = UI().screenshotPanel->transform()->childCount();
  ASSERT_EQ(cells, 6);
  // No creation shows no cell and two show the first two; nine are more than the six cells there
  // are, so all six show and nothing is read past the last one.
  for (int saved : {0, 2, 9}) {
    ScreenshotManager::SCREENSHOTINDEX.Set(saved);
    UI().ToggleScreenshotScreen(true);
    EXPECT_FALSE(Shown(UI().MainMenu));
    for (int i = 0; i < cells; ++i)
      EXPECT_EQ(UI().screenshotPanel->transform()->GetChild(i)->gameObject()->activeSelf(), i < saved) << saved;
    UI().ToggleScreenshotScreen(false);
    EXPECT_TRUE(Shown(UI().MainMenu));
  }
}

TEST_F(MainMenuTest, PolicyPagesOpenOnThePublishersHost) {
  Boot(3);
  // The page counter is shared by the process, so it starts again from 0 for the count of two
  // below.
  engine::services::WebPage::ResetForTests();
  UI().PrivacyPolicyButtonClick();
  EXPECT_EQ(engine::services::WebPage::lastPage(), "https://www.example.com/apps-privacy-policy/");
  UI().TermsOfUseButtonClick();
  EXPECT_EQ(engine::services::WebPage::lastPage(), "https://www.example.com/terms-of-use/");
  EXPECT_EQ(engine::services::WebPage::pagesOpened(), 2);
}

TEST_F(MainMenuTest, TheShopOpensAfterTheFadeOut) {
  Boot(3);
  // Scene work left from the boot has to be over, so that the change seen below is the one the
  // shop button asked for.
  ASSERT_TRUE(SettleScenes());
  UI().OpenShopScene();
  eng->Step();
  EXPECT_EQ(ActiveScene(), "Level") << "the fade-out comes first";
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Shop"; }));
}

TEST(WebPageTest, OnlyWebAddressesOpen) {
  struct Case {
    const char* url;
    bool openable;
  };
  for (const Case& c : {Case{"https://www.example.com/terms-of-use/", true}, Case{"http://example.com", true},
                        Case{"file:///etc/passwd", false}, Case{"--help", false}, Case{"https://", false},
                        Case{"https:///path", false}, Case{"https://example.com/a b", false},
                        Case{"https://example.com/\n", false}, Case{"javascript:alert(1)", false}})
    EXPECT_EQ(engine::services::WebPage::IsOpenable(c.url), c.openable) << c.url;
}

}  // namespace
}  // namespace game::testing
