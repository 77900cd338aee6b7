// Stand-in of the scoop stage of scoop levels, which its own issue builds: it keeps the flavour
// it was started with and scoops nothing.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/catalogues/ScoopManager.h"

namespace game {

class ScoopController : public engine::Component {
 public:
  std::string startedWith;  // the flavour's name
  void StartStage(const ScoopProperties& record) { startedWith = record.name; }
};

}  // namespace game
