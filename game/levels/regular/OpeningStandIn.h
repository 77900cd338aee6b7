// The shared body of the opening components' stand-ins, which their own issues replace: each
// counts the regular level flow's StartStage calls, so the flow runs and can be tested before the
// openings exist.
#pragma once
#include "engine/core/Core.h"

namespace game {

// An opening whose StartStage is a routine run on the level flow: it only counts its starts.
class RoutineOpeningStandIn : public engine::Component {
 public:
  int stageStarts = 0;
  engine::Routine StartStage() {
    ++stageStarts;
    co_return;
  }
};

// An opening whose StartStage is a plain call: it only counts its starts.
class PlainOpeningStandIn : public engine::Component {
 public:
  int stageStarts = 0;
  void StartStage() { ++stageStarts; }
};

}  // namespace game
