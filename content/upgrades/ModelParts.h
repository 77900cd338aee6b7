// Small builders for the procedural models of the tool skins and the shop: a lit material and
// a child object carrying a mesh, placed in its parent's space.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace content {

inline std::shared_ptr<engine::Material> LitMaterial(const engine::Color& color,
                                                     std::shared_ptr<engine::Texture2D> texture = nullptr) {
  auto m = std::make_shared<engine::Material>("Lit");
  m->SetColor(color);
  if (texture) m->SetMainTexture(std::move(texture));
  return m;
}

inline engine::GameObject* MeshPart(const std::string& name, engine::Transform* parent,
                                    std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                    const engine::Vec3& position, const engine::Vec3& euler = engine::Vec3(0),
                                    const engine::Vec3& scale = engine::Vec3(1)) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<engine::MeshFilter>(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>(std::move(material));
  return go;
}

}  // namespace content
