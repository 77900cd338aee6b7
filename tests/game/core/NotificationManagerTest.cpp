/*
 * Checks how local notifications are planned, stored and delivered by running a
 * NotificationManager against a pinned clock and comparing what the notification service then
 * lists. Start builds a new engine and manager, while the preferences and the service's list carry
 * on from one start to the next, which is how a second launch is imitated. Tests move the clock
 * before a later start or before stepping frames, because it decides both what counts as tomorrow
 * and what has already fired. The last tests work on real files and on the record parser.
 */
#include "game/core/NotificationManager.h"

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "engine/services/Notifications.h"
#include "engine/store/Clock.h"
#include "engine/store/Files.h"
#include "game/core/PlayerData.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
namespace N = engine::services::Notifications;
using engine::DateTime;

// Friday 18 December 2026, 10:00 local.
const DateTime kStart{2026, 12, 18, 10, 0, 0};

// Counts from the date of kStart, so its 10:00 has no effect: Day(1, 12, 0) is 19 December at
// 12:00. Hour and minute are set without a range check.
DateTime Day(int daysAfterStart, int hour, int minute) {
  DateTime t = kStart.Date().AddDays(daysAfterStart);
  t.hour = hour;
  t.minute = minute;
  return t;
}

// Turns (time, count) pairs into slots with predictable text: "12:00" with 3 gives the titles
// "12:00 title 0" to "12:00 title 2". The time is passed on as given, so unreadable times reach
// the manager unchanged, and a count of 0 gives a slot with an empty list.
std::vector<NotificationAtTime> Slots(std::initializer_list<std::pair<const char*, int>> slots) {
  std::vector<NotificationAtTime> out;
  for (auto [time, count] : slots) {
    NotificationAtTime slot{time, {}};
    for (int i = 0; i < count; ++i)
      slot.notifications.push_back({std::string(time) + " title " + std::to_string(i), "body " + std::to_string(i)});
    out.push_back(slot);
  }
  return out;
}

// The part of a service entry that the series checks compare. Title and text are left out, so
// tests look at those through Find or the log.
struct Seen {
  int id;
  DateTime fireTime;
  N::Status status;
};

// Keeps the service's own order, which matters because ExpectSeries compares by position.
std::vector<Seen> Listed() {
  std::vector<Seen> out;
  for (const N::Entry& e : N::All()) out.push_back({e.request.id, e.request.fireTime, e.status});
  return out;
}

// ASSERT_EQ ends only the function it stands in and needs that function to return void. A wrong
// size therefore leaves this helper before an index can run past the end, while the calling test
// carries on.
void ExpectSeries(const std::vector<Seen>& got, const std::vector<Seen>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(got[i].id, want[i].id);
    EXPECT_EQ(got[i].fireTime, want[i].fireTime);
    EXPECT_EQ(got[i].status, want[i].status);
  }
}

class NotificationManagerTest : public GameFixture {
 protected:
  // The notification list and the clock are static, shared by the whole process, so both are put
  // into a known state before a test creates its manager.
  void SetUp() override {
    GameFixture::SetUp();
    N::ResetForTests();
    engine::Clock::SetNow(kStart);
  }
  // Without the switch back to the system clock, the pinned time would carry over into later tests
  // of the same process.
  void TearDown() override {
    engine::Clock::UseSystem();
    N::ResetForTests();
    GameFixture::TearDown();
  }

  // A start of the game: a fresh engine whose manager is created with these slots.
  NotificationManager* Start(const std::vector<NotificationAtTime>& slots, const std::string& rewardTime = "10:00") {
    // Replaces the engine, so a manager pointer from an earlier Start must not be used after this.
    Restart();
    NotificationManager* m = nullptr;
    {
      engine::BuildScope build;
      m = engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
      // The fields are filled while the build scope is open, so they are in place before the step
      // below runs the first frame.
      m->notificationProperties = slots;
      m->rewardNotificationTime = rewardTime;
      m->rewardNotificationProperties = {"Reward", "Claim it"};
    }
    eng->Step();
    return m;
  }

  const std::vector<NotificationAtTime> twoSlots = Slots({{"12:00", 3}, {"19:00", 2}});
  // What twoSlots must give at kStart. Ids run on across the slots, but each slot begins again at
  // tomorrow: 1 to 3 are noon on 19, 20 and 21 December, 4 and 5 are 19:00 on the 19th and 20th.
  // The highest id is therefore not the last to fire, as 5 goes off before 3.
  const std::vector<Seen> seriesFromTomorrow = {{1, Day(1, 12, 0), N::Status::Scheduled},
                                                {2, Day(2, 12, 0), N::Status::Scheduled},
                                                {3, Day(3, 12, 0), N::Status::Scheduled},
                                                {4, Day(1, 19, 0), N::Status::Scheduled},
                                                {5, Day(2, 19, 0), N::Status::Scheduled}};
};

TEST_F(NotificationManagerTest, TheFirstStartSchedulesTheSeriesSlotBySlotFromTomorrow) {
  Start(twoSlots);
  ExpectSeries(Listed(), seriesFromTomorrow);
  EXPECT_EQ(NotificationManager::NOTIFICATIONSET.Get(), 1);
  EXPECT_EQ(NotificationManager::LASTNOTIFICATIONID.Get(), 5);
  EXPECT_TRUE(N::HasChannel("push_notifications"));
  for (const N::Entry& e : N::All()) {
    // Zero marks a one-shot entry, unlike the reward notification, which repeats after 1 day.
    EXPECT_EQ(e.request.repeatDays, 0);
    EXPECT_EQ(e.request.channel, "push_notifications");
  }
  EXPECT_EQ(N::Find(4)->request.title, "19:00 title 0");
}

// Entry 5, whose id is the stored last one, is due on 20 December at 19:00 and so still pending on
// the 19th at 13:00. The start then plans the whole series anew, including the entry that had
// fired: id 1 goes from the 19th to the 20th. Ids are reused, so the list stays at five entries.
TEST_F(NotificationManagerTest, ARestartWithTheSeriesPendingMovesItToStartTomorrow) {
  Start(twoSlots);
  // Next day after lunch: notification 1 went off while the game was closed, 5 is still to come.
  engine::Clock::SetNow(Day(1, 13, 0));
  engine::LogCapture log;
  Start(twoSlots);
  std::vector<Seen> again;
  for (Seen s : seriesFromTomorrow) again.push_back({s.id, s.fireTime.AddDays(1), N::Status::Scheduled});
  ExpectSeries(Listed(), again);
  // The delivery missed while the game was closed is reported once, although id 1 is already
  // scheduled again.
  EXPECT_EQ(log.Count("notification 1: 12:00 title 0 - body 0"), 1);
  EXPECT_EQ(NotificationManager::LASTNOTIFICATIONID.Get(), 5);
}

TEST_F(NotificationManagerTest, OnceTheLastOneWasDeliveredAStartSchedulesNothing) {
  Start(twoSlots);
  // On 22 December at 09:00 even entry 3, the latest one at noon on the 21st, has passed.
  engine::Clock::SetNow(Day(4, 9, 0));
  Start(twoSlots);
  std::vector<Seen> delivered;
  for (Seen s : seriesFromTomorrow) delivered.push_back({s.id, s.fireTime, N::Status::Delivered});
  ExpectSeries(Listed(), delivered);
  // The start cleared the display; what was delivered stays delivered for the next start.
  for (const N::Entry& e : N::All()) EXPECT_FALSE(e.shown);
  engine::Clock::SetNow(Day(9, 9, 0));
  Start(twoSlots);
  ExpectSeries(Listed(), delivered);
}

// An empty first start stores the mark that the series was set, but no last id. The next start
// then has no pending entry to go by and leaves its slots unplanned, although it now has some.
TEST_F(NotificationManagerTest, WithoutAStoredLastIdLaterStartsScheduleNothing) {
  Start({});
  EXPECT_TRUE(N::All().empty());
  EXPECT_EQ(NotificationManager::NOTIFICATIONSET.Get(), 1);
  EXPECT_FALSE(engine::Prefs::HasKey("LastNotificationId"));
  Start(twoSlots);
  EXPECT_TRUE(N::All().empty());
}

// The stored id must belong to a notification that was really scheduled, because a later start
// looks at that entry to decide whether the series moves. In the second case, counting the three
// rejected notifications would store 5 while only ids 1 and 2 exist.
TEST_F(NotificationManagerTest, TheLastIdIsTheLastScheduledEvenWhenTheLastSlotIsEmptyOrUnreadable) {
  struct Case {
    const char* name;
    std::vector<NotificationAtTime> slots;
    int lastId;
  };
  std::vector<Case> cases = {
      {"empty last slot", Slots({{"12:00", 2}, {"19:30", 0}}), 2},
      {"unreadable last slot", Slots({{"12:00", 2}, {"25:00", 3}}), 2},
      {"unreadable first slot", Slots({{"noon", 3}, {"19:30", 2}}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the list and the preferences are emptied for each case; a mark left in the preferences
    // would make this first start count as a later one.
    N::ResetForTests();
    engine::Prefs::DeleteAll();
    Start(c.slots);
    EXPECT_EQ(NotificationManager::LASTNOTIFICATIONID.Get(), c.lastId);
    EXPECT_EQ(static_cast<int>(N::All().size()), c.lastId);
    // The next start moves the series on instead of leaving it behind.
    engine::Clock::SetNow(kStart.AddDays(1));
    Start(c.slots);
    // The clock stands on 19 December, so a moved series begins on the 20th; an unmoved one would
    // still show 19.
    EXPECT_EQ(N::Find(1)->request.fireTime.day, 20);
    engine::Clock::SetNow(kStart);
  }
}

// The table accepts one or two hour digits up to 23, a colon and two minute digits up to 59,
// without sign, blanks or seconds. So 9:05 passes, 12:5 fails for its single minute digit, and
// 24:00 and 12:60 are out of range.
TEST_F(NotificationManagerTest, ASlotWithATimeOtherThanHoursColonMinutesIsSkippedWithAnError) {
  struct Case {
    const char* time;
    bool valid;
  };
  const Case cases[] = {{"0:00", true},   {"9:05", true},   {"23:59", true},  {"12:00", true},   {"24:00", false},
                        {"12:60", false}, {"7", false},     {"12:5", false},  {"123:00", false}, {"ab:cd", false},
                        {"", false},      {"-1:30", false}, {" 9:30", false}, {"9:30 ", false},  {"12:00:00", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("time '") + c.time + "'");
    N::ResetForTests();
    engine::Prefs::DeleteAll();
    engine::LogCapture log;
    // The second slot shows that a rejected time costs only its own slot: 2 + 1 entries when the
    // time is valid, 1 when it is not.
    std::vector<NotificationAtTime> slots = Slots({{c.time, 2}, {"19:30", 1}});
    Start(slots);
    auto all = N::All();
    if (c.valid) {
      ASSERT_EQ(all.size(), 3u);
      auto hm = NotificationManager::ParseTimeOfDay(c.time);
      EXPECT_EQ(all[0].request.fireTime, Day(1, hm->first, hm->second));
      EXPECT_EQ(log.Count("is not H:MM"), 0);
    } else {
      // The remaining slot's notification takes id 1.
      ASSERT_EQ(all.size(), 1u);
      EXPECT_EQ(all[0].request.id, 1);
      EXPECT_EQ(all[0].request.fireTime, Day(1, 19, 30));
      EXPECT_EQ(log.Count("is not H:MM"), 1);
    }
  }
}

TEST_F(NotificationManagerTest, AFireTimePassingWhileRunningDeliversOnceAndARepeatingOneMovesOn) {
  NotificationManager* m = Start(Slots({{"12:00", 1}}), "13:00");
  // Adds the reward as entry 830, due tomorrow at 13:00 and repeating daily, beside entry 1 at
  // 12:00.
  m->InitRewardNotifications();
  engine::LogCapture log;
  engine::Clock::SetNow(Day(1, 12, 0));
  // A clock exactly on the fire time counts as passed. The many frames show that the delivery is
  // not reported again on later ones.
  eng->RunFrames(30);
  EXPECT_EQ(log.Count("notification 1: 12:00 title 0 - body 0"), 1);
  EXPECT_EQ(N::GetStatus(1), N::Status::Delivered);
  EXPECT_EQ(log.Count("notification 830"), 0);
  engine::Clock::SetNow(Day(1, 13, 0).AddSeconds(1));
  eng->RunFrames(30);
  EXPECT_EQ(log.Count("notification 830: Reward - Claim it"), 1);
  EXPECT_EQ(N::GetStatus(830), N::Status::Scheduled);
  EXPECT_EQ(N::Find(830)->request.fireTime, Day(2, 13, 0));
  // Days away: one delivery, and the next one is still in the future.
  engine::Clock::SetNow(Day(5, 14, 0));
  // The due times of 20 to 23 December fold into a single log line, taking the count from 1 to 2,
  // and the next is 13:00 on the 24th.
  eng->RunFrames(3);
  EXPECT_EQ(log.Count("notification 830: Reward - Claim it"), 2);
  EXPECT_EQ(N::Find(830)->request.fireTime, Day(6, 13, 0));
  EXPECT_EQ(log.Count("notification 1:"), 1);
}

TEST_F(NotificationManagerTest, TheRewardNotificationIsScheduledCancelledAndLeftAloneWhenAbsent) {
  NotificationManager* m = Start(twoSlots);
  // Absent: neither cancel touches anything, even when the next one is asked for.
  m->CancelRewardNotification(true);
  m->CancelRewardNotification(false);
  EXPECT_EQ(N::GetStatus(830), N::Status::Unknown);

  m->InitRewardNotifications();
  EXPECT_EQ(NotificationManager::REWARDNOTIFICATIONSET.Get(), 1);
  auto reward = N::Find(830);
  ASSERT_TRUE(reward);
  // The start is at 10:00 sharp, yet the first reward is set for the next day and not for this
  // moment.
  EXPECT_EQ(reward->request.fireTime, Day(1, 10, 0));
  EXPECT_EQ(reward->request.repeatDays, 1);
  EXPECT_EQ(reward->request.title, "Reward");

  engine::Clock::SetNow(Day(1, 15, 0));  // its first one went off; it stays scheduled
  // True gives up the current occurrence but keeps the reward going: at 15:00 on the 19th the next
  // 10:00 is on the 20th. False removes entry 830 altogether.
  m->CancelRewardNotification(true);
  EXPECT_EQ(N::Find(830)->request.fireTime, Day(2, 10, 0));
  m->CancelRewardNotification(false);
  EXPECT_EQ(N::GetStatus(830), N::Status::Unknown);
  EXPECT_EQ(N::All().size(), 5u) << "the series is not touched";
  EXPECT_EQ(NotificationManager::LASTNOTIFICATIONID.Get(), 5);
}

TEST_F(NotificationManagerTest, AnUnreadableRewardTimeSchedulesNothing) {
  NotificationManager* m = Start(twoSlots, "ten");
  // Capturing begins after Start, so the one message counted below comes from
  // InitRewardNotifications itself.
  engine::LogCapture log;
  m->InitRewardNotifications();
  EXPECT_EQ(N::GetStatus(830), N::Status::Unknown);
  EXPECT_EQ(log.Count("reward notification time 'ten'"), 1);
}

TEST_F(NotificationManagerTest, TheGameKeepsTheSeriesInItsFolderOverARestart) {
  // The process id keeps runs side by side apart, and remove_all clears what an aborted run with
  // the same id left behind.
  fs::path dir = fs::temp_directory_path() / ("dessert-notify-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  engine::Prefs::Open(dir / "prefs.db");
  ASSERT_TRUE(BootToLevel());
  eng->RunFrames(60);
  // Opening the preferences in a folder is enough to place the list beside them; this test never
  // gives the service a path.
  ASSERT_EQ(N::file(), dir / "notifications.json");
  ASSERT_EQ(Listed().size(), 7u) << "the designer's three noon and four evening notifications";
  EXPECT_EQ(NotificationManager::LASTNOTIFICATIONID.Get(), 7);
  // The switch is written 0 at every start; turned on after the first frame, the daily-reward
  // manager's calls reach the Boot scene's manager and the reward notification is kept too.
  EXPECT_EQ(PlayerData::REWARDNOTIFICATIONS.Get(), 0);
  PlayerData::REWARDNOTIFICATIONS.Set(1);
  ASSERT_TRUE(NotificationManager::Instance());
  NotificationManager::Instance()->InitRewardNotifications();
  EXPECT_EQ(N::Find(830)->request.title, "Your daily reward is ready!");
  // Eight entries, the seven of the series and 830. The test does not set the clock again, so
  // planning from tomorrow must give the same dates after the second boot.
  auto first = Listed();

  // A new process: nothing in memory, the same files.
  engine::Prefs::Close();
  N::ResetForTests();
  Restart();
  engine::Prefs::Open(dir / "prefs.db");
  ASSERT_TRUE(BootToLevel());
  eng->RunFrames(60);
  ExpectSeries(Listed(), first);
  EXPECT_EQ(NotificationManager::REWARDNOTIFICATIONSET.Get(), 1);
  engine::Prefs::Close();
  fs::remove_all(dir);
}

TEST_F(NotificationManagerTest, ADamagedListIsSetAsideAndAFreshSeriesScheduled) {
  fs::path dir = fs::temp_directory_path() / ("dessert-notify-bad-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  N::SetFile(dir / "notifications.json");
  // Cut off in the middle of a value, as an interrupted write could leave it.
  const std::string damaged = "{\"channels\": [], \"notifications\": [{\"id\": 1, \"title\": tru";
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "notifications.json", damaged));
  engine::LogCapture log;
  Start(twoSlots);
  EXPECT_EQ(N::All().size(), 5u);
  // The bad text must survive unchanged under the new name, while the fresh series goes to the
  // usual one, where the second half of the test reads it.
  EXPECT_EQ(engine::ReadFile(dir / "notifications.json.damaged"), damaged);
  EXPECT_GE(log.Count("kept as"), 1);

  // One unreadable entry costs only that entry; the file is still kept aside first.
  N::ResetForTests();
  N::SetFile(dir / "notifications.json");
  std::string text = *engine::ReadFile(dir / "notifications.json");
  size_t at = text.find("\"fireTime\": \"");
  // The 13 characters are the key with its colon, space and opening quote, the 19 are the date and
  // time. The closing quote stays, so the text is still valid JSON and only the first entry has a
  // time that cannot be read.
  text.replace(at, 13 + 19, "\"fireTime\": \"tomorrow-ish-at-noon!");
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "notifications.json", text));
  EXPECT_EQ(N::All().size(), 4u);
  // The first copy already holds the plain name, so the second gets -2 and neither is overwritten.
  EXPECT_TRUE(fs::exists(dir / "notifications.json.damaged-2"));
  EXPECT_TRUE(N::HasChannel("push_notifications"));
  fs::remove_all(dir);
}

TEST_F(NotificationManagerTest, RecordsWithMissingFieldsAreSkippedWithAnError) {
  engine::LogCapture log;
  NotificationData data = NotificationRecords::Parse(R"({
    "notificationProperties": [
      {"time": "12:00", "notifications": [{"title": "a", "body": "b"}]},
      {"time": "13:00", "notifications": [{"title": "no body"}]},
      {"notifications": []}
    ],
    "rewardNotificationTime": "10:00",
    "rewardNotificationProperties": {"title": "r", "body": "s"}
  })",
                                                     "test");
  ASSERT_EQ(data.notificationProperties.size(), 1u);
  EXPECT_EQ(data.notificationProperties[0].time, "12:00");
  EXPECT_EQ(data.rewardNotificationProperties.body, "s");
  // Slots are numbered from 0 in the messages: slot 1 is dropped whole because its one
  // notification has no body, slot 2 because it has no time.
  EXPECT_EQ(log.Count("test slot 1"), 1);
  EXPECT_EQ(log.Count("test slot 2"), 1);
  // Valid JSON of the wrong shape gives empty data, not a failure.
  EXPECT_TRUE(NotificationRecords::Parse("[1, 2]", "array").notificationProperties.empty());
  // The shipped data: three at noon, four in the evening, and the reward text.
  NotificationData shipped = NotificationRecords::Load();
  ASSERT_EQ(shipped.notificationProperties.size(), 2u);
  EXPECT_EQ(shipped.notificationProperties[0].time, "12:00");
  EXPECT_EQ(shipped.notificationProperties[0].notifications.size(), 3u);
  EXPECT_EQ(shipped.notificationProperties[1].time, "19:30");
  EXPECT_EQ(shipped.notificationProperties[1].notifications.size(), 4u);
  EXPECT_TRUE(NotificationManager::ParseTimeOfDay(shipped.rewardNotificationTime));
  EXPECT_FALSE(shipped.rewardNotificationProperties.title.empty());
}

}  // namespace
}  // namespace game::testing
