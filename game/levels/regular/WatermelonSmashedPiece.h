// Stand-in of the watermelon's thrown piece component, which the openings' issue builds: the
// watermelon's smash piece template carries it; it does nothing yet.
#pragma once
#include "engine/core/Core.h"

namespace game {

class WatermelonSmashedPiece : public engine::Component {};

}  // namespace game
