// Holds the mesh a MeshRenderer on the same object draws. The mesh is shared until mesh() is
// asked for: that hands out the object's own copy, made once.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> sharedMesh) : mesh_(std::move(sharedMesh)) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) {
    mesh_ = std::move(m);
    own_ = false;
  }
  // This object's own copy of the shared mesh (an empty mesh when there is none).
  std::shared_ptr<Mesh> mesh();
  // Taken as this object's own: later mesh() calls return it without copying.
  void SetMesh(std::shared_ptr<Mesh> m) {
    mesh_ = std::move(m);
    own_ = true;
  }
  bool ownsMesh() const { return own_; }

 private:
  std::shared_ptr<Mesh> mesh_;
  bool own_ = false;
};

}  // namespace engine
