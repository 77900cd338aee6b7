// The level kinds the built-in player can play. A strategy plays one started level of its kind
// through its stages, with the player's gestures and waits, until the dessert is served; the run
// then sees the end of the level through. It adds what it picked to the report.
#pragma once
#include <vector>

#include "app/autoplay/LevelReport.h"
#include "app/autoplay/Player.h"
#include "engine/core/Routine.h"
#include "game/core/LevelTypes.h"

namespace autoplay {

// Coroutines take values only (GCC 12): the player and the report are pointers.
using Strategy = engine::Routine (*)(Player* player, LevelReport* report);

struct StrategyRow {
  game::LevelType kind;
  Strategy play;
};
using StrategyTable = std::vector<StrategyRow>;

// The game's table, one row per kind that can be played (Strategies.cpp).
const StrategyTable& GameStrategies();

// Each kind's strategy, in a file of its own.
engine::Routine PlayRegularLevel(Player* player, LevelReport* report);  // PlayRegular.cpp

// The row's strategy for the kind, or null.
Strategy FindStrategy(const StrategyTable& table, game::LevelType kind);

}  // namespace autoplay
