// Makes the poured puddle splash under the spatulas while they smash.
#pragma once
#include "engine/core/Core.h"

namespace game {

class LiquidSmash : public engine::Component {
 public:
  // --- Stand-in for the smashing spatula, which switches it on and off: it holds its flag and
  // nothing more until the pouring issue builds the splash. ---
  bool hit = false;
};

}  // namespace game
