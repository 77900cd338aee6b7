// Stand-in of the opening component PoopSpawning, which its own issue builds: it counts the level
// flow's StartStage calls and does nothing else.
#pragma once
#include "game/levels/regular/OpeningStandIn.h"

namespace game {

class PoopSpawning : public RoutineOpeningStandIn {};

}  // namespace game
