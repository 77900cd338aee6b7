/*
 * Drives the daily reward's countdown with a clock the tests set by hand. SetTime() marks the
 * timer as set and stores the coming midnight; a timer created later reads both back, and on each
 * frame compares the clock with that end. Once the end has passed, the timer clears the two daily
 * claim flags, which is how a new reward becomes available. Flag and end time live in the saved
 * preferences, so tests that loop over cases wipe the store before each one. The order of a case
 * matters: set the clock and the store first, then create the timer, then step a frame after any
 * change.
 */
#include "game/core/TimeManager.h"

#include "GameFixture.h"
#include "engine/store/Clock.h"
#include "engine/store/Culture.h"
#include "engine/store/PrefTransaction.h"
#include "game/progression/DailyUnlockManager.h"

namespace game::testing {
namespace {

using engine::DateTime;

class TimeManagerTest : public GameFixture {
 protected:
  // Clock and culture are static and would carry over into whichever test runs next in this
  // process.
  void TearDown() override {
    engine::Clock::UseSystem();
    engine::Culture::SetCurrent("invariant");
    GameFixture::TearDown();
  }
  // A timer made as the boot scene makes it: reading the store when created.
  static TimeManager& NewTimer() { return *engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>(); }
  // Both are set to a value other than 0, so that a later clearing can be seen.
  static void ClaimFlagsSet() {
    DailyUnlockManager::DAILYITEMUNLOCKED.Set(1);
    DailyUnlockManager::DAILYRVWATCHED.Set(1);
  }
  static bool ClaimFlagsCleared() {
    return DailyUnlockManager::DAILYITEMUNLOCKED.Get() == 0 && DailyUnlockManager::DAILYRVWATCHED.Get() == 0;
  }
};

TEST_F(TimeManagerTest, AClaimMakesTheNextRewardDueAtTheComingMidnight) {
  struct Case {
    DateTime claim;
    int secondsToMidnight;
  };
  // The third case crosses a year's end. The last goes from 28 to 29 February, because 2024 is a
  // leap year.
  for (Case c : {Case{{2024, 3, 10, 23, 59, 30}, 30}, Case{{2024, 3, 10, 0, 0, 10}, 24 * 3600 - 10},
                 Case{{2024, 12, 31, 12, 0, 0}, 12 * 3600}, Case{{2024, 2, 28, 23, 0, 0}, 3600}}) {
    engine::Prefs::DeleteAll();
    engine::Clock::SetNow(c.claim);
    TimeManager& timer = NewTimer();
    timer.SetTime();
    ClaimFlagsSet();
    EXPECT_EQ(TimeManager::TIMESET.Get(), 1);
    EXPECT_EQ(timer.endTime, c.claim.AddSeconds(c.secondsToMidnight));
    EXPECT_EQ(timer.endTime, c.claim.Date().AddDays(1)) << "midnight, to the second";

    // The end itself still belongs to the countdown; only a clock later than the end is over. One
    // more second makes the difference below.
    engine::Clock::Advance(c.secondsToMidnight);
    eng->Step();
    EXPECT_FALSE(timer.IsTimeOver()) << "at midnight itself it is not yet over";
    EXPECT_FALSE(ClaimFlagsCleared());
    engine::Clock::Advance(1);
    eng->Step();
    EXPECT_TRUE(timer.IsTimeOver()) << c.secondsToMidnight;
    EXPECT_TRUE(ClaimFlagsCleared()) << "the daily screen offers a new reward";

    // The clock now stands at 00:00:01, so this claim counts to the midnight after the one just
    // passed.
    timer.SetTime();
    EXPECT_FALSE(timer.timeOver) << "the next claim starts a new countdown";
    engine::Destroy(timer.gameObject());
    eng->Step();
  }
}

TEST_F(TimeManagerTest, AGameStartedAfterTheStoredMidnightIsOverWhenTheTimerIsCreated) {
  engine::Clock::SetNow({2024, 3, 10, 8, 0, 0});
  // Written before the timer exists, because it reads the store on creation. The stored end lies
  // eight hours before the clock.
  TimeManager::TIMESET.Set(1);
  TimeManager::ENDTIME.Set(engine::Culture::Format({2024, 3, 10, 0, 0, 0}));
  ClaimFlagsSet();
  ASSERT_EQ(DailyUnlockManager::Instance(), nullptr) << "created before the daily-reward manager";
  TimeManager& timer = NewTimer();
  EXPECT_TRUE(timer.timeOver) << "before any frame";
  EXPECT_TRUE(ClaimFlagsCleared()) << "written through the store, not the missing manager";
}

TEST_F(TimeManagerTest, AnUnsetTimerIsNeverOver) {
  engine::Clock::SetNow({2024, 3, 10, 8, 0, 0});
  // An end years in the past, with TimeSet left alone: without the flag, the end time does not
  // count.
  TimeManager::ENDTIME.Set(engine::Culture::Format({2020, 1, 1, 0, 0, 0}));
  ClaimFlagsSet();
  TimeManager& timer = NewTimer();
  engine::Clock::Advance(3 * 24 * 3600);
  eng->RunFrames(3);
  EXPECT_FALSE(timer.IsTimeOver());
  EXPECT_FALSE(ClaimFlagsCleared());
}

// The timer does not read its flag every frame; whoever changes it, the next frame goes by it.
TEST_F(TimeManagerTest, AFlagChangedByAnotherWriterIsFollowedFromTheNextFrame) {
  struct Case {
    const char* name;
    void (*clear)();
  };
  // Three ways of losing the flag that bypass the timer and go straight to the store.
  for (const Case& c : {Case{"set to 0", [] { engine::Prefs::SetInt("TimeSet", 0); }},
                        Case{"deleted", [] { engine::Prefs::DeleteKey("TimeSet"); }},
                        Case{"the store wiped", [] { engine::Prefs::DeleteAll(); }}}) {
    engine::Prefs::DeleteAll();
    engine::Clock::SetNow({2024, 3, 10, 23, 0, 0});
    TimeManager& timer = NewTimer();
    timer.SetTime();
    eng->Step();
    c.clear();
    // From 23:00 to 01:00, past the midnight the timer was waiting for.
    engine::Clock::Advance(2 * 3600);
    eng->Step();
    EXPECT_FALSE(timer.IsTimeOver()) << c.name << ": a cleared flag stops the countdown";
    // Only the flag is put back. After the wipe the stored end time is still absent, and the timer
    // must be over all the same.
    engine::Prefs::SetInt("TimeSet", 1);
    eng->Step();
    EXPECT_TRUE(timer.IsTimeOver()) << c.name << ": set again, the passed midnight is seen";
    engine::Destroy(timer.gameObject());
    eng->Step();
  }
}

TEST_F(TimeManagerTest, AnUndoneClearingOfTheFlagLetsTheCountdownRunOn) {
  engine::Clock::SetNow({2024, 3, 10, 23, 0, 0});
  TimeManager& timer = NewTimer();
  timer.SetTime();
  {
    // Never committed, so leaving the scope takes the 0 back. The step inside gives the timer a
    // frame in which it sees the flag cleared; it must then notice the undoing as well, or it
    // would stay stopped.
    engine::PrefTransaction undone;
    engine::Prefs::SetInt("TimeSet", 0);
    eng->Step();
  }
  ASSERT_EQ(TimeManager::TIMESET.Get(), 1);
  engine::Clock::Advance(2 * 3600);
  eng->Step();
  EXPECT_TRUE(timer.IsTimeOver());
}

TEST_F(TimeManagerTest, MovingTheClockMovesTheWait) {
  engine::Clock::SetNow({2024, 3, 10, 23, 0, 0});
  TimeManager& timer = NewTimer();
  timer.SetTime();
  eng->Step();
  EXPECT_EQ(timer.GetRemainingTime(), "01:00:00");

  // Now 23:00 on 9 March, 25 hours before the stored end of 11 March. That is more than a day, so
  // the end moves to the midnight of 10 March, one hour away.
  engine::Clock::Advance(-24 * 3600);
  eng->Step();
  EXPECT_EQ(timer.GetRemainingTime(), "01:00:00") << "never more than a day: the coming midnight";
  EXPECT_FALSE(timer.timeOver);

  engine::Clock::SetNow({2024, 3, 11, 0, 0, 1});
  eng->Step();
  EXPECT_TRUE(timer.timeOver) << "forward past midnight: due at once";
}

// A claim made with the clock ahead must not hold the next reward back once the clock is right.
TEST_F(TimeManagerTest, AnEndMoreThanADayAwayIsTheComingMidnight) {
  struct Case {
    const char* name;
    DateTime claim, corrected;
    bool restart;      // the clock is put right while the game is closed
    const char* text;  // the countdown once corrected
  };
  // From 21:54:53 to midnight are 2 hours, 5 minutes and 7 seconds, the text that most rows
  // expect.
  const DateTime evening{2024, 3, 10, 21, 54, 53};
  // A claim on 12 March stores the 13th, which is too far from the evening of the 10th and is
  // pulled back to the 11th. The claim of the same day already ends there. The last row is the
  // limit: exactly 24 hours is not more than a day, so that end stays.
  for (const Case& c : {Case{"a year ahead, running", {2025, 3, 10, 12, 0, 0}, evening, false, "02:05:07"},
                        Case{"a year ahead, restarted", {2025, 3, 10, 12, 0, 0}, evening, true, "02:05:07"},
                        Case{"two days ahead", {2024, 3, 12, 9, 0, 0}, evening, true, "02:05:07"},
                        Case{"the same day", {2024, 3, 10, 8, 0, 0}, evening, true, "02:05:07"},
                        Case{"a day behind stays", {2024, 3, 9, 8, 0, 0}, {2024, 3, 9, 0, 0, 0}, true,
                             "24:00:00"}}) {
    engine::Prefs::DeleteAll();
    engine::Clock::SetNow(c.claim);
    // A pointer, not a reference, because a restart puts a new timer in its place.
    TimeManager* timer = &NewTimer();
    timer->SetTime();
    if (c.restart) {
      Restart();
      engine::Clock::SetNow(c.corrected);
      timer = &NewTimer();
    } else {
      engine::Clock::SetNow(c.corrected);
      // A running timer corrects its end on the next frame; the restarted one does so on creation,
      // without a step.
      eng->Step();
    }
    EXPECT_FALSE(timer->timeOver) << c.name;
    EXPECT_EQ(timer->GetRemainingTime(), c.text) << c.name;
    EXPECT_EQ(timer->endTime, c.corrected.Date().AddDays(1)) << c.name;
    // Kept, so the next start counts to the same midnight.
    Restart();
    EXPECT_EQ(NewTimer().endTime, c.corrected.Date().AddDays(1)) << c.name;
    Restart();
  }
}

TEST_F(TimeManagerTest, TheCountdownTextIsWholeHoursMinutesAndSecondsNeverBelowZero) {
  struct Case {
    std::int64_t secondsBeforeMidnight;  // where the clock stands when the text is read
    const char* text;
  };
  // 3661 is one hour, one minute and one second. A full day reads as 24 hours and does not wrap to
  // zero, and the negative values put the clock past midnight, where the text stops at zero.
  for (Case c : {Case{30, "00:00:30"}, Case{3661, "01:01:01"}, Case{24 * 3600, "24:00:00"}, Case{-1, "00:00:00"},
                 Case{-3600, "00:00:00"}}) {
    engine::Prefs::DeleteAll();
    engine::Clock::SetNow({2024, 3, 10, 12, 0, 0});
    TimeManager& timer = NewTimer();
    timer.SetTime();
    engine::Clock::SetNow(timer.endTime.AddSeconds(-c.secondsBeforeMidnight));
    eng->Step();
    EXPECT_EQ(timer.GetRemainingTime(), c.text) << c.secondsBeforeMidnight;
    EXPECT_EQ(timer.timeformat, c.text);
    engine::Destroy(timer.gameObject());
    eng->Step();
  }
}

TEST_F(TimeManagerTest, AfterTheEndTheTextKeepsItsLastValue) {
  engine::Clock::SetNow({2024, 3, 10, 23, 59, 58});
  TimeManager& timer = NewTimer();
  timer.SetTime();
  eng->Step();
  EXPECT_EQ(timer.GetRemainingTime(), "00:00:02");
  engine::Clock::Advance(10);
  eng->Step();
  ASSERT_TRUE(timer.timeOver);
  engine::Clock::Advance(3600);
  eng->RunFrames(2);
  EXPECT_EQ(timer.GetRemainingTime(), "00:00:00") << "nothing is recomputed once over";
}

// The end time is written in the culture of the day and must survive a change of culture.
TEST_F(TimeManagerTest, TheStoredEndTimeIsReadOverARestartInEveryCulture) {
  const DateTime claim{2024, 3, 10, 9, 30, 0};
  // Each culture's text is read back in every culture, its own included.
  for (std::string_view written : engine::Culture::Names())
    for (std::string_view read : engine::Culture::Names()) {
      engine::Prefs::DeleteAll();
      engine::Culture::SetCurrent(written);
      engine::Clock::SetNow(claim);
      NewTimer().SetTime();
      Restart();
      engine::Culture::SetCurrent(read);
      engine::Clock::SetNow(claim.AddSeconds(3600));
      // Opened before the timer is created, since that is when the text is parsed. An end that
      // could not be read would log an error, so zero errors shows it was understood.
      engine::LogCapture log;
      TimeManager& timer = NewTimer();
      EXPECT_EQ(timer.endTime, claim.Date().AddDays(1)) << written << " read in " << read;
      EXPECT_FALSE(timer.timeOver) << written << " read in " << read;
      EXPECT_EQ(log.Errors(), 0);
      Restart();
    }
}

TEST_F(TimeManagerTest, AnUnreadableEndTimeMakesTheRewardDueWithOneLogLine) {
  // The dated texts have the right shape but impossible values: no calendar has a 45th day or
  // month, and no clock an hour 25.
  for (const char* stored : {"garbled", "", "13/45/2024 10:00:00", "03/10/2024 25:00:00 PM"}) {
    engine::Prefs::DeleteAll();
    engine::Clock::SetNow({2024, 3, 10, 9, 0, 0});
    // Needed for the end time to be considered at all, as an unset timer is never over.
    TimeManager::TIMESET.Set(1);
    TimeManager::ENDTIME.Set(stored);
    ClaimFlagsSet();
    engine::LogCapture log;
    TimeManager& timer = NewTimer();
    EXPECT_TRUE(timer.timeOver) << stored;
    EXPECT_TRUE(ClaimFlagsCleared()) << stored;
    EXPECT_EQ(log.Errors(), 1) << stored;
    EXPECT_EQ(TimeManager::ENDTIME.Get(), stored) << "the stored text is left as it was";
    Restart();
  }
}

}  // namespace
}  // namespace game::testing
