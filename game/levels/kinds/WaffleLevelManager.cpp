#include "game/levels/kinds/WaffleLevelManager.h"

namespace game {

// A stand-in of the spreading routine: records its record and counts its end.
engine::Routine WaffleLevelManager::SelectSpread(WaffleSpreadProperties record) {
  received.emplace_back("SelectSpread", record.name);
  co_await engine::NextFrame{};
  ++routinesFinished;
}

}  // namespace game
