// The device's local notifications: channels, notifications scheduled by id at a local time with
// an optional repeat, their status, cancellation and clearing of the shown ones. The list is kept
// in notifications.json beside the preference store's file (in memory while the store is), so it
// outlives a run as the platform's service would. The desktop shows no pop-up: a notification
// whose time has passed is delivered by Update() (or at the next query) with a log line.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/DateTime.h"

namespace engine::services::Notifications {

enum class Status { Unknown, Scheduled, Delivered };

struct Channel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 3 is the platform's default
};

struct Request {
  int id = 0;
  std::string title;
  std::string body;
  std::string channel;
  DateTime fireTime;   // local time
  int repeatDays = 0;  // 0: once; n: every n days after the first time
};

struct Entry {
  Request request;
  Status status = Status::Scheduled;
  bool shown = false;  // delivered and still on display
};

// Registers or updates a channel; an empty id is refused (logged).
void RegisterChannel(const Channel& channel);
bool HasChannel(const std::string& id);

// Schedules the notification, replacing any with the same id. A request on an unregistered
// channel, with an invalid time or a negative repeat is refused with a logged error.
bool Schedule(const Request& request);
// Unknown when there is no notification of the id (never scheduled, or cancelled).
Status GetStatus(int id);
// Removes the notification, scheduled or shown.
void Cancel(int id);
// Takes every shown notification off display; delivered ones stay delivered.
void ClearShown();

// Delivers each scheduled notification whose time has come, logging
// "notification N: title - body" once; a repeating one moves on by its interval and stays
// scheduled. Cheap when nothing is due: call it every frame.
void Update();

// Every notification, by id.
std::vector<Entry> All();
std::optional<Entry> Find(int id);

// The file in use; empty while the list lives in memory.
std::filesystem::path file();
// Keeps the list in this file instead of beside the preference store; empty restores that.
void SetFile(const std::filesystem::path& file);

// Forgets what is in memory and any set file, as a fresh process would: the list is read
// again from its file at the next call. For tests.
void ResetForTests();

}  // namespace engine::services::Notifications
