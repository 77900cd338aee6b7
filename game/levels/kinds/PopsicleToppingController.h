// The popsicle level's topping shaker.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/PopsicleToppingManager.h"

namespace game {

class PopsicleToppingController : public engine::Component {
 public:
  // ---- A stand-in until the shaker is built: records the toppings it is handed (by name).
  std::vector<std::pair<std::string, std::string>> received;
  void SetTopping(PopsicleToppingProperties record) { received.emplace_back("SetTopping", record.name); }
  // ----

  // ---- The calls of the screens (the Flip and Done buttons, the praise's stage sound). A
  // stand-in until the level flow is built: each call is counted.
  // Turns the popsicle over after delay seconds; ends the topping stage.
  void FlipPopsicle(float delay) {
    ++flips;
    lastFlipDelay = delay;
  }
  void Finish() { ++finishes; }
  int flips = 0, finishes = 0;
  float lastFlipDelay = -1;
  // ----
};

}  // namespace game
