// What the soft-body, jelly and slicing demos build besides the tools' own parts: a material of
// any built-in shader, and a camera of their own with a key and a fill light.
#pragma once
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace content::demos {

inline std::shared_ptr<engine::Material> ShaderMaterial(const char* shader, const engine::Color& c) {
  auto m = std::make_shared<engine::Material>(shader);
  m->SetColor(c);
  return m;
}

// The main camera at pos looking at target (when they differ), a warm key light and a soft fill.
inline engine::Camera* CameraAndLights(const engine::Vec3& pos, const engine::Vec3& target,
                                       const engine::Color& background) {
  engine::RenderSettings::SetAmbientLight({0.42f, 0.40f, 0.45f, 1});
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition(pos);
  if (target != pos) cam->transform()->LookAt(target);
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->backgroundColor = background;
  auto* sun = engine::GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -35, 0});
  sun->AddComponent<engine::Light>()->color = {1, 0.96f, 0.9f, 1};
  auto* fill = engine::GameObject::Create("Fill");
  fill->transform()->SetEulerAngles({20, 150, 0});
  fill->AddComponent<engine::Light>()->intensity = 0.25f;
  return camera;
}

}  // namespace content::demos
