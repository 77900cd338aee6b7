// Stand-in of the regular level's liquid bottle, which the pouring issue builds: it records what
// the level flow hands it (the liquid, the hand move, the start) and pours nothing.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/catalogues/LiquidManager.h"

namespace game {

class BottleController : public engine::Component {
 public:
  bool hasStarted = false;  // StartStage was called
  int handMoves = 0;        // MoveHandToBottle runs, each ending a frame after it starts
  LiquidProperties liquidProperties;

  engine::Routine MoveHandToBottle() {
    ++handMoves;
    co_await engine::NextFrame{};
  }
  void StartStage() { hasStarted = true; }
  void SetLiquid(LiquidProperties record) { liquidProperties = std::move(record); }
};

}  // namespace game
