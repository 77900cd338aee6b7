// The tools' fixture with helpers for the mesh tools' tests: an object drawing a mesh, and a
// check that a vector holds no infinity or NaN.
#pragma once
#include <cmath>
#include <memory>

#include "ToolFixture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace game::testing {

class MeshToolFixture : public ToolFixture {
 protected:
  static engine::GameObject* MeshObject(const char* name, std::shared_ptr<engine::Mesh> mesh,
                                        const engine::Vec3& pos = engine::Vec3(0)) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>();
    return go;
  }
  static bool Finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

}  // namespace game::testing
