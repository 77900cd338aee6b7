// The road every level kind shares, around what the kind's strategy plays: from the customer at
// the counter to the level's start (the start screen's Play, the kind menu), and from the served
// dessert to its customer walking away (the end screen). The player taps what the screens put in
// its way, found by the names of their objects in the tables of LevelRoad.cpp.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/autoplay/LevelReport.h"
#include "app/autoplay/Player.h"
#include "app/autoplay/Strategies.h"

namespace autoplay {

struct RoadOptions {
  // The kind to choose on the kind menu; else one the player can play, by the run's seed.
  std::optional<game::LevelType> kind;
  const StrategyTable* strategies = nullptr;
  float startTimeout = 120;  // simulated seconds for a level to start
  float endTimeout = 120;    // and for its end screen to record it and its customer to leave
  // The level in play, where the road notes its own choices (set by the run).
  LevelReport* report = nullptr;
  // Prints a line of the run at once (the coins about to be spent, before the tap spends them).
  std::function<void(const std::string&)> say;
};

// Until a level starts; then fills the report's start: kind, day, count and the bookkeeping.
engine::Routine ReachLevelStart(Player* player, LevelReport* report, const RoadOptions* options);
// After the strategy: until the level is recorded and its customer has walked away; then fills
// stars, coins and seconds.
engine::Routine SeeLevelOut(Player* player, LevelReport* report, const RoadOptions* options);

}  // namespace autoplay
