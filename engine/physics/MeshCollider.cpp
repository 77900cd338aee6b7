#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  boundsMesh_ = nullptr;
  if (mesh && mesh == mesh_) {
    // The same mesh handed over again after an edit: looked at afresh before the next use,
    // which is a cheap refit when its triangles stayed the same.
    MeshEdited();
    return;
  }
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  if (convex == convex_) return;
  convex_ = convex;
  ShapeChanged();
}

const Bounds& MeshCollider::LocalBounds() const {
  if (boundsMesh_ != mesh_.get() || (mesh_ && boundsVersion_ != mesh_->version())) {
    boundsMesh_ = mesh_.get();
    boundsVersion_ = mesh_ ? mesh_->version() : 0;
    localBounds_ = Bounds{};
    if (mesh_ && !mesh_->vertices.empty()) {
      localBounds_ = Bounds::FromMinMax(mesh_->vertices[0], mesh_->vertices[0]);
      for (const Vec3& v : mesh_->vertices) localBounds_.Encapsulate(v);
    }
  }
  return localBounds_;
}

// The corners of the mesh's own bounds through the transform: exact for a box-like mesh, never
// smaller than the mesh.
Bounds MeshCollider::bounds() const {
  const Bounds& local = LocalBounds();
  const Transform* t = transform();
  Vec3 mn(0), mx(0);
  for (int i = 0; i < 8; ++i) {
    Vec3 corner = local.center + local.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    Vec3 w = t->TransformPoint(corner);
    mn = i == 0 ? w : glm::min(mn, w);
    mx = i == 0 ? w : glm::max(mx, w);
  }
  return Bounds::FromMinMax(mn, mx);
}

Vec3 MeshCollider::ClosestPoint(const Vec3& position) const { return detail::MeshClosestPoint(*this, position); }

}  // namespace engine
