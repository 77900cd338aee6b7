// The waffle level flow: runs one waffle level through its stages.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class WaffleLevelManager : public engine::Component, public Singleton<WaffleLevelManager> {
 public:
  // --- Stand-in for the waffle spreads: it keeps each piece's reported fraction; the level
  // flow of its own issue replaces this block. ---
  std::vector<float> spreadingProgress;  // by waffle piece index
  int spreadingReports = 0;
  // A negative index is logged and dropped.
  void UpdateSpreadingProgress(float fraction, int index);
  // --- End of the tools' stand-in block. ---

  void OnCreated() override { AssignInstance(this); }
};

}  // namespace game
