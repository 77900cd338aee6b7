// The work area a tool may move in: the world box of the level's boundary collider, or, when a
// scene has none, a box too large to stop anything (logged, so the missing boundary is found).
#pragma once
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace game {

inline engine::Bounds BoundsOrUnbounded(const engine::Collider* boundry, const std::string& who) {
  if (boundry) return boundry->bounds();
  engine::Log::Warning(who + ": no boundary collider; moving unbounded");
  return engine::Bounds{engine::Vec3(0), engine::Vec3(1e6f)};
}

}  // namespace game
