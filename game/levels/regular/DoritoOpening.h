// Stand-in of the opening component DoritoOpening, which its own issue builds: it counts the level
// flow's StartStage calls and does nothing else.
#pragma once
#include "game/levels/regular/OpeningStandIn.h"

namespace game {

class DoritoOpening : public RoutineOpeningStandIn {
 public:
  int doritosToSpawn = 20;  // chips spawned in the bag (read for the smashing target)
};

}  // namespace game
