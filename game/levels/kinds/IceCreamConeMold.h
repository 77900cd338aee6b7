// The cone level's mold, spawned for the chosen cone: how that cone is made. A stand-in until
// the cone level is built: it holds only the mold type the end screen reads.
#pragma once
#include "engine/core/Core.h"
#include "game/levels/kinds/ConeMoldType.h"

namespace game {

class IceCreamConeMold : public engine::Component {
 public:
  ConeMoldType moldType = ConeMoldType::None;
};

}  // namespace game
