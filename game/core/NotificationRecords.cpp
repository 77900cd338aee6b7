/*
 * Turns a JSON text resource into notification records, keeping the parts that can be read. Load
 * fetches the text and hands it to Parse, which takes the three top-level entries separately, so a
 * bad one leaves the others intact. The from_json overloads are found by argument-dependent lookup
 * and must stay in the namespace of the record types.
 */
#include "game/core/NotificationRecords.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"

using nlohmann::json;

namespace game {

// at() throws on a missing key and get() on a wrong type, so a text is never quietly replaced by
// an empty default.
void from_json(const json& j, Notification& n) {
  n.title = j.at("title").get<std::string>();
  n.body = j.at("body").get<std::string>();
}

void from_json(const json& j, NotificationAtTime& slot) {
  slot.time = j.at("time").get<std::string>();
  // One unreadable notification throws out of the whole conversion; dropping just that entry would
  // move the later ones a day forward.
  slot.notifications = j.at("notifications").get<std::vector<Notification>>();
}

namespace NotificationRecords {

NotificationData Parse(std::string_view text, std::string_view source) {
  NotificationData data;
  auto doc = engine::ParseJson(text, 16, source);
  if (!doc) return data;
  if (!doc->is_object()) {
    engine::Log::Error(std::string(source) + ": not an object");
    return data;
  }
  std::string where(source);
  if (auto it = doc->find("notificationProperties"); it != doc->end() && it->is_array()) {
    // The logged index is the position in the file, counted from 0, even after earlier slots were
    // dropped.
    for (size_t i = 0; i < it->size(); ++i)
      if (auto slot = engine::ReadRecord<NotificationAtTime>((*it)[i], where + " slot " + std::to_string(i)))
        data.notificationProperties.push_back(std::move(*slot));
  } else {
    engine::Log::Error(where + ": no list 'notificationProperties'");
  }
  if (auto it = doc->find("rewardNotificationTime"); it != doc->end() && it->is_string())
    data.rewardNotificationTime = it->get<std::string>();
  else
    engine::Log::Error(where + ": no 'rewardNotificationTime'");
  if (auto it = doc->find("rewardNotificationProperties"); it != doc->end()) {
    if (auto n = engine::ReadRecord<Notification>(*it, where + " reward notification"))
      data.rewardNotificationProperties = std::move(*n);
  } else {
    engine::Log::Error(where + ": no 'rewardNotificationProperties'");
  }
  return data;
}

NotificationData Load(std::string_view resource) {
  auto text = engine::DataPaths::ReadTextResource(resource);
  if (!text) return {};
  return Parse(*text, resource);
}

}  // namespace NotificationRecords
}  // namespace game
