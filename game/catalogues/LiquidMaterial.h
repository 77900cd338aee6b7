// A colour and an optional texture: how a liquid, cream, syrup or dip looks, in every level kind.
#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Texture2D;
}

namespace game {

struct LiquidMaterial {
  engine::Color colour{1, 1, 1, 1};
  std::shared_ptr<engine::Texture2D> texture;  // may be empty
};

}  // namespace game
