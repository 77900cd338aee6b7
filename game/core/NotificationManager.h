// Brings the player back with local notifications: registers the channel at start and schedules
// (or pushes on to tomorrow) a series of notifications at set times of the coming days, and keeps
// the daily reward's notification for the daily-reward manager. The first instance is kept.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/store/DateTime.h"
#include "game/core/NotificationRecords.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class NotificationManager : public engine::Component, public Singleton<NotificationManager> {
 public:
  static constexpr const char* kChannelId = "push_notifications";
  static constexpr int kRewardNotificationId = 830;

  // 1 once the first series was scheduled.
  static inline PersistedInt NOTIFICATIONSET{"NotificationSet"};
  // The id of the last notification of the series that was scheduled.
  static inline PersistedInt LASTNOTIFICATIONID{"LastNotificationId"};
  // 1 once the reward notification was set up.
  static inline PersistedInt REWARDNOTIFICATIONSET{"RewardNotificationSet"};

  std::vector<NotificationAtTime> notificationProperties;
  std::string rewardNotificationTime;
  Notification rewardNotificationProperties;

  // Slots in order, each slot's notifications on consecutive days from tomorrow, ids from 1. A
  // slot whose time cannot be read is skipped (logged) and its notifications take no ids.
  void ScheduleNotifications();
  void CreateAndroidNotification(const Notification& notification, const engine::DateTime& fireTime, bool isLast,
                                 bool repeat, int id);
  // Tomorrow at rewardNotificationTime, every day, id 830.
  void ScheduleRewardNotification();
  // Only when 830 is scheduled: cancels it and, when asked, schedules it again from tomorrow.
  void CancelRewardNotification(bool scheduleNext);
  void InitRewardNotifications();

  // "H:MM" with hours 0-23 and minutes 00-59; nullopt for anything else.
  static std::optional<std::pair<int, int>> ParseTimeOfDay(const std::string& text);

  void OnCreated() override;
  void OnFrame() override;
};

}  // namespace game
