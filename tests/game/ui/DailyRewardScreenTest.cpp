// The daily-reward screen on the real screens and the shipped rewards, over days on a set clock:
// what it shows in each claim state and layout, its cells around today's claim, claims through
// its buttons across midnight, and the day that waits for it at start-up.
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/store/Clock.h"
#include "engine/store/Culture.h"
#include "game/core/CustomerManager.h"
#include "game/core/TimeManager.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::services::AdsMode;

const DateTime kMorning{2024, 3, 10, 9, 30, 0};
const DateTime kNextMidnight{2024, 3, 11, 0, 0, 0};

class DailyRewardScreenTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    engine::Clock::SetNow(kMorning);
  }
  void TearDown() override {
    engine::Clock::UseSystem();
    ScreenFixture::TearDown();
  }

  struct Claims {
    int index = 0;
    int freeClaimed = 0;
    int videoClaimed = 0;
    bool timerSet = false;
    bool timeOver = false;  // of a set timer: its end is behind the clock
  };
  // Boots at three completed levels with the shipped rewards and the claim state; a new layout
  // with isNew.
  void Boot(const Claims& c, bool isNew = false) {
    Progress(3);
    PlayerData::CASHCOUNT.Set(40);
    DailyUnlockManager::DAILYITEMINDEX.Set(c.index);
    DailyUnlockManager::DAILYITEMUNLOCKED.Set(c.freeClaimed);
    DailyUnlockManager::DAILYRVWATCHED.Set(c.videoClaimed);
    if (c.timerSet) {
      TimeManager::TIMESET.Set(1);
      TimeManager::ENDTIME.Set(engine::Culture::Format(c.timeOver ? DateTime{2024, 3, 10, 0, 0, 0} : kNextMidnight));
    }
    ASSERT_TRUE(BootToLevel([isNew] { UIController::Instance()->isNew = isNew; }));
    ASSERT_EQ(Daily().dailyItems.size(), 14u) << "the shipped rewards";
    eng->Step();
  }
  // A new game over an empty store.
  void NewGame() {
    Restart();
    engine::Prefs::DeleteAll();
  }
  static DailyUnlockManager& Daily() { return *DailyUnlockManager::Instance(); }
  static TimeManager& Timer() { return *TimeManager::Instance(); }

  // The claim and closing buttons shown, in a fixed order.
  static std::string ButtonsShown() {
    std::string out;
    const std::pair<const char*, engine::Ref<engine::GameObject> UIController::*> buttons[] = {
        {"claim", &UIController::dailyRewardClaimButton},
        {"video", &UIController::dailyRewardRVButton},
        {"close", &UIController::dailyRewardScreenCloseButton},
        {"noThanks", &UIController::dailyRewardScreenNoThanksButton},
        {"back", &UIController::dailyRewardScreenBackButton}};
    for (const auto& [name, field] : buttons)
      if (Shown(UI().*field)) out += (out.empty() ? "" : ",") + std::string(name);
    return out;
  }
  static bool Pressable(const engine::Ref<engine::GameObject>& go) {
    return Shown(go) && go->GetComponent<engine::Button>()->IsInteractable();
  }
  // A finger's click: nothing when the button is off.
  static void Press(const engine::Ref<engine::GameObject>& go) { go->GetComponent<engine::Button>()->Press(); }
  static engine::GameObject* Cell(int i) { return UI().DailyItemsPanel->transform()->GetChild(i)->gameObject(); }
  static bool Mark(int cell, int child) { return Cell(cell)->transform()->GetChild(child)->gameObject()->activeSelf(); }
  // The marks a cell shows: claimable now, claimed, next; "hidden" for a cell past the list.
  static std::string Marks(int cell) {
    if (!Cell(cell)->activeSelf()) return "hidden";
    std::string out;
    for (auto [child, name] : {std::pair{0, "claimable"}, {3, "claimed"}, {4, "next"}})
      if (Mark(cell, child)) out += (out.empty() ? "" : ",") + std::string(name);
    return out;
  }
  static bool CustomerAtCounter() { return Shown(UI().PlayButton); }
};

// The four states of the screen in both layouts: which buttons show, whether the claim can be
// pressed, the tint over the claim area, the countdown, and the polling of video readiness with
// its impression.
TEST_F(DailyRewardScreenTest, EachClaimStateShowsItsButtonsInBothLayouts) {
  struct Row {
    const char* name;
    Claims claims;
    bool isNew;
    const char* buttons;
    bool claimPressable, tint, countdown, polling;
    const char* tintSays;  // the tint's own words, shown when no claim is under it
  };
  const Claims allClaimed{14, 1, 1, true, false}, firstOpening{0, 0, 0, false, false},
      dueAfterMidnight{3, 0, 0, true, true}, claimedEarly{1, 1, 0, true, false}, videoClaimed{5, 1, 1, true, false},
      videoOpen{3, 1, 0, true, false};
  const Row rows[] = {
      {"all claimed", allClaimed, false, "claim,back", false, true, false, false, ""},
      {"all claimed", allClaimed, true, "claim,close", false, true, false, false, ""},
      {"first opening", firstOpening, false, "claim", true, false, false, false, ""},
      {"first opening", firstOpening, true, "claim", true, false, false, false, ""},
      {"due after midnight", dueAfterMidnight, false, "claim", true, false, false, false, ""},
      {"due after midnight", dueAfterMidnight, true, "claim", true, false, false, false, ""},
      {"claimed, entry 1 next", claimedEarly, false, "back", false, true, true, false, "COME BACK TOMORROW"},
      {"claimed, entry 1 next", claimedEarly, true, "close", false, false, true, false, ""},
      {"both claimed today", videoClaimed, false, "back", false, true, true, false, "COME BACK TOMORROW"},
      {"both claimed today", videoClaimed, true, "close", false, false, true, false, ""},
      {"video claim open", videoOpen, false, "video,back", false, false, true, true, ""},
      {"video claim open", videoOpen, true, "video,noThanks", false, false, true, true, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.name << (r.isNew ? ", newer layout" : ", older layout"));
    NewGame();
    Boot(r.claims, r.isNew);
    // Whatever a claim before left it, the claim button of a finished list is off.
    UI().dailyRewardClaimButton->GetComponent<engine::Button>()->interactable = true;
    const int impressions = Events("rvImpression");
    UI().ToggleDailyRewardScreen(true);
    EXPECT_TRUE(Shown(UI().DailyRewardScreen));
    EXPECT_EQ(ButtonsShown(), r.buttons);
    EXPECT_EQ(Pressable(UI().dailyRewardClaimButton), r.claimPressable);
    if (Shown(UI().dailyRewardRVButton)) {
      EXPECT_TRUE(Pressable(UI().dailyRewardRVButton));
    }
    if (Shown(UI().dailyRewardScreenBackButton)) {
      EXPECT_TRUE(Pressable(UI().dailyRewardScreenBackButton));
    }
    EXPECT_EQ(FirstText(UI().dailyRewardClaimButton), r.claims.index == 14 ? "ALL UNLOCKED" : "CLAIM");
    EXPECT_EQ(Shown(UI().dailyRewardTint), r.tint);
    engine::Text* says =
        Shown(UI().dailyRewardTint) ? UI().dailyRewardTint->GetComponentInChildren<engine::Text>() : nullptr;
    EXPECT_EQ(says ? says->text : "", r.tintSays);
    EXPECT_EQ(Shown(UI().remainingTime), r.countdown);
    if (r.countdown) {
      EXPECT_EQ(UI().remainingTime->text, "14:30:00") << "to midnight";
    }
    EXPECT_EQ(UI().checkDailyRVAvailable, r.polling);
    EXPECT_EQ(Events("rvImpression") - impressions, r.polling ? 1 : 0);
    if (r.polling) {
      EXPECT_EQ((*LastParams("rvImpression"))["location"], "daily_reward");
    }
    // Polling: the video button's tint follows readiness while it is on.
    SetAds(AdsMode::None);
    eng->Step();
    EXPECT_EQ(Shown(UI().dailyRewardRVTint), r.polling);
  }
}

TEST_F(DailyRewardScreenTest, CellsMarkTheClaimedTheClaimableAndTheNextEntry) {
  Boot({2, 0, 0, false, false});
  ASSERT_TRUE(Shown(UI().DailyRewardScreen)) << "a reward is due: the screen opens at start-up";
  ASSERT_EQ(UI().DailyItemsPanel->transform()->childCount(), 16);
  auto marks = [] {
    std::vector<std::string> out;
    for (int i = 0; i < 16; ++i) out.push_back(Marks(i));
    return out;
  };
  using V = std::vector<std::string>;
  const V before{"claimed", "claimed", "claimable", "", "", "", "", "", "", "", "", "", "", "", "hidden", "hidden"};
  EXPECT_EQ(marks(), before);

  // A coin entry shows its stack and amount, an item entry its picture.
  const DailyItem& coins = Daily().dailyItems[0];
  const DailyItem& donut = Daily().dailyItems[2];
  ASSERT_EQ(coins.itemType, DailyItemType::Cash);
  ASSERT_EQ(donut.itemType, DailyItemType::Ingredient);
  engine::GameObject* coinLook = Cell(0)->transform()->GetChild(1)->gameObject();
  EXPECT_TRUE(coinLook->activeSelf());
  EXPECT_FALSE(Mark(0, 2));
  EXPECT_EQ(coinLook->GetComponent<engine::Image>()->sprite, coins.itemSprite);
  EXPECT_EQ(coinLook->GetComponentInChildren<engine::Text>()->text, "100");
  EXPECT_FALSE(Mark(2, 1));
  EXPECT_TRUE(Mark(2, 2));
  EXPECT_EQ(Cell(2)->transform()->GetChild(2)->GetComponent<engine::Image>()->sprite, donut.itemSprite);

  // Today's free claim: the entry after it is next (for the video now, or tomorrow).
  Press(UI().dailyRewardClaimButton);
  Seconds(1.1f);
  const V after{"claimed", "claimed", "claimed", "next", "", "", "", "", "", "", "", "", "", "", "hidden", "hidden"};
  EXPECT_EQ(marks(), after);
}

// Over two days with the screen open: the free claim, nothing more for the first entries, midnight
// turning the countdown into the free claim, the video claim from the third entry on, a video
// that is not there, and the pop-up of an item entry.
TEST_F(DailyRewardScreenTest, ClaimsThroughTheButtonsOverTwoDays) {
  Boot({0, 0, 0, false, false});
  ASSERT_TRUE(Shown(UI().DailyRewardScreen));
  EXPECT_FALSE(LM().initComplete) << "the day waits for the screen";
  Press(UI().dailyRewardClaimButton);
  EXPECT_FALSE(Pressable(UI().dailyRewardClaimButton)) << "off while the claim is shown";
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 140) << "stored at once";
  EXPECT_EQ(UI().Cash[0]->text, "40") << "the counters count up after";
  Seconds(1.25f);
  EXPECT_EQ(UI().Cash[0]->text, "140");
  EXPECT_EQ(ButtonsShown(), "back");
  EXPECT_TRUE(Shown(UI().remainingTime));
  EXPECT_EQ(UI().remainingTime->text.substr(0, 3), "14:") << UI().remainingTime->text;

  // Nothing is due: the alert, nothing claimed.
  UI().GetDailyReward();
  EXPECT_TRUE(Shown(UI().dailyUnlockAlert));
  EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 1);

  // Midnight with the screen open: the free claim opens without reopening.
  engine::Clock::SetNow({2024, 3, 11, 0, 0, 1});
  eng->Step();
  eng->Step();
  EXPECT_EQ(ButtonsShown(), "claim");
  EXPECT_TRUE(Pressable(UI().dailyRewardClaimButton));
  EXPECT_FALSE(Shown(UI().remainingTime));
  Press(UI().dailyRewardClaimButton);
  Seconds(1.25f);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 290);
  EXPECT_EQ(ButtonsShown(), "video,back") << "the third entry can be had for a video";

  // No video: the alert says so and nothing is claimed.
  SetAds(AdsMode::None);
  Press(UI().dailyRewardRVButton);
  EXPECT_TRUE(Shown(UI().dailyRewardAlert));
  EXPECT_EQ(FirstText(UI().dailyRewardAlert), "NO AD AVAILABLE");
  EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 2);

  SetAds(AdsMode::Instant);
  const std::string endTime = TimeManager::ENDTIME.Get();
  Press(UI().dailyRewardRVButton);
  EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 3);
  EXPECT_EQ(DailyUnlockManager::DAILYRVWATCHED.Get(), 1);
  EXPECT_TRUE(Shown(UI().dailyItemUnlock)) << "the item's pop-up";
  EXPECT_EQ(UI().dailyItemUnlockImage->sprite, Daily().dailyItems[2].itemSprite);
  Seconds(1.05f);
  EXPECT_FALSE(Shown(UI().dailyItemUnlock));
  EXPECT_EQ(ButtonsShown(), "back") << "only the countdown is left";
  EXPECT_TRUE(Shown(UI().remainingTime));
  EXPECT_EQ(TimeManager::ENDTIME.Get(), endTime) << "a video claim leaves the timer alone";
  EXPECT_EQ(Events("rvWatched"), 1);
}

// At start-up a due reward opens the screen and the day waits; a claim that ends the list, or the
// closing button after a claim, starts the day once and the customer comes.
TEST_F(DailyRewardScreenTest, TheDayWaitsForTheScreenAndStartsOnceWhenItCloses) {
  struct Row {
    const char* name;
    Claims claims;
    bool isNew;
    engine::Ref<engine::GameObject> UIController::*close;  // pressed after the claim; none: it closes itself
  };
  const Row rows[] = {
      {"the last reward", {13, 0, 0, false, false}, false, nullptr},
      {"back after a claim", {0, 0, 0, false, false}, false, &UIController::dailyRewardScreenBackButton},
      {"close after a claim", {0, 0, 0, true, true}, true, &UIController::dailyRewardScreenCloseButton},
      {"no thanks to the video", {4, 0, 0, true, true}, true, &UIController::dailyRewardScreenNoThanksButton},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    NewGame();
    Boot(r.claims, r.isNew);
    ASSERT_TRUE(Shown(UI().DailyRewardScreen));
    Seconds(8);
    EXPECT_FALSE(LM().initComplete);
    EXPECT_FALSE(CustomerManager::Instance()->customer) << "no customer while the screen waits";
    Press(UI().dailyRewardClaimButton);
    Seconds(1.3f);
    if (r.close) {
      ASSERT_TRUE(Pressable(UI().*r.close));
      Press(UI().*r.close);
    }
    EXPECT_FALSE(Shown(UI().DailyRewardScreen));
    EXPECT_FALSE(UI().checkDailyRVAvailable);
    EXPECT_TRUE(LM().initComplete);
    ASSERT_TRUE(StepUntil(CustomerAtCounter, 900)) << "the customer comes";
    const auto customer = CustomerManager::Instance()->customer->instanceId();
    UI().ToggleDailyRewardScreen(false);
    Seconds(3);
    EXPECT_EQ(CustomerManager::Instance()->customer->instanceId(), customer) << "the day started once";
    EXPECT_EQ(Shown(UI().dailyRewardButton), !Daily().AllUnlocked());
  }
}

TEST_F(DailyRewardScreenTest, TheTitleIsSmallerAtMostInFrenchAndGerman) {
  struct Row {
    const char* language;
    float largest;
  };
  for (const Row& r : {Row{"", 80}, Row{"fr", 50}, Row{"de", 50}, Row{"ja", 80}}) {
    SCOPED_TRACE(r.language);
    NewGame();
    engine::Application::SetSystemLanguage(r.language);
    Boot({0, 0, 0, false, false});
    UI().ToggleDailyRewardScreen(true);
    EXPECT_EQ(UI().dailyRewardText->fontSizeMax, r.largest);
  }
}

}  // namespace
}  // namespace game::testing
