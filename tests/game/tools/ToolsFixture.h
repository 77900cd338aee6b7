// A fresh headless engine for each test, with helpers that put meshes and bodies in the scene.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"

namespace game::testing {

class ToolsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::InitState(7);
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    eng = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    eng.reset();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
  }

  // An object drawing mesh at pos.
  static engine::GameObject* MeshObject(const char* name, std::shared_ptr<engine::Mesh> mesh,
                                        const engine::Vec3& pos = engine::Vec3(0)) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>();
    return go;
  }

  void Restart() {
    eng.reset();
    eng = std::make_unique<engine::Engine>();
  }

  static bool Finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

  std::unique_ptr<engine::Engine> eng;
};

}  // namespace game::testing
