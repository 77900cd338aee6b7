// The topping shaker of the regular level.
// Stand-in until the regular level's issue: counts the calls of the Done button.
#pragma once
#include "engine/core/Core.h"

namespace game {

class RegularToppingController : public engine::Component {
 public:
  // Ends the topping stage.
  void Finish() { ++finishes; }
  int finishes = 0;
};

}  // namespace game
