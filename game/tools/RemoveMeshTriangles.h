// Deletes the triangle under the pointer at each press: the hit object's mesh (and its mesh
// collider) lose that triangle, and this object shows the changed mesh too.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
struct RaycastHit;
}

namespace game {

class RemoveMeshTriangles : public engine::Component {
 public:
  // Removes triangle t (indices 3t .. 3t + 2); false, leaving the list alone, when there is none.
  static bool RemoveTriangle(std::vector<std::uint32_t>& indices, int t);
  // Removes the hit triangle from the hit object's mesh and gives its collider the changed mesh.
  // A hit without a triangle (not a concave mesh collider) or without a mesh is logged and ignored.
  static bool RemoveHitTriangle(const engine::RaycastHit& hit);

  void OnFrame() override;
};

}  // namespace game
