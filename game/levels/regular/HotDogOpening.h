// Stand-in of the opening component HotDogOpening, which its own issue builds: it counts the level
// flow's StartStage calls (a plain call for this one) and does nothing else.
#pragma once
#include "game/levels/regular/OpeningStandIn.h"

namespace game {

class HotDogOpening : public PlainOpeningStandIn {};

}  // namespace game
