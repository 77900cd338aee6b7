// Small scenes for the physics tests: one headless engine per test, stepped one physics step
// (0.02 s) per frame, and helpers that build boxes, spheres and meshes.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace engine::testkit {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_ = std::make_unique<Engine>(); }
  void TearDown() override {
    engine_.reset();
    LayerMask::ResetLayerNames();
  }
  Engine& eng() { return *engine_; }
  // One frame of exactly one physics step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(0.02f);
  }

  static GameObject* Box(const std::string& name, const Vec3& pos, const Vec3& size = Vec3(1),
                         bool body = false, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    if (body) go->AddComponent<Rigidbody>();
    return go;
  }
  static GameObject* Ball(const std::string& name, const Vec3& pos, float radius, bool body = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    if (body) go->AddComponent<Rigidbody>();
    return go;
  }
  // A static floor whose top is at y = 0.
  static GameObject* Floor(float half = 10) { return Box("Floor", Vec3(0, -0.5f, 0), Vec3(half * 2, 1, half * 2)); }

 private:
  std::unique_ptr<Engine> engine_;
};

// A flat grid in the xz plane of n x n quads, `size` across, centred on the origin.
inline std::shared_ptr<Mesh> GridMesh(int n, float size) {
  auto mesh = std::make_shared<Mesh>();
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      mesh->vertices.push_back(Vec3((float(x) / n - 0.5f) * size, 0, (float(z) / n - 0.5f) * size));
  std::vector<std::uint32_t> tris;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      std::uint32_t i = std::uint32_t(z * (n + 1) + x);
      std::uint32_t r = i + 1, u = i + std::uint32_t(n + 1), ur = u + 1;
      tris.insert(tris.end(), {i, u, r, r, u, ur});
    }
  mesh->SetTriangles(tris);
  return mesh;
}

// Records the contact and trigger callbacks an object receives, as "Begin:Other" and so on.
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  std::vector<std::string>* mirror = nullptr;  // also written, for objects that get destroyed
  std::vector<Collision> collisions;  // copies of what Begin and Stay handed over
  void OnContactBegin(const Collision& c) override { Add("Begin", c); }
  void OnContactStay(const Collision& c) override { Add("Stay", c); }
  void OnContactEnd(const Collision& c) override { Add("End", c); }
  void OnTriggerBegin(Collider* other) override { Push("TriggerBegin:" + other->gameObject()->name); }
  void OnTriggerEnd(Collider* other) override { Push("TriggerEnd:" + other->gameObject()->name); }
  int Count(const std::string& e) const {
    int n = 0;
    for (auto& s : events) n += s == e;
    return n;
  }
  // The events with consecutive repeats folded: Begin, Stay, Stay, End -> Begin, Stay, End.
  std::vector<std::string> Phases() const {
    std::vector<std::string> out;
    for (auto& s : events)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }

 private:
  void Push(const std::string& e) {
    events.push_back(e);
    if (mirror) mirror->push_back(e);
  }
  void Add(const char* phase, const Collision& c) {
    Push(std::string(phase) + ":" + c.collider->gameObject()->name);
    if (std::string(phase) != "End") collisions.push_back(c);
  }
};

}  // namespace engine::testkit
