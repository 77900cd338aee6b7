// Stand-in of the regular level's topping shaker, which the topping issue builds: it keeps the
// topping it was handed and shakes nothing.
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
};

}  // namespace game
