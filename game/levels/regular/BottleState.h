// Where a pourer of any level kind is in its stage; shared by the bottles and the fixed spouts.
#pragma once

namespace game {

enum class BottleState {
  IDLE = 0,        // nothing poured yet
  POURING = 1,     // the liquid flows
  NOTPOURING = 2,  // the finger lifted; upright again
  FINISHED = 3,    // the stage is over; no more input
};

}  // namespace game
