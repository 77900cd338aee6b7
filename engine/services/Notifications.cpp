/*
 * Keeps a list of notifications and their channels, saved as JSON, and delivers one by logging it
 * and marking it shown. Public calls reach the list through Current(), which reloads it when its
 * file location has changed, and those that change something end in Save(). Due times are acted on
 * only in Update(); GetStatus, Find, All and ClearShown run it first so that they see the state as
 * of now. With no file location, the same code works on memory alone.
 */
#include "engine/services/Notifications.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/Clock.h"
#include "engine/store/Files.h"
#include "engine/store/Json.h"
#include "engine/store/Prefs.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine::services::Notifications {
namespace {

constexpr const char* kFileName = "notifications.json";
constexpr int kFormatVersion = 1;

struct State {
  bool loaded = false;
  fs::path loadedFrom;  // empty: in memory
  fs::path overrideFile;
  // The store file and override the list was last brought in line with: asked every frame, and
  // building the target path each time was most of the cost.
  std::string lineStore, lineOverride;
  // Both maps are ordered by id, which also fixes the order in the saved file and in All().
  std::map<std::string, Channel> channels;
  std::map<int, Entry> entries;
};

State& S() {
  static State state;
  return state;
}

// Accepts exactly the form 2024-03-05T07:08:09. The extra %c catches trailing text: a final Z
// would make sscanf return 7 instead of 6. The widths in the format are only upper limits, so the
// length check of 19 is what turns away unpadded fields such as 2024-3-5.
std::optional<DateTime> ParseTime(const std::string& s) {
  DateTime t;
  char tail = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                  &tail) != 6 ||
      s.size() != 19 || !t.IsValid())
    return std::nullopt;
  return t;
}

const char* StatusName(Status s) {
  switch (s) {
    case Status::Scheduled: return "scheduled";
    case Status::Delivered: return "delivered";
    case Status::Unknown: break;
  }
  return "unknown";
}

// An explicit override wins; otherwise the list sits beside the preferences file. An empty result
// means there is no file to use and the list stays in memory.
fs::path TargetFile() {
  if (!S().overrideFile.empty()) return S().overrideFile;
  const fs::path& store = Prefs::Current().file();
  return store.empty() ? fs::path() : store.parent_path() / kFileName;
}

// Moves a file that cannot be read out of the way under a new name, so nothing is lost.
void SetAside(const fs::path& file) {
  std::error_code ec;
  fs::path target = file.string() + ".damaged";
  // Looks for a free name, trying .damaged, then .damaged-2, .damaged-3 and so on, so that an
  // earlier copy is not replaced by the rename.
  for (int n = 2; fs::exists(target, ec); ++n) target = file.string() + ".damaged-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec)
    Log::Error("notifications: cannot set " + file.string() + " aside: " + ec.message());
  else
    Log::Error("notifications: the unreadable list was kept as " + target.string());
}

json ToJson() {
  json channels = json::array();
  for (auto& [id, c] : S().channels)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  json list = json::array();
  for (auto& [id, e] : S().entries)
    list.push_back({{"id", id},
                    {"title", e.request.title},
                    {"body", e.request.body},
                    {"channel", e.request.channel},
                    {"fireTime", e.request.fireTime.IsoText()},
                    {"repeatDays", e.request.repeatDays},
                    {"status", StatusName(e.status)},
                    {"shown", e.shown}});
  return {{"version", kFormatVersion}, {"channels", channels}, {"notifications", list}};
}

void Save() {
  if (S().loadedFrom.empty()) return;
  // Keeps going in memory when the disk refuses; the write logs why.
  WriteFileAtomic(S().loadedFrom, ToJson().dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

// Turns one saved object into an entry, or returns nothing if a required field is absent, has the
// wrong type or is out of range. Only shown is optional: without a proper boolean it counts as
// false.
std::optional<Entry> EntryFrom(const json& j) {
  if (!j.is_object()) return std::nullopt;
  auto str = [&](const char* k) -> std::optional<std::string> {
    auto it = j.find(k);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  auto id = j.find("id"), repeat = j.find("repeatDays"), shown = j.find("shown");
  auto title = str("title"), body = str("body"), channel = str("channel"), fire = str("fireTime"),
       status = str("status");
  if (id == j.end() || !id->is_number_integer() || !title || !body || !channel || !fire || !status) return std::nullopt;
  // The range is tested on the wide type before the value is narrowed to int below; 0 means no
  // repeat.
  if (repeat == j.end() || !repeat->is_number_integer() || repeat->get<long long>() < 0 ||
      repeat->get<long long>() > 366)
    return std::nullopt;
  auto time = ParseTime(*fire);
  if (!time || (*status != "scheduled" && *status != "delivered")) return std::nullopt;
  long long idValue = id->get<long long>();
  // An id such as 3000000000 is refused here, as the cast to int could turn it into another
  // entry's id.
  if (idValue < INT32_MIN || idValue > INT32_MAX) return std::nullopt;
  Entry e;
  e.request = {static_cast<int>(idValue), *title, *body, *channel, *time, repeat->get<int>()};
  e.status = *status == "delivered" ? Status::Delivered : Status::Scheduled;
  e.shown = shown != j.end() && shown->is_boolean() && shown->get<bool>();
  return e;
}

// Reads the list; anything unreadable is reported, the file set aside and what could be read kept.
void Load(const fs::path& file) {
  // The old list goes before the file is read, so a file that gives no text leaves an empty list
  // rather than entries from the previous location.
  S().channels.clear();
  S().entries.clear();
  auto text = ReadFile(file);
  if (!text) return;
  auto doc = ParseJson(*text, 16, file.string());
  bool damaged = !doc || !doc->is_object();
  if (!damaged) {
    if (auto it = doc->find("channels"); it != doc->end() && it->is_array()) {
      for (const json& c : *it) {
        if (!c.is_object() || !c.contains("id") || !c["id"].is_string() || c["id"].get<std::string>().empty()) {
          damaged = true;
          continue;
        }
        Channel ch{c["id"].get<std::string>(), c.value("name", ""), c.value("description", ""), 3};
        // A channel whose importance is absent or not an integer keeps the 3 set above and does
        // not count as damage.
        if (c.contains("importance") && c["importance"].is_number_integer()) ch.importance = c["importance"].get<int>();
        S().channels[ch.id] = ch;
      }
    } else {
      damaged = true;
    }
    if (auto it = doc->find("notifications"); it != doc->end() && it->is_array()) {
      for (size_t i = 0; i < it->size(); ++i) {
        auto e = EntryFrom((*it)[i]);
        if (!e) {
          Log::Error("notifications: entry " + std::to_string(i) + " of " + file.string() + " cannot be read");
          damaged = true;
          continue;
        }
        // If two entries share an id, the later one in the file wins.
        S().entries[e->request.id] = *e;
      }
    } else {
      damaged = true;
    }
  } else {
    Log::Error("notifications: " + file.string() + " is not a notification list");
  }
  if (damaged) {
    // The rename has to come before Save, which writes the surviving entries to this same path and
    // would otherwise replace the damaged original.
    SetAside(file);
    Save();
  }
}

// Brings the list in memory in line with where it should live now.
State& Current() {
  State& s = S();
  static const fs::path none;
  // With an override in place the preferences file has no say, so an empty path stands in for it
  // and a change of store does not disturb the comparison.
  const std::string& store = (s.overrideFile.empty() ? Prefs::Current().file() : none).native();
  if (s.loaded && s.lineOverride == s.overrideFile.native() && s.lineStore == store) return s;
  s.lineStore = store;
  s.lineOverride = s.overrideFile.native();
  fs::path target = TargetFile();
  // A changed store does not have to mean a changed list: two preferences files in one folder give
  // the same target, and the entries in memory are then kept without a reload.
  if (!s.loaded || target != s.loadedFrom) {
    s.loaded = true;
    // Set before Load, because Load may call Save, which writes to loadedFrom.
    s.loadedFrom = target;
    if (target.empty()) {
      s.channels.clear();
      s.entries.clear();
    } else {
      Load(target);
    }
  }
  return s;
}

}  // namespace

void RegisterChannel(const Channel& channel) {
  if (channel.id.empty()) {
    Log::Error("notifications: a channel needs an id");
    return;
  }
  State& s = Current();
  auto it = s.channels.find(channel.id);
  // Registering an identical channel again stops here and costs no disk write.
  if (it != s.channels.end() && it->second.name == channel.name && it->second.description == channel.description &&
      it->second.importance == channel.importance)
    return;
  s.channels[channel.id] = channel;
  Save();
}

bool HasChannel(const std::string& id) { return Current().channels.count(id) != 0; }

bool Schedule(const Request& request) {
  State& s = Current();
  std::string what = "notification " + std::to_string(request.id);
  if (!s.channels.count(request.channel)) {
    Log::Error(what + " refused: no channel '" + request.channel + "'");
    return false;
  }
  if (!request.fireTime.IsValid() || request.repeatDays < 0) {
    Log::Error(what + " refused: bad time or repeat");
    return false;
  }
  // An existing entry with this id is replaced and starts over as scheduled and not shown. A fire
  // time already past is accepted and comes due at the next Update.
  s.entries[request.id] = Entry{request, Status::Scheduled, false};
  Save();
  return true;
}

Status GetStatus(int id) {
  Update();
  auto& entries = Current().entries;
  auto it = entries.find(id);
  return it == entries.end() ? Status::Unknown : it->second.status;
}

void Cancel(int id) {
  // erase returns how many entries it removed, so an unknown id causes no write.
  if (Current().entries.erase(id)) Save();
}

void ClearShown() {
  // What came due while nobody looked is on display by now.
  Update();
  bool changed = false;
  for (auto& [id, e] : Current().entries) {
    changed |= e.shown;
    // Only the display flag is cleared; the entry stays in the list with its status.
    e.shown = false;
  }
  if (changed) Save();
}

void Update() {
  State& s = Current();
  DateTime now = Clock::Now();
  bool changed = false;
  for (auto& [id, e] : s.entries) {
    // A fire time equal to now is already due.
    if (e.status != Status::Scheduled || e.request.fireTime > now) continue;
    Log::Info("notification " + std::to_string(id) + ": " + e.request.title + " - " + e.request.body);
    e.shown = true;
    changed = true;
    if (e.request.repeatDays > 0) {
      // One delivery for however many intervals passed while nobody looked.
      std::int64_t step = std::int64_t(e.request.repeatDays) * 86400;
      std::int64_t behind = DateTime::SecondsBetween(e.request.fireTime, now);
      // Moves to the first interval strictly after now while keeping the time of day. For a daily
      // repeat that is 200000 seconds behind, 200000 / 86400 gives 2, so the time moves on 3 days,
      // or 259200 seconds, and lands 59200 seconds ahead. When it is exactly on time, it moves one
      // interval.
      e.request.fireTime = e.request.fireTime.AddSeconds((behind / step + 1) * step);
    } else {
      // A notification without repeat stays listed as delivered, so GetStatus can still tell it
      // from an unknown id.
      e.status = Status::Delivered;
    }
  }
  // One write covers everything delivered in this pass, and a pass with nothing due writes
  // nothing.
  if (changed) Save();
}

std::vector<Entry> All() {
  Update();
  std::vector<Entry> out;
  for (auto& [id, e] : Current().entries) out.push_back(e);
  return out;
}

std::optional<Entry> Find(int id) {
  Update();
  auto& entries = Current().entries;
  auto it = entries.find(id);
  if (it == entries.end()) return std::nullopt;
  return it->second;
}

fs::path file() { return Current().loadedFrom; }

// Only notes the path; the next call that goes through Current() sees the difference and loads
// from there. An empty path returns to the place beside the preferences file.
void SetFile(const fs::path& file) { S().overrideFile = file; }

// Forgets the list and the override in memory but leaves files alone, so the next use loads from
// the default place again.
void ResetForTests() { S() = State{}; }

}  // namespace engine::services::Notifications
