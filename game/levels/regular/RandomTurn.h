// A spawned piece's random turn: the axes that an Axis value names get a random whole angle of 0
// to 358 degrees. X, Y and Z name one axis and All names the three; None and the pairs name none.
#pragma once
#include "engine/core/Math.h"
#include "engine/store/Random.h"
#include "game/core/ItemTypes.h"

namespace game {

inline engine::Vec3 TurnedAtRandom(engine::Vec3 euler, Axis axis) {
  auto angle = [] { return static_cast<float>(engine::Random::Range(0, 359)); };
  switch (axis) {
    case Axis::X: euler.x = angle(); break;
    case Axis::Y: euler.y = angle(); break;
    case Axis::Z: euler.z = angle(); break;
    case Axis::All:
      euler.x = angle();
      euler.y = angle();
      euler.z = angle();
      break;
    default: break;
  }
  return euler;
}

}  // namespace game
