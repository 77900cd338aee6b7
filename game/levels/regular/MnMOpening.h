// Stand-in of the opening component MnMOpening, which its own issue builds: it counts the level
// flow's StartStage calls and does nothing else.
#pragma once
#include "game/levels/regular/OpeningStandIn.h"

namespace game {

class MnMOpening : public RoutineOpeningStandIn {
 public:
  int chocolatesToSpawn = 20;  // sweets spawned in the jar (read for the smashing target)
};

}  // namespace game
