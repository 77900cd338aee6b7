// The snow-cone level's syrup bottle and the paint it leaves on the ice.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/SnowConeSyrupManager.h"

namespace game {

class SnowConeSyrupController : public engine::Component {
 public:
  // ---- A stand-in until the syrup stage is built: records the syrups it is handed (by name).
  std::vector<std::pair<std::string, std::string>> received;
  void SetSyrup(SnowConeSyrupProperties record) { received.emplace_back("SetSyrup", record.name); }
  // ----
};

}  // namespace game
