#include "app/autoplay/Strategies.h"

namespace autoplay {

// A level kind is taught to the player by a routine in a file of its own (PlayRegular.cpp for
// the regular level, ...) and a row here:
//   {game::LevelType::Regular, PlayRegularLevel},
const StrategyTable& GameStrategies() {
  static const StrategyTable table = {
      {game::LevelType::Regular, PlayRegularLevel},
  };
  return table;
}

Strategy FindStrategy(const StrategyTable& table, game::LevelType kind) {
  for (const StrategyRow& row : table)
    if (row.kind == kind) return row.play;
  return nullptr;
}

}  // namespace autoplay
