// Clips everything below it in the hierarchy to its rect on screen (the rect's screen-aligned
// bounds when rotated), for drawing and for the pointer alike.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class Mask final : public Component {
 public:
  // Whether the graphic on the mask's own object is drawn (it still catches the pointer).
  bool showMaskGraphic = true;
};

}  // namespace engine
