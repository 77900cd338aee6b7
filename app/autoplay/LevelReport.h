// One level of an autoplay run as its line tells it: where it stood when it started, what the
// kind's strategy picked, and how it ended. The run fills the rest; a strategy adds its picks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/LevelTypes.h"

namespace autoplay {

struct LevelReport {
  int index = 0;  // from 1, in the run
  int of = 0;     // levels the run was asked to play
  int day = 0;    // as the day indicator shows it, from 1
  int count = 0;  // levels completed before this one ("NlevelCount")
  game::LevelType kind = game::LevelType::None;
  bool vip = false;
  bool revenge = false;
  bool scoop = false;
  // What the strategy chose, in order, as the records name them ("Cookie", "Chocolate", "Grid").
  std::vector<std::string> picks;
  // The road's own choices on the way, in order ("VIP declined", "tripled").
  std::vector<std::string> road;
  int stars = 0;
  int coins = 0;       // gained over the level
  double seconds = 0;  // simulated, from the level's start to its customer leaving
  // The run's bookkeeping, from the level's start.
  int coinsBefore = 0;
  int recordedBefore = 0;
  std::uint64_t customer = 0;  // who was served
  double startedAt = 0;        // simulated seconds
  bool detourChosen = false;   // the road chose whether to leave the counter before Play

  // "level 2 of 5: day 1, count 3, regular, picks Cookie, Chocolate, Grid; 3 stars, +137 coins, 52.3 s",
  // and the road's choices when there were any: "...; 52.3 s; VIP declined, tripled"
  std::string Line() const;
  // Notes a choice of the road once.
  void Note(const std::string& choice);
  // "level 2 of 5 (day 1, count 3, regular)"
  std::string Where() const;
};

// The kind as lines and messages name it: "regular", "popsicle", "ice-cream cone", ...
std::string KindName(game::LevelType kind);

}  // namespace autoplay
