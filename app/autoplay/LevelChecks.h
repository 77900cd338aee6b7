// What must hold after every level the built-in player plays, careless or not: one level started
// for it, the coins never below 0, the level and day counters moved on by exactly that level,
// nothing logged as an error. A broken rule fails the run as an unfinished level does.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/PrefChanges.h"

namespace autoplay {

// The store's counters a level moves on.
struct LevelCounters {
  int levels = 0;     // "NlevelCount"
  int vipLevels = 0;  // "VIPLevelCount"
  int day = 0;        // "NDayCount"
  int dayLevel = 0;   // "NLevel": the level's place in its day
  static LevelCounters Now();
};

// The times one of the events was logged to the analytics file since `offset` (bytes), which moves on to
// the file's end; an unreadable or missing file counts nothing and leaves the offset.
int EventsLoggedSince(const std::filesystem::path& file, std::uintmax_t& offset, const std::vector<std::string>& names);

class LevelChecks {
 public:
  // Before the road to the level: where the analytics file and the error count stand.
  void BeforeRoad(int errorsLogged);
  // At the level's start, when its counters are those before it.
  void AtStart(bool vip);
  // Each frame: the lowest coin count seen.
  void Watch();
  // After the level: the first rule broken, or empty.
  std::string Broken(int errorsLogged);

 private:
  std::filesystem::path analytics_;
  std::uintmax_t offset_ = 0;
  int errorsBefore_ = 0;
  bool vip_ = false;
  LevelCounters before_;
  int lowestCoins_ = 0;
  engine::PrefWatch coinsWatch_;  // the coins are read again only after the store changed
};

}  // namespace autoplay
