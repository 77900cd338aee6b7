// A loose smashed fragment that slides into the pile when piling gathers the fragments.
#pragma once
#include "engine/core/Core.h"

namespace game {

class SmashedJellyPiece : public engine::Component {
 public:
  // Slides to its parent's origin over `time` seconds, then hides.
  void MoveToPile(float time);

 private:
  engine::Routine Slide(float time);
};

}  // namespace game
