// The analytics sink: the newest events are kept in memory (tests read them) and, once configured,
// every event is appended to analytics.jsonl in the player's data folder, one JSON object a line.
#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine::services::Analytics {

struct Record {
  std::string name;
  nlohmann::json params;  // an object
};

void Log(std::string_view name, const nlohmann::json& params = nlohmann::json::object());
// The events so far, oldest first: the newest 128 to 256 of a long run.
const std::vector<Record>& Events();
// The last event of that name, or nullptr.
const Record* Last(std::string_view name);
int Count(std::string_view name);

// The JSON-lines file; an empty path keeps events in memory only (the default).
void SetFile(const std::filesystem::path& file);
// Appends to analytics.jsonl in the player's data folder, found at the first event so that a
// data folder chosen after this call is the one used.
void WriteToDataFolder();
const std::filesystem::path& file();

// The remote-configuration fetch of the analytics service: raised once with true when it
// completes. Without a network it never does.
Event<bool>& RemoteFetchCompleted();
bool remoteFetchDone();
// Runs the fetch (the services' setup does): completes at once when online.
void FetchRemoteConfig();

void ResetForTests();

}  // namespace engine::services::Analytics
