/*
 * Keeps a renderer's materials and a parallel list of flags saying which of them are its own. The
 * shared setters clear the flags they touch; material() and materials() clone a slot that is not
 * yet flagged and flag it, so later calls return the same copy. The two lists must keep equal
 * length. MeshRenderer takes its mesh and bounds from the object's filter.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  own_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    own_.push_back(false);
  } else {
    materials_[0] = std::move(m);
    own_[0] = false;
  }
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) {
    // An empty list gains a default slot here, while materials() leaves it empty.
    materials_.push_back(std::make_shared<Material>());
    own_.push_back(true);
  } else if (!own_[0] || !materials_[0]) {
    materials_[0] = materials_[0] ? materials_[0]->Clone() : std::make_shared<Material>();
    own_[0] = true;
  }
  return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // SetSharedMaterial guarantees slot 0 but marks it shared, so the flag is set after it.
  own_[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i)
    if (!own_[i] || !materials_[i]) {
      materials_[i] = materials_[i] ? materials_[i]->Clone() : std::make_shared<Material>();
      own_[i] = true;
    }
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  own_.assign(materials_.size(), true);
}

Bounds Renderer::bounds() const { return TransformBounds(transform()->localToWorldMatrix(), localBounds()); }

void Renderer::OnEnabled() { RenderSystem::AddTo<Renderer>(&RenderSystem::renderers, this); }
void Renderer::OnDisabled() { RenderSystem::RemoveFrom<Renderer>(&RenderSystem::renderers, this); }

MeshFilter* MeshRenderer::Filter() const {
  // A miss is not remembered, so a filter added later is still found.
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_.get();
}

Bounds MeshRenderer::localBounds() const {
  auto* f = Filter();
  return f && f->sharedMesh() ? f->sharedMesh()->bounds : Bounds{};
}

const Mesh* MeshRenderer::MeshToDraw() {
  auto* f = Filter();
  return f ? f->sharedMesh().get() : nullptr;
}

}  // namespace engine
