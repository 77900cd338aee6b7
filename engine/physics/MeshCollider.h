// A collider shaped by a mesh: its convex hull when `convex`, else its triangles (concave mesh
// colliders only on static objects and kinematic bodies; a dynamic body uses the hull). The
// collider follows the mesh: when the mesh's version changes it is rebuilt before the next step
// or query (a deformed mesh of the same triangles is refitted, which is cheap).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  MeshCollider() : Collider(Kind::Mesh) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  // A new mesh rebuilds the collider. The same mesh again (after editing its vertices) is
  // looked at afresh even without a version change, and refitted when its triangles stayed.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool convex);

  Bounds bounds() const override;
  Vec3 ClosestPoint(const Vec3& position) const override;

 private:
  // Bounds of the mesh's vertices in its own space, cached by mesh version.
  const Bounds& LocalBounds() const;
  std::shared_ptr<Mesh> mesh_;
  bool convex_ = false;
  mutable Bounds localBounds_;
  mutable const Mesh* boundsMesh_ = nullptr;
  mutable std::uint64_t boundsVersion_ = 0;
};

}  // namespace engine
