// The designer's records of the local notifications: a text pair, and a time of day with one
// notification per consecutive day. Read from data/notifications/notifications.json.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Notification {
  std::string title;
  std::string body;
};

struct NotificationAtTime {
  std::string time;                         // "H:MM", 24-hour local time, e.g. "19:30"
  std::vector<Notification> notifications;  // one per day, from tomorrow on
};

struct NotificationData {
  std::vector<NotificationAtTime> notificationProperties;
  std::string rewardNotificationTime;
  Notification rewardNotificationProperties;
};

namespace NotificationRecords {
inline constexpr std::string_view kResource = "notifications/notifications.json";

// Slots or texts that cannot be read are skipped with a logged error; a missing or unreadable
// file gives no notifications at all.
NotificationData Load(std::string_view resource = kResource);
NotificationData Parse(std::string_view json, std::string_view source);
}  // namespace NotificationRecords

}  // namespace game
