// Base of everything that draws a mesh with materials: MeshRenderer and SkinnedMeshRenderer.
// Materials are shared until material()/materials() is asked for: those hand out this
// renderer's own copies, made once each. Sub-mesh i draws with material i.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter;

class Renderer : public Component {
 public:
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);

  // This renderer's own copy of the first material (a new default one when there is none).
  std::shared_ptr<Material> material();
  // Taken as this renderer's own, in the first slot.
  void SetMaterial(std::shared_ptr<Material> m);
  // Own copies of all materials.
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> m);

  // The mesh's bounds in world space.
  Bounds bounds() const;
  virtual Bounds localBounds() const = 0;
  // The mesh to draw now in this object's space (skinned renderers bake theirs); null: nothing.
  virtual const Mesh* MeshToDraw() = 0;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> own_;
};

// Draws the MeshFilter of its object.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> sharedMaterial) { SetSharedMaterial(std::move(sharedMaterial)); }
  Bounds localBounds() const override;
  const Mesh* MeshToDraw() override;

 private:
  // The object's filter, remembered so drawing does not search the components every frame.
  MeshFilter* Filter() const;
  mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
