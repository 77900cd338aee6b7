// The start screen and the routing of Play: the ordinary, VIP and revenge start screens, the
// forced level kinds, the VIP video, the level-kind menu's looks and its locked kinds.
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "ScreenFixture.h"
#include "engine/core/Assets.h"
#include "engine/input/Input.h"
#include "engine/services/Ads.h"
#include "game/core/CustomerData.h"
#include "game/core/CustomerManager.h"
#include "game/core/MainManager.h"
#include "game/progression/RevengeUnlockManager.h"
#include "game/progression/UnlockItemLoading.h"
#include "game/progression/VIPUnlockManager.h"
#include "game/ui/ScreenObjects.h"

namespace game::testing {
namespace {

using engine::services::AdsMode;

// A video card that stays open until the test closes it.
class HeldVideo : public engine::services::Ads::Presenter {
 public:
  // Doing nothing here leaves the rewarded request unanswered, so the outcome comes only from the
  // test's own call to Ads::CloseRewarded.
  void Open(const engine::services::Ads::Card&) override {}
  void Close() override {}
};

// Each test boots the game at a chosen count, then writes the saved values it needs, then opens
// the start screen, in that order, because the screen picks its look from those values when it
// opens. Tests that loop over cases end each round with Restart, so that the next Boot does not
// build on the state of the one before.
class StartScreenTest : public ScreenFixture {
 protected:
  // The kinds stay locked unless a case unlocks them.
  static void LockEveryKind() {
    // The regular kind is not in the list because it has no unlock flag in these tests; it can be
    // played from the start.
    for (PersistedInt* kind : {&PlayerData::POPSICLEUNLOCKED, &PlayerData::CONEUNLOCKED, &PlayerData::SNOWCONEUNLOCKED,
                               &PlayerData::WAFFLEUNLOCKED})
      kind->Set(0);
  }
  // Play, then a frame for the level start to run.
  void Play() {
    UI().StartGame();
    eng->Step();
  }
  // LevelType::None means that no level has started yet. The tests rely on this to tell an open
  // level-kind menu from a running level.
  LevelType Started() const { return LM().currentLevelType; }
};

// At count 0 the player sees only the customer and the request: Play, the days and the settings
// button are all held back. At count 3 they are there. The VIP and revenge buttons belong to other
// start screens and must stay hidden at both counts.
TEST_F(StartScreenTest, OrdinaryStartScreenAtCountsZeroAndThree) {
  struct Case {
    int count;
    bool play;
  };
  for (const Case& c : {Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE(c.count);
    Boot(c.count);
    UI().ToggleMainMenuScreen(true, true);
    EXPECT_TRUE(Shown(UI().StartScreen));
    EXPECT_TRUE(Shown(UI().customerBubble));
    EXPECT_EQ(Shown(UI().PlayButton), c.play);
    EXPECT_EQ(Shown(UI().DaysIndicator), c.play);
    EXPECT_EQ(Shown(UI().settingsButton), c.play);
    EXPECT_FALSE(Shown(UI().VIPPlayButton));
    EXPECT_FALSE(Shown(UI().RevengePlayButton));
    const auto& requests = UI().customerRequestText;
    ASSERT_FALSE(requests.empty());
    if (c.count == 0) {
      EXPECT_EQ(UI().customerBubbleText->text, requests[0]) << "the first request";
    } else {
      // After the first level the request may be any entry of the list, so the test checks
      // membership and not one fixed text.
      EXPECT_NE(std::find(requests.begin(), requests.end(), UI().customerBubbleText->text), requests.end());
    }
    EXPECT_FALSE(UI().checkVIPRVAvailable);
    Restart();
  }
}

// The loading overlay still fades over the loaded scene, but its bar and "100%" go at once: a
// load that is done does not say it is loading.
TEST_F(StartScreenTest, TheLoadingOverlayFadesOutWithoutItsProgress) {
  Boot(3);
  // This pointer is kept across the scene switches below, so the test also depends on the manager
  // and its overlay outliving the level scene.
  MainManager* main = MainManager::Instance();
  ASSERT_TRUE(main && main->loadingProgress && main->loadingFill);
  for (const char* when : {"after the boot", "after the level is loaded again"}) {
    SCOPED_TRACE(when);
    // An empty scene name means that no load is running. One frame later the text and the bar must
    // be cleared while the fade screen is still active, which is the moment this test is about.
    ASSERT_TRUE(StepUntil([&] { return main->loadingSceneName().empty(); }));
    eng->Step();
    EXPECT_TRUE(main->fadeScreen->activeSelf()) << "the fade over the new scene goes on";
    EXPECT_EQ(main->loadingProgress->text, "");
    EXPECT_EQ(main->loadingFill->fillAmount(), 0);
    Seconds(main->fadeTime + 0.1f);
    EXPECT_FALSE(main->fadeScreen->activeSelf());
    // Loading the level again, the way the screens switch scenes, shows the progress while it loads.
    main->StartRoutine(main->FadeOut());
    // The fade to the loading screen has to finish before the switch; the extra 0.1 seconds is a
    // margin over the fade time.
    Seconds(main->fadeTime + 0.1f);
    MainManager::SwitchScene("Level");
    std::string shown;
    bool began = false;
    // The scene name is empty both before the load begins and after it ends, so `began` remembers
    // that a load was seen; without it the wait could end at once. `shown` keeps the last text
    // that was not empty, because the progress is cleared when the load is done and reading it
    // afterwards would give "".
    ASSERT_TRUE(StepUntil([&] {
      if (!main->loadingProgress->text.empty()) shown = main->loadingProgress->text;
      began |= !main->loadingSceneName().empty();
      return began && main->loadingSceneName().empty() && UIController::Instance();
    }));
    EXPECT_EQ(shown, "100%") << "the percentage counts up while the level loads";
  }
}

TEST_F(StartScreenTest, RequestsAreTranslatedByTheirKeys) {
  Boot(0, "de");
  UI().ToggleMainMenuScreen(true, true);
  EXPECT_EQ(UI().customerBubbleText->text, *LocalizationManager::Instance()->GetLocalizedValue("a_dessert"));
  // Without this check the test would also pass if both the bubble and the lookup above gave the
  // English text.
  EXPECT_NE(UI().customerBubbleText->text, "CHOOSE A DESSERT");
}

// Every request an ordinary customer makes says in each language what it says in English: the
// English text is its key's English value, so the bubble shows that key's text everywhere. And
// no ordinary customer speaks a revenge customer's line.
TEST_F(StartScreenTest, EachRequestSaysTheSameInEveryLanguage) {
  // Reads one language file into a map from key to text. Parsing is told not to throw, so a file
  // that is absent or malformed gives an empty map: for English the assertion below stops the
  // test, and for another language every request then fails to find its translation.
  auto table = [](const std::string& file) {
    std::ifstream in(std::string(DESSERT_DATA_DIR) + "/localization/localization_" + file + ".json");
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, std::string> values;
    if (!json.is_discarded())
      for (const auto& entry : json["items"])
        values[entry["key"].get<std::string>()] = entry["value"].get<std::string>();
    return values;
  };
  const auto english = table("en");
  ASSERT_FALSE(english.empty());
  std::vector<std::string> requests;
  {
    // The requests are read once from a boot with no language given, and copied, so that the list
    // outlives the Restart and can be matched against the English table.
    Boot(3);
    requests = UI().customerRequestText;
    Restart();
  }
  ASSERT_FALSE(requests.empty());
  // at() throws for a key that is not in the table, so a renamed revenge key fails the test
  // instead of making this check pass without comparing anything.
  for (const char* revengeKey : {"dessert_for_my_ex", "my_boss", "dessert_for_them"})
    EXPECT_EQ(std::find(requests.begin(), requests.end(), english.at(revengeKey)), requests.end()) << revengeKey;
  for (const char* language : {"de", "ja", "tr"}) {
    const auto translated = table(language);
    Boot(3, language);
    for (const std::string& request : requests) {
      SCOPED_TRACE(std::string(language) + ": " + request);
      // Several keys may share the same English text, and the text alone cannot tell which one the
      // bubble uses. All of them are collected, and a translation of any one is accepted below.
      std::vector<std::string> keys;  // the keys whose English is this request
      for (const auto& [key, value] : english)
        if (value == request) keys.push_back(key);
      ASSERT_FALSE(keys.empty()) << "the tables have the request";
      // With a single entry in the list the bubble can only choose this request, so the loop
      // covers each one whatever way the screen picks.
      UI().customerRequestText = {request};
      UI().ToggleMainMenuScreen(true, true);
      const std::string shown = UI().customerBubbleText->text;
      // The count test comes first because at() would throw for a key that the language lacks;
      // such a key simply does not match.
      EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                              [&](const std::string& k) { return translated.count(k) && translated.at(k) == shown; }))
          << "shows '" << shown << "'";
    }
    Restart();
  }
}

TEST_F(StartScreenTest, VIPStartScreenOffersTheVideoUnlessThePanelsAskForThem) {
  // At 0 the start screen itself offers the video, with its picture on the button. At 1 the
  // picture is hidden and the text moves to x = 0, as there is nothing to sit beside.
  for (int switchValue : {0, 1}) {
    SCOPED_TRACE(switchValue);
    Boot(3);
    LevelManager::ISVIPLEVEL.Set(1);
    PlayerData::RVINGREDIENTSVIP.Set(switchValue);
    // Events are compared with a count taken just before the action, so whatever the boot sent
    // does not matter.
    int impressions = Events("rvImpression");
    UI().ToggleMainMenuScreen(true, true);
    EXPECT_TRUE(Shown(UI().VIPPlayButton));
    EXPECT_TRUE(Shown(UI().VIPRejectButton));
    EXPECT_FALSE(Shown(UI().PlayButton));
    EXPECT_FALSE(Shown(UI().DaysIndicator));
    EXPECT_FALSE(Shown(UI().startScreenUnlockItemLoading));
    EXPECT_TRUE(UI().checkVIPRVAvailable);
    EXPECT_EQ(Events("rvImpression"), impressions + 1);
    EXPECT_EQ(UI().customerBubbleText->text, "SURPRISE ME!");
    EXPECT_EQ(Shown(UI().VIPAdImage), switchValue == 0);
    float x = UI().VIPStartText->rectTransform()->anchoredPosition().x;
    if (switchValue == 0) {
      EXPECT_NE(x, 0) << "back at its place beside the video picture";
    } else {
      EXPECT_EQ(x, 0);
    }
    int cash = UI().currentCashAmount;
    // Both ends count: 300 and 400 are allowed amounts. The label must show the same number that
    // is kept in currentCashAmount.
    EXPECT_GE(cash, 300);
    EXPECT_LE(cash, 400);
    EXPECT_EQ(UI().VIPStartCashText->text, std::to_string(cash));
    UI().ToggleMainMenuScreen(true, true);
    EXPECT_EQ(UI().currentCashAmount, cash) << "drawn once per VIP level";
    Restart();
  }
}

TEST_F(StartScreenTest, RevengeStartScreenTellsTheStoryAndTheBonus) {
  Boot(3);
  LevelManager::CURRENTDAY.Set(2);
  LevelManager::CURRENTLEVEL.Set(2);
  // Day 2, level 2 is a revenge level. The assertion checks the setup, so a change of the level
  // plan fails here and not in the checks of the screen.
  ASSERT_TRUE(LM().IsRevengeLevel());
  RevengeUnlockManager::Instance()->unlockProperties.clear();
  UI().ToggleMainMenuScreen(true, true);
  EXPECT_TRUE(Shown(UI().RevengePlayButton));
  EXPECT_TRUE(Shown(UI().RevengeLevelPrompt));
  EXPECT_FALSE(Shown(UI().customerBubble));
  EXPECT_FALSE(Shown(UI().PlayButton));
  EXPECT_FALSE(UI().checkVIPRVAvailable);
  EXPECT_EQ(UI().revengeBubbleText->text, LM().GetRevengeLevelDialogue());
  EXPECT_EQ(UI().revengeBubbleImage->sprite, engine::Assets<engine::Sprite>::Load(LM().GetRevengeLevelSprite()));
  // The comparison above would hold as well if both sides were the fallback sprite, so this line
  // rules that out.
  EXPECT_NE(UI().revengeBubbleImage->sprite, engine::Assets<engine::Sprite>::Fallback()) << "a drawn picture";
  // A complete (here empty) revenge track: the level ends like an ordinary one, so no bonus is
  // promised at all.
  EXPECT_FALSE(Shown(UI().RevengeBonusWithoutUnlock));
  EXPECT_FALSE(Shown(UI().RevengeBonusWithUnlock));
  EXPECT_EQ(UI().currentCashAmount, 0);
}

// The levels play on in one scene: a closed start screen must not keep the revenge customer's
// large picture, or no unload at a level's end could ever let it go.
TEST_F(StartScreenTest, AClosedRevengeStartScreenLetsItsPictureGo) {
  struct Case {
    const char* closedBy;
    std::function<void()> close;
    std::function<void()> reopen;  // none: the screen stays closed
  };
  // The two ways to close differ in what follows. Play leaves the start screen for good, so it has
  // no reopen step; closing the settings brings the same screen back, which then has to load its
  // picture again.
  const Case cases[] = {
      {"play", [this] { Play(); }, nullptr},
      {"the settings", [] { UI().ToggleSettingsMenu(true); }, [] { UI().ToggleSettingsMenu(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closedBy);
    Boot(3);
    LevelManager::CURRENTDAY.Set(2);
    LevelManager::CURRENTLEVEL.Set(2);
    ASSERT_TRUE(LM().IsRevengeLevel());
    UI().ToggleMainMenuScreen(true, true);
    // A weak pointer watches the sprite without owning it; a shared one held here would itself
    // keep the picture alive and the test could never pass.
    std::weak_ptr<engine::Sprite> picture = UI().revengeBubbleImage->sprite;
    // This shows that a picture was there to begin with. An empty sprite would also count as
    // expired, and the later check would then prove nothing.
    ASSERT_FALSE(picture.expired());
    c.close();
    EXPECT_FALSE(Shown(UI().StartScreen));
    // The unload drops what nobody outside the caches holds, so whether the picture expires
    // depends on the closed screen having cleared its reference.
    engine::AssetCaches::UnloadUnused();
    EXPECT_TRUE(picture.expired()) << "still held after the screen closed";
    if (c.reopen) {
      c.reopen();
      EXPECT_TRUE(Shown(UI().RevengeLevelPrompt));
      ASSERT_TRUE(UI().revengeBubbleImage->sprite) << "the picture comes back with the prompt";
      EXPECT_EQ(UI().revengeBubbleImage->sprite, engine::Assets<engine::Sprite>::Load(LM().GetRevengeLevelSprite()));
    }
    Restart();
  }
}

TEST_F(StartScreenTest, PlayRoutesByCountAndLevelWhateverTheUnlocks) {
  struct Case {
    int count, day, level;
    int revengeIndex;  // into the normal revenge set: 0 a regular level, 1 a popsicle level
    LevelType opens;   // None: the level-kind menu opens instead
  };
  // In this table the count is the level number plus the levels of the days before: day 0 starts
  // at 0, day 1 at 3 and day 2 at 7, so day 1, level 3 is count 6 and day 2, level 2 is count 9.
  // The two rows with count 9 are the same revenge level and differ only in the index into the
  // revenge set.
  const Case cases[] = {
      {0, 0, 0, 0, LevelType::Regular},  {2, 0, 2, 0, LevelType::SnowCone},     {4, 1, 1, 0, LevelType::Waffle},
      {6, 1, 3, 0, LevelType::Regular},  {8, 2, 1, 0, LevelType::IceCreamCone}, {3, 1, 0, 0, LevelType::None},
      {9, 2, 2, 1, LevelType::Popsicle}, {9, 2, 2, 0, LevelType::Regular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "count " << c.count << " revenge " << c.revengeIndex);
    Boot(c.count);
    // The locks go on after Boot because booting can grant kinds by itself, as the level track's
    // catch-up does with the snow cone at count 3. Locking earlier could be undone.
    LockEveryKind();
    LevelManager::CURRENTDAY.Set(c.day);
    LevelManager::CURRENTLEVEL.Set(c.level);
    LevelManager::REVENGELEVELCOUNT.Set(c.revengeIndex);
    if (c.revengeIndex == 1) {
      ASSERT_EQ(LM().GetRevengeLevelType(), LevelType::Popsicle);
    }
    UI().ToggleMainMenuScreen(true, true);
    Play();
    EXPECT_FALSE(Shown(UI().StartScreen));
    EXPECT_FALSE(Shown(UI().gameplayUnlockAlert)) << "a forced or revenge kind opens even while locked";
    // Where no kind is forced, Play stops at the level-kind menu and the level type stays None
    // until the player chooses.
    if (c.opens == LevelType::None) {
      EXPECT_TRUE(Shown(UI().GameplayMenu));
      EXPECT_EQ(Started(), LevelType::None);
    } else {
      EXPECT_FALSE(Shown(UI().GameplayMenu));
      EXPECT_TRUE(Shown(UI().GameplayScreen));
      EXPECT_EQ(Started(), c.opens);
    }
    Restart();
  }
}

TEST_F(StartScreenTest, VIPPlayAsksForTheVideoFirst) {
  enum class Video { Ready, Missing, Declined, NotAsked };
  // Ready and NotAsked both lead on to the level-kind menu, one after a video and one without.
  // Missing and Declined both leave the player on the start screen, but only Missing explains
  // itself with an alert.
  for (Video video : {Video::Ready, Video::Missing, Video::Declined, Video::NotAsked}) {
    SCOPED_TRACE(static_cast<int>(video));
    Boot(3);
    LevelManager::ISVIPLEVEL.Set(1);
    PlayerData::RVINGREDIENTSVIP.Set(video == Video::NotAsked ? 1 : 0);
    if (video == Video::Missing) SetAds(AdsMode::None);
    if (video == Video::Declined) {
      // The held presenter keeps the card open, so the test can look at the paused game before it
      // ends the video without a reward.
      SetAds(AdsMode::Window);
      engine::services::Ads::SetPresenter(std::make_unique<HeldVideo>());
    }
    UI().ToggleMainMenuScreen(true, true);
    int started = Events("optionalMissionStarted"), clicks = Events("rvClicked");
    // StartGame is called directly and not through Play(), because in the declined case the frame
    // may only run after the video has been closed.
    UI().StartGame();
    if (video == Video::Declined) {
      EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits for the video";
      engine::services::Ads::CloseRewarded(false);
    }
    eng->Step();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The click is counted when the video is asked for, whatever comes of it: a missing or
    // declined video adds one too, and only the case that asks for none adds nothing.
    EXPECT_EQ(Events("rvClicked"), clicks + (video == Video::NotAsked ? 0 : 1));
    bool opened = video == Video::Ready || video == Video::NotAsked;
    EXPECT_EQ(Shown(UI().GameplayMenu), opened);
    EXPECT_EQ(Shown(UI().StartScreen), !opened);
    EXPECT_EQ(Events("optionalMissionStarted"), started + (opened ? 1 : 0));
    EXPECT_EQ(UI().checkVIPRVAvailable, !opened) << "the start screen's polling ends with it";
    EXPECT_EQ(Shown(UI().VIPRewardAlert), video == Video::Missing);
    // The event is sent only when the VIP level opens, so its parameters are read in those cases
    // alone.
    if (opened) {
      const nlohmann::json& p = *LastParams("optionalMissionStarted");
      EXPECT_EQ(p["lastMissionID"], 3);
      // The reported ID is one more than the stored index, so an index of 0 is sent as 1.
      EXPECT_EQ(p["optionalLevelID"], VIPUnlockManager::VIPUNLOCKINDEX.Get() + 1);
    }
    Restart();
  }
}

TEST_F(StartScreenTest, LockedKindsShowTheirUnlockDay) {
  struct Case {
    LevelType type;
    PersistedInt* unlock;
    int day;
  };
  // Each kind is paired with its flag and the day that its alert must name. The regular kind has
  // no flag, so its day of 0 is never compared.
  const Case cases[] = {{LevelType::Popsicle, &PlayerData::POPSICLEUNLOCKED, 3},
                        {LevelType::IceCreamCone, &PlayerData::CONEUNLOCKED, 3},
                        {LevelType::SnowCone, &PlayerData::SNOWCONEUNLOCKED, 2},
                        {LevelType::Waffle, &PlayerData::WAFFLEUNLOCKED, 3},
                        {LevelType::Regular, nullptr, 0}};
  for (const Case& c : cases) {
    for (bool unlocked : {false, true}) {
      // A kind without a flag cannot be locked, so its locked round is skipped.
      if (!c.unlock && !unlocked) continue;
      SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << (unlocked ? " unlocked" : " locked"));
      Boot(3);
      LockEveryKind();
      if (unlocked && c.unlock) c.unlock->Set(1);
      // At count 3 no kind is forced, so StartGame only opens the menu and StartLevel then stands
      // for the choice made there. A locked choice leaves the menu open with the alert over it.
      UI().StartGame();
      UI().StartLevel(c.type);
      eng->Step();
      if (unlocked) {
        EXPECT_EQ(Started(), c.type);
        EXPECT_FALSE(Shown(UI().GameplayMenu));
      } else {
        EXPECT_EQ(Started(), LevelType::None);
        EXPECT_TRUE(Shown(UI().GameplayMenu));
        EXPECT_TRUE(Shown(UI().gameplayUnlockAlert));
        EXPECT_EQ(FirstText(UI().gameplayUnlockAlert), "UNLOCKS AT DAY " + std::to_string(c.day));
      }
      Restart();
    }
  }
}

TEST_F(StartScreenTest, TheMenuPaintsLockedKindsAndTheirNewMarks) {
  Boot(3);
  // The flags are written after the boot, so that only the regular kind and the cone are open. The
  // alert values are all set by hand as well, so the expected marks do not depend on what the boot
  // left.
  LockEveryKind();
  PlayerData::CONEUNLOCKED.Set(1);
  PlayerData::REGULARALERT.Set(0);
  PlayerData::POPSICLEALERT.Set(0);
  PlayerData::ICECREAMALERT.Set(1);
  PlayerData::SNOWCONEALERT.Set(0);  // the level track's catch-up granted the snow cone at count 3
  PlayerData::WAFFLEALERT.Set(1);
  for (int vip : {0, 1}) {
    SCOPED_TRACE(vip);
    LevelManager::ISVIPLEVEL.Set(vip);
    UI().SetGameplayMenu();
    // The loop below indexes the buttons directly, so a different size has to end the test here.
    ASSERT_EQ(UI().gameplayButtons.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      // The parts of a button are found by child position, so changing the order of its children
      // means changing these numbers too. Button 0 is the regular kind, 2 the cone and 4 the
      // waffle.
      engine::Transform* b = UI().gameplayButtons[i]->transform();
      bool unlocked = i == 0 || i == 2;
      engine::Color look = unlocked ? engine::Colors::White : UI().lockedColour;
      EXPECT_EQ(b->gameObject()->GetComponent<engine::Image>()->color, look);
      EXPECT_EQ(b->GetChild(1)->gameObject()->GetComponent<engine::Image>()->color, look);
      EXPECT_EQ(b->GetChild(3)->gameObject()->activeSelf(), unlocked && vip == 1) << "the crown";
      EXPECT_EQ(b->GetChild(4)->gameObject()->activeSelf(), !unlocked) << "the lock strip with its day";
      EXPECT_EQ(b->GetChild(5)->gameObject()->activeSelf(), !unlocked) << "the padlock";
      // The new mark follows the alert flag and not the lock: the waffle at 4 is marked although
      // it is locked, and the open regular kind at 0 is not, because its alert is 0. On a VIP
      // level no button is marked.
      bool marked = vip == 0 && (i == 2 || i == 4);
      EXPECT_EQ(UI().gameplayNotifications[i]->activeSelf(), marked);
    }
  }
}

TEST_F(StartScreenTest, DecliningAVIPLevelSendsTheCustomerAway) {
  Boot(3);
  LevelManager::ISVIPLEVEL.Set(1);
  int vipLevels = LevelManager::VIPLEVELCOUNT.Get();
  CustomerManager& customers = *CustomerManager::Instance();
  // The refusal is given to a customer who stands at the counter, so the test first waits for one
  // to arrive.
  ASSERT_TRUE(StepUntil([&] {
    return customers.customer && CustomerData::CURRENTCUSTOMERSTATE.Get() == CustomerData::CustomerState::Stand;
  }));
  // A reference of its own is needed because the manager's `customer` moves on to the next one.
  // This one turns false once the declined customer is gone.
  engine::Ref<Customer> declined = customers.customer;
  UI().ToggleMainMenuScreen(true, true);
  ASSERT_TRUE(UI().checkVIPRVAvailable);
  UI().RejectVIPLevel();
  EXPECT_FALSE(UI().checkVIPRVAvailable);
  EXPECT_FALSE(Shown(UI().MainMenu));
  EXPECT_EQ(LevelManager::ISVIPLEVEL.Get(), 0);
  // A declined VIP level is counted just like one that is over, although it was not played.
  EXPECT_EQ(LevelManager::VIPLEVELCOUNT.Get(), vipLevels + 1);
  auto state = [&] { return declined->animator()->GetCurrentAnimatorStateInfo(0).name; };
  ASSERT_TRUE(StepUntil([&] { return state() == "Denial"; }, 5)) << "the customer shakes its head first";
  ASSERT_TRUE(StepUntil([&] { return state() == "WalkWithCup"; }, 600)) << "then leaves";
  // This has to be read while the customer is still walking out, before the wait below for its
  // removal.
  EXPECT_FALSE(declined->item) << "it leaves without a dessert";
  ASSERT_TRUE(StepUntil([&] { return !declined; }, 600));
  ASSERT_TRUE(customers.customer) << "the next customer walks in";
}

TEST_F(StartScreenTest, TheCustomerBubbleStaysOverTheFirstPanel) {
  struct Case {
    int count;
    LevelType type;
    bool bubble;
  };
  // The bubble stays for the popsicle and regular kinds at count 3, but not for the popsicle at
  // count 1 nor for the waffle at count 3, so both the count and the kind matter.
  for (const Case& c : {Case{3, LevelType::Popsicle, true}, Case{3, LevelType::Regular, true},
                        Case{1, LevelType::Popsicle, false}, Case{3, LevelType::Waffle, false}}) {
    SCOPED_TRACE(::testing::Message() << c.count << " " << static_cast<int>(c.type));
    Boot(c.count);
    UI().ToggleMainMenuScreen(false, true);
    UI().OpenLevel(c.type);
    EXPECT_EQ(Shown(UI().MainMenu), c.bubble);
    EXPECT_EQ(ScreenObjects::Visible(UI().settingsButton), false) << "never its settings button";
    EXPECT_TRUE(Shown(UI().GameplayScreen));
    EXPECT_FALSE(Shown(UI().stageProgressParent));
    Restart();
  }
}

// A revenge customer speaks in its own prompt, which goes with the start screen: over the first
// panel the ordinary bubble must not come back with the last customer's request.
TEST_F(StartScreenTest, ARevengeLevelsFirstPanelShowsNoOrdinaryBubble) {
  Boot(3);
  LevelManager::CURRENTDAY.Set(2);
  LevelManager::CURRENTLEVEL.Set(2);
  ASSERT_TRUE(LM().IsRevengeLevel());
  ASSERT_EQ(LM().GetRevengeLevelType(), LevelType::Regular);
  // The bubble is switched on before the revenge screen opens, so the screens that follow have to
  // hide it themselves; otherwise the test could pass merely because it was never on.
  UI().customerBubble->SetActive(true);  // as the ordinary customer before left it
  UI().ToggleMainMenuScreen(true, true);
  UI().ToggleMainMenuScreen(false, true);
  UI().OpenLevel(LevelType::Regular);
  EXPECT_TRUE(Shown(UI().MainMenu));
  EXPECT_FALSE(ScreenObjects::Visible(UI().customerBubble));
}

// A careless finger over the first panel: wherever the main menu's buttons were, nothing of the
// menu answers, so no second level starts, no VIP is sent away and the shop does not open.
TEST_F(StartScreenTest, TheMenuUnderTheFirstPanelAnswersNoFinger) {
  enum class Spot { Upgrades, Back, Play, RegularKind, Reject, Shop };
  struct Case {
    const char* name;
    bool vip;
    std::vector<Spot> taps;
  };
  // The order of the taps matters, since each one is aimed at what the tap before would have
  // opened: Upgrades would open its screen, Back would return to the start screen, and Play with a
  // kind would then start a second level, or Reject would send the VIP away.
  const Case cases[] = {
      {"upgrades, back, play", false, {Spot::Upgrades, Spot::Back, Spot::Play, Spot::RegularKind}},
      {"upgrades, back, no thanks", true, {Spot::Upgrades, Spot::Back, Spot::Reject}},
      {"shop", false, {Spot::Shop}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot(3);
    // The shop and upgrade buttons must really be on the start screen, as the assertion further
    // down checks; without these flags the taps could land where no button had been.
    PlayerData::SHOPUNLOCKED.Set(1);
    PlayerData::UPGRADESUNLOCKED.Set(1);
    LevelManager::ISVIPLEVEL.Set(c.vip ? 1 : 0);
    PlayerData::RVINGREDIENTSVIP.Set(1);  // a VIP level starts without a video
    const int vipLevels = LevelManager::VIPLEVELCOUNT.Get();
    // The customer at the counter shows the start screen.
    ASSERT_TRUE(
        StepUntil([] { return CustomerData::CURRENTCUSTOMERSTATE.Get() == CustomerData::CustomerState::Stand; }));
    UI().ToggleMainMenuScreen(true, true);
    Seconds(1.5f);  // the fade-in is over
    ASSERT_TRUE(Shown(UI().upgradeItemButton) && Shown(UI().shopButton));
    auto centre = [](engine::GameObject* go) {
      return go->GetComponent<engine::RectTransform>()->WorldRect().center();
    };
    // The places are taken now, while the start screen is up and laid out. The later taps go to
    // these points and not to the objects, as a finger would.
    const std::map<Spot, engine::Vec2> at{
        {Spot::Upgrades, centre(UI().upgradeItemButton.get())},
        {Spot::Back, centre(UI().shopBackButton->gameObject())},
        {Spot::Play, centre(UI().PlayButton.get())},
        {Spot::RegularKind, centre(UI().gameplayButtons[0]->gameObject())},
        {Spot::Reject, centre(UI().VIPRejectButton.get())},
        {Spot::Shop, centre(UI().shopButton.get())},
    };
    // Press and release each get a frame of their own, so the game handles them one after the
    // other like a real tap.
    auto tap = [&](engine::Vec2 p) {
      engine::Input::Feed({engine::PointerAction::Down, p});
      eng->Step();
      engine::Input::Feed({engine::PointerAction::Up, p});
      eng->Step();
    };
    // A VIP level counts as started on Play, an ordinary one when its first panel opens.
    auto levelsStarted = [] { return Events("missionStarted") + Events("optionalMissionStarted"); };
    // The sum of both events is taken before the first tap, so an ordinary and a VIP level alike
    // must raise it by exactly one.
    const int started = levelsStarted();
    // The level itself is started with the same taps. This shows that taps do reach the menu while
    // it is open, so the silence later on means something.
    tap(centre(c.vip ? UI().VIPPlayButton.get() : UI().PlayButton.get()));
    ASSERT_TRUE(Shown(UI().GameplayMenu));
    tap(at.at(Spot::RegularKind));
    ASSERT_TRUE(StepUntil([] { return UI().currentPanel && UI().currentPanel->activeInHierarchy(); }, 60));
    ASSERT_EQ(levelsStarted(), started + 1);
    EXPECT_TRUE(Shown(UI().customerBubble)) << "the customer's request stays over the first panel";
    for (const auto& button :
         {UI().settingsButton, UI().shopButton, UI().upgradeItemButton, UI().dailyRewardButton, UI().screenshotButton})
      EXPECT_FALSE(ScreenObjects::Visible(button)) << button->name;

    for (Spot s : c.taps) tap(at.at(s));
    // A scene switch or a fade set off by one of the taps needs some time to show, so the checks
    // wait.
    Seconds(2);
    // The scene and the controller are asserted first because the checks after them go through
    // UI(), which needs the level scene to be there.
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Level") << "the level is not left for the shop";
    ASSERT_TRUE(UIController::Instance());
    EXPECT_EQ(levelsStarted(), started + 1) << "one level for the customer";
    EXPECT_FALSE(Shown(UI().StartScreen));
    EXPECT_FALSE(Shown(UI().UpgradeShopScreen));
    // Sending the VIP away would set the flag to 0 and raise the VIP level count by one, so both
    // unchanged values show that Reject did not answer.
    EXPECT_EQ(LevelManager::ISVIPLEVEL.Get(), c.vip ? 1 : 0);
    EXPECT_EQ(LevelManager::VIPLEVELCOUNT.Get(), vipLevels);
    Restart();
  }
}

}  // namespace
}  // namespace game::testing
