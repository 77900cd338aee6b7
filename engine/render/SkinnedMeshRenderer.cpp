/*
 * Deforms a mesh on the CPU, blend shapes first and bones second. MeshToDraw hands out the shared
 * mesh untouched when nothing deforms it, and otherwise bakes into baked_ on each call. BakeMesh
 * reads the bones' current transforms, so its result holds for that moment only.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!mesh_ || index < 0 || index >= mesh_->blendShapeCount()) return;
  // The weights grow on first use and are not reset by SetSharedMesh, so their count can differ
  // from the mesh's; GetBlendShapeWeight reads a missing one as 0.
  if (weights_.size() < static_cast<size_t>(mesh_->blendShapeCount()))
    weights_.resize(static_cast<size_t>(mesh_->blendShapeCount()), 0.0f);
  weights_[static_cast<size_t>(index)] = weight;
}

bool SkinnedMeshRenderer::Deformed() const {
  if (!mesh_) return false;
  if (!bones.empty() && !mesh_->bindposes.empty() && mesh_->boneWeights.size() == mesh_->vertices.size()) return true;
  for (float w : weights_)
    if (w != 0.0f) return true;
  return false;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  if (!mesh_) {
    out.Clear();
    return;
  }
  std::vector<Vec3> verts, norms;
  ApplyBlendShapes(*mesh_, weights_, verts, mesh_->normals.size() == mesh_->vertices.size() ? &norms : nullptr);
  size_t n = verts.size();
  if (!bones.empty() && !mesh_->bindposes.empty() && mesh_->boneWeights.size() == n) {
    // Bone matrices into this renderer's space: inverse(self) * bone * bindpose.
    Mat4 toLocal = transform()->worldToLocalMatrix();
    std::vector<Mat4> skin(mesh_->bindposes.size(), Mat4(1));
    std::vector<bool> valid(skin.size(), false);
    for (size_t b = 0; b < skin.size() && b < bones.size(); ++b)
      if (Transform* t = bones[b].get()) {
        skin[b] = toLocal * t->localToWorldMatrix() * mesh_->bindposes[b];
        valid[b] = true;
      }
    for (size_t i = 0; i < n; ++i) {
      const BoneWeight& bw = mesh_->boneWeights[i];
      Mat4 m(0);
      float total = 0;
      for (int k = 0; k < 4; ++k) {
        int b = bw.boneIndex[k];
        if (bw.weight[k] <= 0 || b < 0 || static_cast<size_t>(b) >= skin.size() || !valid[static_cast<size_t>(b)]) continue;
        m += skin[static_cast<size_t>(b)] * bw.weight[k];
        total += bw.weight[k];
      }
      // With no usable bone the vertex keeps its blend-shaped position.
      if (total <= 0) continue;
      // Makes up for skipped bones: weights 0.5 and 0.3 beside a missing 0.2 sum to 0.8 and act as
      // 0.625 and 0.375.
      m /= total;
      verts[i] = Vec3(m * Vec4(verts[i], 1));
      if (!norms.empty()) norms[i] = Normalized(Vec3(m * Vec4(norms[i], 0)));
    }
  }
  // The copy brings over the triangles and UVs; the deformation data is then dropped because it is
  // already applied.
  out = *mesh_;
  out.blendShapes.clear();
  out.boneWeights.clear();
  out.bindposes.clear();
  out.vertices = std::move(verts);
  if (!norms.empty()) out.normals = std::move(norms);
  out.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::localBounds() const { return mesh_ ? mesh_->bounds : Bounds{}; }

const Mesh* SkinnedMeshRenderer::MeshToDraw() {
  if (!Deformed()) return mesh_.get();
  BakeMesh(baked_);
  // Set after the bake, which overwrites the whole mesh. The returned pointer refers to this
  // renderer's own buffer, rewritten by the next bake.
  baked_.dynamic = true;
  return &baked_;
}

}  // namespace engine
