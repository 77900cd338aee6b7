/*
 * Swaps the shared mesh for a clone, which sharedMesh() then returns too.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (!own_) {
    mesh_ = mesh_ ? mesh_->Clone() : std::make_shared<Mesh>();
    own_ = true;
  }
  return mesh_;
}

}  // namespace engine
