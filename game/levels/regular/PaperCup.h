// The regular level's serving cup, which the customer is handed.
// Stand-in of the regular level's cup: serving and the spatula rig only find it, so it holds
// nothing yet; the regular level fills it in.
#pragma once
#include "engine/core/Core.h"

namespace game {

class PaperCup : public engine::Component {
 public:
  // --- Stand-in for the topping shaker, which switches the stink on for a poop topping: the call
  // is only counted until the cup of its own issue replaces this block. ---
  int stinkActivations = 0;
  void ActivateStinkEffects() { ++stinkActivations; }
  // --- End of the shaker's stand-in block. ---
};

}  // namespace game
