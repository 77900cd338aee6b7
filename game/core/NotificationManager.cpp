/*
 * Turns configured times of day into numbered local notifications, and on later starts either
 * moves the series on or lets it end. OnCreated schedules at once on the first run; after that it
 * looks up the stored last id, stops if that one was delivered, and otherwise cancels the old ids
 * before scheduling anew. The series and the daily reward share ParseTimeOfDay, AtTimeOfDay and
 * CreateAndroidNotification, but the reward has its own id and leaves LASTNOTIFICATIONID alone.
 */
#include "game/core/NotificationManager.h"

#include "engine/services/Notifications.h"
#include "engine/store/Clock.h"
#include "engine/store/Prefs.h"

namespace game {

namespace N = engine::services::Notifications;

namespace {
// Replaces only the hour and minute; the remaining fields stay as Clock::Today() and AddDays give
// them.
engine::DateTime AtTimeOfDay(int daysFromToday, std::pair<int, int> hm) {
  engine::DateTime t = engine::Clock::Today().AddDays(daysFromToday);
  t.hour = hm.first;
  t.minute = hm.second;
  return t;
}
}  // namespace

std::optional<std::pair<int, int>> NotificationManager::ParseTimeOfDay(const std::string& text) {
  size_t colon = text.find(':');
  // The colon must sit at index 1 or 2 with exactly two characters after it: "9:05" has its colon
  // at 1 and size 4, while "9:5" and "123:00" fail.
  if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() != colon + 3) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != colon && (text[i] < '0' || text[i] > '9')) return std::nullopt;
  // One or two digits are left on each side by now, so stoi can neither throw nor overflow.
  int h = std::stoi(text.substr(0, colon)), m = std::stoi(text.substr(colon + 1));
  if (h > 23 || m > 59) return std::nullopt;
  return std::pair{h, m};
}

void NotificationManager::OnCreated() {
  if (!AssignInstance(this, InstancePolicy::KeepFirstRemoveComponent, "a second NotificationManager removes itself"))
    return;
  engine::DontDestroyOnLoad(gameObject());
  N::RegisterChannel({kChannelId, "Push Notifications Channel", "Push Notifications", 3});
  if (NOTIFICATIONSET.Get() == 0) {
    NOTIFICATIONSET.Set(1);
    ScheduleNotifications();
    return;
  }
  N::ClearShown();
  // Only the last planned notification writes this key, so it is absent when the earlier plan was
  // empty.
  if (!engine::Prefs::HasKey(LASTNOTIFICATIONID.key())) return;
  int last = LASTNOTIFICATIONID.Get();
  // The player let the whole series go by: no more reminders.
  if (N::GetStatus(last) == N::Status::Delivered) return;
  // Ids run from 1 without gaps, so the last id alone describes the series: with 3 stored, ids 1,
  // 2 and 3 are cancelled before they are used again.
  for (int id = 1; id <= last; ++id) N::Cancel(id);
  ScheduleNotifications();
}

void NotificationManager::OnFrame() { N::Update(); }

void NotificationManager::ScheduleNotifications() {
  // Collected first because the last notification is known only after every slot was parsed. The
  // pointers refer into notificationProperties, which must not change during this call.
  struct Planned {
    const Notification* notification;
    engine::DateTime fireTime;
  };
  std::vector<Planned> plan;
  for (const NotificationAtTime& slot : notificationProperties) {
    auto hm = ParseTimeOfDay(slot.time);
    if (!hm) {
      engine::Log::Error("notification time '" + slot.time + "' is not H:MM; its " +
                         std::to_string(slot.notifications.size()) + " notifications are skipped");
      continue;
    }
    // Days restart for each slot while ids run on: two readable slots of 2 and 3 notifications get
    // ids 1-2 on days 1-2 and ids 3-5 on days 1-3 from today.
    for (size_t j = 0; j < slot.notifications.size(); ++j)
      plan.push_back({&slot.notifications[j], AtTimeOfDay(static_cast<int>(j) + 1, *hm)});
  }
  // The last one scheduled is the one start-up checks, even when the last slot is empty.
  for (size_t i = 0; i < plan.size(); ++i)
    CreateAndroidNotification(*plan[i].notification, plan[i].fireTime, i + 1 == plan.size(), false,
                              static_cast<int>(i) + 1);
}

void NotificationManager::CreateAndroidNotification(const Notification& notification, const engine::DateTime& fireTime,
                                                    bool isLast, bool repeat, int id) {
  N::Schedule({id, notification.title, notification.body, kChannelId, fireTime, repeat ? 1 : 0});
  if (isLast) LASTNOTIFICATIONID.Set(id);
}

void NotificationManager::ScheduleRewardNotification() {
  auto hm = ParseTimeOfDay(rewardNotificationTime);
  if (!hm) {
    engine::Log::Error("reward notification time '" + rewardNotificationTime + "' is not H:MM; not scheduled");
    return;
  }
  CreateAndroidNotification(rewardNotificationProperties, AtTimeOfDay(1, *hm), false, true, kRewardNotificationId);
}

void NotificationManager::CancelRewardNotification(bool scheduleNext) {
  // With a status other than Scheduled, Delivered included, nothing happens and scheduleNext has
  // no effect.
  if (N::GetStatus(kRewardNotificationId) != N::Status::Scheduled) return;
  N::Cancel(kRewardNotificationId);
  if (scheduleNext) ScheduleRewardNotification();
}

void NotificationManager::InitRewardNotifications() {
  REWARDNOTIFICATIONSET.Set(1);
  ScheduleRewardNotification();
}

}  // namespace game
