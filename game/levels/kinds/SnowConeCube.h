// An ice cube of the snow-cone tray; once in the blender it sinks from where the blend began
// toward the blades as the snow grows.
#pragma once
#include "engine/core/Core.h"

namespace game {

class SnowConeCube : public engine::Component {
 public:
  engine::Vec3 startPos{0};  // where it lay when the blend began
};

}  // namespace game
