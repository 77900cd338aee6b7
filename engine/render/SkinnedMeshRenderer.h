// A mesh deformed by bones (bind poses and bone weights on the mesh) and by blend-shape weights
// (0..100 each), skinned on the CPU when drawn or baked.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  // One per bind pose of the mesh; missing or destroyed bones leave their vertices unmoved.
  std::vector<Ref<Transform>> bones;
  Ref<Transform> rootBone;

  float GetBlendShapeWeight(int index) const;
  // Ignored for an index outside the mesh's shapes.
  void SetBlendShapeWeight(int index, float weight);
  const std::vector<float>& blendShapeWeights() const { return weights_; }

  // The deformed mesh now, in this renderer's space.
  void BakeMesh(Mesh& out) const;

  Bounds localBounds() const override;
  const Mesh* MeshToDraw() override;

 private:
  bool Deformed() const;
  std::shared_ptr<Mesh> mesh_;
  std::vector<float> weights_;
  Mesh baked_;
};

}  // namespace engine
