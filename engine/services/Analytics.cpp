#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/services/RecentLog.h"
#include "engine/services/Services.h"
#include "engine/store/Clock.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Files.h"

namespace engine::services::Analytics {
namespace {
// Events in memory are for tests, which read a level's worth; the file keeps every one. Each
// event is a JSON object of a few hundred bytes, so a long run keeps no more than ~100 KB.
constexpr std::size_t kKeptEvents = 256;

struct State {
  std::vector<Record> events;
  std::filesystem::path file;
  bool fileFailed = false;  // report a broken file once, not once per event
  bool toDataFolder = false;
  bool fetchDone = false;
  Event<bool> fetchCompleted;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

void Log(std::string_view name, const nlohmann::json& params) {
  nlohmann::json p = params.is_object() ? params : nlohmann::json::object();
  KeepRecent(S().events, Record{std::string(name), p}, kKeptEvents);
  if (S().toDataFolder) {
    S().toDataFolder = false;
    S().file = DataPaths::persistentDataPath() / "analytics.jsonl";
  }
  if (S().file.empty() || S().fileFailed) return;
  nlohmann::json line = {{"time", Clock::UtcNow().IsoText() + "Z"}, {"event", name}, {"params", p}};
  // Replacement characters keep one bad string from costing the whole line.
  if (!AppendLine(S().file, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
    engine::Log::Error("analytics events stay in memory only from now on");
    S().fileFailed = true;
  }
}

const std::vector<Record>& Events() { return S().events; }

const Record* Last(std::string_view name) {
  for (auto it = S().events.rbegin(); it != S().events.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

int Count(std::string_view name) {
  int n = 0;
  for (auto& e : S().events) n += e.name == name;
  return n;
}

void SetFile(const std::filesystem::path& file) {
  S().file = file;
  S().fileFailed = false;
  S().toDataFolder = false;
}

void WriteToDataFolder() {
  S().file.clear();
  S().fileFailed = false;
  S().toDataFolder = true;
}
const std::filesystem::path& file() { return S().file; }

Event<bool>& RemoteFetchCompleted() { return S().fetchCompleted; }
bool remoteFetchDone() { return S().fetchDone; }

void FetchRemoteConfig() {
  if (S().fetchDone || !IsConnectedToTheInternet()) return;
  S().fetchDone = true;
  S().fetchCompleted.Invoke(true);
}

void ResetForTests() {
  S().events.clear();
  S().file.clear();
  S().fileFailed = false;
  S().toDataFolder = false;
  S().fetchDone = false;
  S().fetchCompleted.Clear();
}

}  // namespace engine::services::Analytics
