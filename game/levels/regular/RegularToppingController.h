// Stand-in of the regular level's topping shaker, which the topping issue builds: it keeps the
// topping it was handed and counts the Done button's calls, and shakes nothing.
#pragma once
#include "engine/core/Core.h"
#include "game/catalogues/ToppingManager.h"

namespace game {

class RegularToppingController : public engine::Component {
 public:
  ToppingProperties currentTopping;
  int picks = 0;  // SetTopping calls
  void SetTopping(ToppingProperties record) {
    currentTopping = std::move(record);
    ++picks;
  }
  // Ends the topping stage.
  void Finish() { ++finishes; }
  int finishes = 0;
};

}  // namespace game
