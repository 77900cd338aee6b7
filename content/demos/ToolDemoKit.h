// Small builders shared by the tool demo scenes: materials, drawn objects, the camera and light,
// and the log line each demo's driver writes for its steps.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace demo {

inline std::shared_ptr<engine::Material> Mat(const engine::Color& c, const char* shader = "Lit") {
  auto m = std::make_shared<engine::Material>(shader);
  m->SetColor(c);
  return m;
}

inline engine::GameObject* Put(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> mat, const engine::Vec3& pos,
                               engine::Transform* parent = nullptr) {
  auto* go = engine::GameObject::Create(name, parent);
  go->transform()->SetPosition(pos);
  go->AddComponent<engine::MeshFilter>(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>(std::move(mat));
  return go;
}

// The main camera at pos looking at target, a warm key light and a soft fill.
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

// "<Demo>: what happened", one line per step of a demo.
inline void Step(const char* demo, const std::string& what) { engine::Log::Info(std::string(demo) + ": " + what); }

}  // namespace demo
