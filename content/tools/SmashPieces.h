// What smashing is made of: a soft jelly piece that morphs flatter step by step under the
// spatulas ("Tools/SoftPiece"), the bits it throws out ("Tools/PieceCube") and the heap it turns
// into ("Tools/SmashedHeap").
#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine
namespace game {
class MeshMorphing;
}

namespace content::tools {

// Makes go a soft piece of the base shape: a convex collider on a dynamic body held still (a
// kinematic spatula meeting a static or kinematic collider raises no contacts), and a morph that
// flattens it in two steps. The caller gives it its renderer and what it throws out.
game::MeshMorphing* HeldSoftPiece(engine::GameObject* go, const std::shared_ptr<engine::Mesh>& base);

inline constexpr engine::Color kJellyColour{0.93f, 0.22f, 0.36f, 1};

}  // namespace content::tools
