#include "app/autoplay/LevelChecks.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/autoplay/GameState.h"
#include "engine/services/Analytics.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Prefs.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"

namespace autoplay {

using game::LevelManager;

namespace {
// The stored count itself: the game's reading of it brings a negative count up to 0.
int StoredCoins() { return engine::Prefs::GetInt(game::PlayerData::CASHCOUNT.key(), 0); }
}  // namespace

LevelCounters LevelCounters::Now() {
  return {LevelManager::LEVELCOUNT.Get(), LevelManager::VIPLEVELCOUNT.Get(), LevelManager::DAYCOUNT.Get(),
          LevelManager::CURRENTLEVEL.Get()};
}

int EventsLoggedSince(const std::filesystem::path& file, std::uintmax_t& offset, const std::vector<std::string>& names) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  in.seekg(static_cast<std::streamoff>(offset));
  int n = 0;
  std::string line;
  // Only whole lines: one being written is read next time.
  while (std::getline(in, line) && !in.eof()) {
    offset += line.size() + 1;
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && std::find(names.begin(), names.end(), event.value("event", "")) != names.end()) ++n;
  }
  return n;
}

void LevelChecks::BeforeRoad(int errorsLogged) {
  errorsBefore_ = errorsLogged;
  analytics_ = engine::services::Analytics::file();
  // The sink names its file at its first event, in the data folder; a run that has sent none yet
  // still finds what earlier runs left there.
  if (analytics_.empty()) analytics_ = engine::DataPaths::persistentDataPath() / "analytics.jsonl";
  std::error_code ec;
  offset_ = analytics_.empty() ? 0 : std::filesystem::file_size(analytics_, ec);
  if (ec) offset_ = 0;
  lowestCoins_ = StoredCoins();
}

void LevelChecks::AtStart(bool vip) {
  vip_ = vip;
  before_ = LevelCounters::Now();
}

void LevelChecks::Watch() {
  if (coinsWatch_.Moved()) lowestCoins_ = std::min(lowestCoins_, StoredCoins());
}

std::string LevelChecks::Broken(int errorsLogged) {
  if (const std::filesystem::path& file = engine::services::Analytics::file(); !file.empty() && file != analytics_) {
    // Kept elsewhere than the data folder: counted from its start.
    analytics_ = file;
    offset_ = 0;
  }
  if (!engine::services::Analytics::file().empty()) {
    // A VIP level played starts as an optional mission.
    const int starts = EventsLoggedSince(analytics_, offset_, {"missionStarted", "optionalMissionStarted"});
    if (starts != 1)
      return std::to_string(starts) + " levels started (\"missionStarted\", \"optionalMissionStarted\") for one level";
  }
  Watch();
  if (lowestCoins_ < 0) return "the coins went below 0 (" + std::to_string(lowestCoins_) + ")";
  const LevelCounters now = LevelCounters::Now();
  const std::string counters = "level count " + std::to_string(before_.levels) + " to " + std::to_string(now.levels) +
                               ", VIP levels " + std::to_string(before_.vipLevels) + " to " +
                               std::to_string(now.vipLevels) + ", day " + std::to_string(before_.day) + " to " +
                               std::to_string(now.day) + ", level of the day " + std::to_string(before_.dayLevel) +
                               " to " + std::to_string(now.dayLevel);
  // A VIP level is counted on its own and keeps the day where it was; any other moves the day on
  // by one level, or to the next day's first.
  const bool consistent =
      vip_ ? now.vipLevels == before_.vipLevels + 1 && now.levels == before_.levels && now.day == before_.day &&
                 now.dayLevel == before_.dayLevel
           : now.levels == before_.levels + 1 && now.vipLevels == before_.vipLevels &&
                 ((now.day == before_.day && now.dayLevel == before_.dayLevel + 1) ||
                  (now.day == before_.day + 1 && now.dayLevel == 0));
  if (!consistent) return "the level's counters do not agree: " + counters;
  if (errorsLogged != errorsBefore_)
    return std::to_string(errorsLogged - errorsBefore_) + " errors logged over the level";
  return "";
}

}  // namespace autoplay
