// A half-line for casts and picking: an origin and a unit direction.
#pragma once
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};

  Ray() = default;
  // The direction is normalised; a zero direction stays zero and hits nothing.
  Ray(const Vec3& o, const Vec3& d) : origin(o), direction(Normalized(d)) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
