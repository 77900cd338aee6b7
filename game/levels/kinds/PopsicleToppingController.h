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
};

}  // namespace game
