// Stand-in of the opening component HotPepperSpawning, which its own issue builds: it counts the level
// flow's StartStage calls and does nothing else.
#pragma once
#include "game/levels/regular/OpeningStandIn.h"

namespace game {

class HotPepperSpawning : public RoutineOpeningStandIn {};

}  // namespace game
