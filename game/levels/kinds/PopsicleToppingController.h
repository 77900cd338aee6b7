// The topping shaker of the popsicle level.
// Stand-in until the popsicle level's issue: counts the calls of the Flip and Done buttons.
#pragma once
#include "engine/core/Core.h"

namespace game {

class PopsicleToppingController : public engine::Component {
 public:
  // Turns the popsicle over after delay seconds.
  void FlipPopsicle(float delay) {
    ++flips;
    lastFlipDelay = delay;
  }
  // Ends the topping stage.
  void Finish() { ++finishes; }
  int flips = 0, finishes = 0;
  float lastFlipDelay = -1;
};

}  // namespace game
