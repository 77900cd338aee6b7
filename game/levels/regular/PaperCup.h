// The regular level's serving cup, which receives rolls, pieces and toppings.
#pragma once
#include "engine/core/Core.h"

namespace game {

class PaperCup : public engine::Component {
 public:
  // --- Stand-in for the spatula rig, which gathers the cups and hands out the first: no
  // behaviour of its own yet. ---
};

}  // namespace game
