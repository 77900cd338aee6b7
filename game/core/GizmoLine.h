// A development aid that marks a direction: a magenta line from its object one unit along the
// world x axis. There is no editor scene view to draw it in, and the game's own view never
// shows it; Line() gives the segment to any debug view that wants it.
#pragma once
#include "engine/core/Core.h"

namespace game {

class GizmoLine : public engine::Component {
 public:
  struct Segment {
    engine::Vec3 from, to;
    engine::Color color;
  };
  // World x whatever the object's rotation or scale: the line marks the world axis.
  Segment Line() const {
    engine::Vec3 from = transform()->position();
    return {from, from + engine::Vec3(1, 0, 0), engine::Color(1, 0, 1, 1)};
  }
};

}  // namespace game
