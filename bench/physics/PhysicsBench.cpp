// Physics costs the game leans on: many small pieces settling on a mesh, and a deformed mesh
// collider that is rebuilt and box-cast several times a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// A flat grid of nx x nz vertices, `size` across, centred on the origin.
std::shared_ptr<Mesh> Grid(int nx, int nz, float size) {
  auto mesh = std::make_shared<Mesh>();
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x)
      mesh->vertices.push_back(Vec3((float(x) / (nx - 1) - 0.5f) * size, 0, (float(z) / (nz - 1) - 0.5f) * size));
  std::vector<std::uint32_t> tris;
  for (int z = 0; z + 1 < nz; ++z)
    for (int x = 0; x + 1 < nx; ++x) {
      auto i = std::uint32_t(z * nx + x), r = i + 1, u = i + std::uint32_t(nx), ur = u + 1;
      tris.insert(tris.end(), {i, u, r, r, u, ur});
    }
  mesh->SetTriangles(tris);
  return mesh;
}

constexpr int kSettleSteps = 150;  // three seconds: the drop and the settling

// 300 pieces of 0.1 to 0.3 units (boxes, balls and capsules) dropped onto a mesh floor; the
// time is per physics step, averaged over their fall and settling.
void BM_SettleOnMeshFloor(benchmark::State& state) {
  Log::SetPrintLevel(LogLevel::Error);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Engine eng;
      GameObject* floor = GameObject::Create("Floor");
      floor->AddComponent<MeshCollider>()->SetSharedMesh(Grid(31, 31, 12));
      std::mt19937 rng(7);
      std::uniform_real_distribution<float> spread(-3, 3), height(0.3f, 4), size(0.1f, 0.3f), angle(0, 360);
      for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Piece");
        go->transform()->SetPosition(Vec3(spread(rng), height(rng), spread(rng)));
        go->transform()->SetEulerAngles(Vec3(angle(rng), angle(rng), angle(rng)));
        float s = size(rng);
        if (i % 3 == 0) {
          go->AddComponent<BoxCollider>()->SetSize(Vec3(s));
        } else if (i % 3 == 1) {
          go->AddComponent<SphereCollider>()->SetRadius(s / 2);
        } else {
          auto* c = go->AddComponent<CapsuleCollider>();
          c->SetRadius(s / 4);
          c->SetHeight(s);
        }
        go->AddComponent<Rigidbody>();
      }
      PhysicsWorld& world = eng.GetSystem<PhysicsWorld>();
      world.SyncTransforms();
      state.ResumeTiming();
      for (int i = 0; i < kSettleSteps; ++i) world.PhysicsStep(0.02f);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["step"] = benchmark::Counter(kSettleSteps, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_SettleOnMeshFloor)->Arg(300)->Unit(benchmark::kMillisecond);

enum class Rebuild { Refit, NewTriangles, Convex };

// One mesh collider of 2,000 vertices whose mesh changes before every box cast: a refit when
// the triangles stay (a deformed surface), a full rebuild when they change, or a new hull.
void BM_MeshRebuildAndBoxCast(benchmark::State& state) {
  Log::SetPrintLevel(LogLevel::Error);
  const auto mode = static_cast<Rebuild>(state.range(0));
  Engine eng;
  auto mesh = Grid(50, 40, 4);  // 2,000 vertices
  GameObject* go = GameObject::Create("Surface");
  auto* collider = go->AddComponent<MeshCollider>();
  collider->SetConvex(mode == Rebuild::Convex);
  collider->SetSharedMesh(mesh);
  const std::vector<std::uint32_t> tris = mesh->triangles();
  std::vector<std::uint32_t> flipped = tris;
  for (size_t i = 0; i < flipped.size(); i += 3) std::swap(flipped[i + 1], flipped[i + 2]);
  RaycastHit hit;
  Physics::BoxCast(Vec3(0, 5, 0), Vec3(0.3f, 0.1f, 0.3f), Vec3(0, -1, 0), hit);
  int n = 0;
  int hits = 0;
  for (auto _ : state) {
    // A bump that travels across the surface, as a spatula pushing a spread would make.
    float cx = std::sin(n * 0.1f) * 1.5f;
    for (Vec3& v : mesh->vertices) v.y = 0.3f * std::exp(-((v.x - cx) * (v.x - cx) + v.z * v.z));
    if (mode == Rebuild::NewTriangles)
      mesh->SetTriangles(n % 2 ? tris : flipped);
    else
      mesh->MarkChanged();
    hits += Physics::BoxCast(Vec3(cx, 5, 0), Vec3(0.3f, 0.1f, 0.3f), Vec3(0, -1, 0), hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit.distance);
    ++n;
  }
  if (hits != n) state.SkipWithError("the box cast missed the surface");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeshRebuildAndBoxCast)
    ->ArgName("mode")  // 0 refit, 1 new triangles, 2 convex hull
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// A spatula's probe box-cast down onto a still, rumpled surface of 2,000 vertices, over a new
// spot each time: the cast alone, with no mesh edit to refit.
void BM_BoxCastOntoRumpledMesh(benchmark::State& state) {
  Log::SetPrintLevel(LogLevel::Error);
  Engine eng;
  auto mesh = Grid(50, 40, 4);
  for (Vec3& v : mesh->vertices)
    v.y = 0.04f * std::sin(9 * v.x) * std::cos(7 * v.z) + 0.3f * std::exp(-(v.x * v.x + v.z * v.z));
  GameObject* go = GameObject::Create("Surface");
  go->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  RaycastHit hit;
  int n = 0;
  int hits = 0;
  for (auto _ : state) {
    const Vec3 over(std::sin(n * 0.1f) * 1.5f, 5, std::cos(n * 0.07f) * 1.2f);
    hits += Physics::BoxCast(over, Vec3(0.3f, 0.1f, 0.3f), Vec3(0, -1, 0), hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit.distance);
    ++n;
  }
  if (hits != n) state.SkipWithError("the box cast missed the surface");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoxCastOntoRumpledMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
