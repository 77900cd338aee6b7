#include "game/levels/kinds/WaffleLevelManager.h"

#include <string>

namespace game {

// A stand-in of the spreading routine: records its record and counts its end.
engine::Routine WaffleLevelManager::SelectSpread(WaffleSpreadProperties record) {
  received.emplace_back("SelectSpread", record.name);
  co_await engine::NextFrame{};
  ++routinesFinished;
}

void WaffleLevelManager::UpdateSpreadingProgress(float fraction, int index) {
  if (index < 0) {
    engine::Log::Error("WaffleLevelManager: spreading progress for piece " + std::to_string(index) + " dropped");
    return;
  }
  if (static_cast<size_t>(index) >= spreadingProgress.size())
    spreadingProgress.resize(static_cast<size_t>(index) + 1, 0);
  spreadingProgress[static_cast<size_t>(index)] = fraction;
  ++spreadingReports;
}

}  // namespace game
