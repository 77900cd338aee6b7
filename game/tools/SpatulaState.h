// The spatula rig's tool state and one scraping pass of its editor data.
#pragma once
#include "engine/core/Core.h"

namespace game {

enum class SpatulaState {
  NONE = 0,
  SPATULA_SMASH = 1,
  SPATULA_PILE = 2,
  SPATULA_SPREAD = 3,
  SPATULA_SCRAP = 4,
  SPATULA_ROLL = 5,
  SPATULA_POUR = 6,
};

// One scraping pass: where the spatula starts and the point whose z it must reach.
struct ScrappingStages {
  engine::Ref<engine::Transform> StartPoint;
  engine::Ref<engine::Transform> EndPoint;
  bool Completed = false;
};

}  // namespace game
