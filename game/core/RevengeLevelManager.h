// Holds one set of revenge levels. Survives scene loads; the newest instance wins.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "game/core/LevelRecords.h"
#include "game/core/Singleton.h"

namespace game {

class RevengeLevelManager : public engine::Component, public Singleton<RevengeLevelManager> {
 public:
  std::vector<RevengeLevel> revengeLevels;

  void OnCreated() override;
};

}  // namespace game
