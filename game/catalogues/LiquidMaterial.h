// A colour and an optional texture for the surfaces a liquid tints, as the item records carry
// them; every level kind applies it to its materials.
#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace game {

struct LiquidMaterial {
  engine::Color colour{1, 1, 1, 1};
  std::shared_ptr<engine::Texture2D> texture;  // may be empty
};

}  // namespace game
