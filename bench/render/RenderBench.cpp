// Rendering costs: a 2,000-vertex mesh rewritten with its normals recalculated every frame,
// one OpenGL frame of a small lit scene at 540 x 960 against an empty frame (the ratio is
// printed at the end), and a frame of a thousand small meshes, where the main thread's time
// (the CPU column) is what issuing the draws costs. The window renders off-screen when there
// is no display.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/TexturePatterns.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GlWindow.h"

using namespace engine;

static void BM_MeshRewriteAndNormals(benchmark::State& state) {
  // 50 x 40 vertices.
  auto mesh = Shapes::PlaneGrid(5, 4, 49, 39);
  mesh->MarkDynamic();
  std::vector<Vec3> rest = mesh->vertices, moved = rest;
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    for (size_t i = 0; i < rest.size(); ++i)
      moved[i] = rest[i] + Vec3(0, 0.1f * std::sin(rest[i].x * 3 + t) * std::cos(rest[i].z * 2 - t), 0);
    mesh->SetVertices(moved);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    benchmark::DoNotOptimize(mesh->normals.data());
  }
  state.counters["vertices"] = static_cast<double>(mesh->vertexCount());
}
BENCHMARK(BM_MeshRewriteAndNormals);

namespace {

std::shared_ptr<Material> Mat(const char* shader, const Color& c) {
  auto m = std::make_shared<Material>(shader);
  m->SetColor(c);
  return m;
}

void AddMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, const Vec3& pos) {
  auto* go = GameObject::Create(mesh->name);
  go->transform()->SetPosition(pos);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::move(mat));
}

// A counter top with a few lit, textured and transparent desserts, a particle puff and a cursor.
void BuildScene() {
  BuildScope scope;
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 6, -8});
  cam->transform()->SetEulerAngles({35, 0, 0});
  cam->AddComponent<Camera>();
  auto* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  auto checker = TexturePatterns::Checker(256, 8, {0.9f, 0.85f, 0.8f, 1}, {0.6f, 0.45f, 0.35f, 1});
  auto floor = Mat("Lit", Colors::White);
  floor->SetMainTexture(checker);
  AddMesh(Shapes::PlaneGrid(12, 12, 20, 20), floor, {0, 0, 0});
  AddMesh(Shapes::Box({1.2f, 1.2f, 1.2f}), Mat("Lit", {0.9f, 0.3f, 0.3f, 1}), {-2, 0.6f, 0});
  auto sphere = Mat("Lit", Colors::White);
  sphere->SetMainTexture(checker);
  AddMesh(Shapes::Sphere(0.7f, 32, 24), sphere, {0, 0.7f, 1});
  AddMesh(Shapes::Torus(0.6f, 0.2f, 48, 24), Mat("Lit", {0.95f, 0.8f, 0.3f, 1}), {2, 0.3f, 0});
  AddMesh(Shapes::Extrude(Shapes::StarOutline(), 0.3f), Mat("Lit", {0.4f, 0.6f, 1, 1}), {-1, 0, -2});
  AddMesh(Shapes::Cylinder(0.8f, 2, 32), Mat("Transparent", {0.6f, 0.9f, 1, 0.4f}), {1, 1, -1.5f});
  auto* puff = GameObject::Create("Puff");
  puff->transform()->SetPosition({0, 1.5f, 1});
  auto* ps = puff->AddComponent<ParticleSystem>();
  ps->main.startSpeed = 1;
  ps->main.startSize = 0.3f;
  ps->main.startLifetime = 2;
  ps->emission.rateOverTime = 50;
  auto* cursor = GameObject::Create("Cursor");
  cursor->transform()->SetPosition({0, 3, -1});
  cursor->transform()->SetEulerAngles({90, 0, 0});
  auto* pj = cursor->AddComponent<Projector>();
  pj->orthographic = true;
  pj->orthographicSize = 0.5f;
  pj->material = Mat("Projector", {1, 1, 1, 0.8f});
  pj->material->SetMainTexture(TexturePatterns::Ring(64, 0.6f, 0.9f, Colors::White));
}

// 1,000 small boxes in a grid under two lights, with eight shared materials (lit, textured,
// liquid, cut at a height, unlit, mixed, bumped and transparent) in turn, so nearly every draw
// changes some state.
void BuildManyDraws() {
  BuildScope scope;
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 14, -16});
  cam->transform()->SetEulerAngles({40, 0, 0});
  cam->AddComponent<Camera>();
  for (float yaw : {-30.0f, 40.0f}) {
    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, yaw, 0});
    sun->AddComponent<Light>()->intensity = 0.6f;
  }
  auto checker = TexturePatterns::Checker(64, 4, {0.9f, 0.85f, 0.8f, 1}, {0.6f, 0.45f, 0.35f, 1});
  std::vector<std::shared_ptr<Material>> mats = {
      Mat("Lit", {0.9f, 0.3f, 0.3f, 1}),    Mat("Lit", Colors::White),
      Mat("Liquid", {0.5f, 0.3f, 0.1f, 1}), Mat("Dissolve", {0.3f, 0.8f, 0.4f, 1}),
      Mat("Unlit", {0.9f, 0.9f, 0.2f, 1}),  Mat("Mix", {0.8f, 0.5f, 0.9f, 1}),
      Mat("Bumped", {0.6f, 0.6f, 1, 1}),    Mat("Transparent", {0.6f, 0.9f, 1, 0.5f})};
  mats[1]->SetMainTexture(checker);
  mats[3]->SetFloat("_Height", 0.1f);
  mats[5]->SetTexture("_BaseTex", checker);
  mats[5]->SetFloat("_Interpolation", 0.5f);
  auto box = Shapes::Box({0.4f, 0.4f, 0.4f});
  for (int i = 0; i < 1000; ++i) {
    float x = static_cast<float>(i % 40) * 0.6f - 12, z = static_cast<float>(i / 40) * 0.6f - 7;
    AddMesh(box, mats[static_cast<size_t>(i) % mats.size()], {x, 0.2f, z});
  }
}

void BuildEmpty() {
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
}

// Every GL call goes through a counting shim once installed, so a frame can report how many
// calls it made; a shim can also skip the real call (draws, to time only their submission).
long glCalls = 0;
bool skipDraws = false;

template <class Tag, class Fn>
struct Counted;
template <class Tag, class R, class... A>
struct Counted<Tag, R (*)(A...)> {
  static inline R (*real)(A...) = nullptr;
  static R Call(A... a) {
    ++glCalls;
    return real(a...);
  }
  static void Install(R (*&slot)(A...)) {
    if (slot == &Call) return;
    real = slot;
    slot = &Call;
  }
};

#define BENCH_GL_TAG(TYPE, Name) \
  struct Tag##Name {};
DESSERT_GL_FUNCTIONS(BENCH_GL_TAG)
#undef BENCH_GL_TAG

void SkippableDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  ++glCalls;
  if (!skipDraws) Counted<TagDrawElements, PFNGLDRAWELEMENTSPROC>::real(mode, count, type, indices);
}

void InstallCounters() {
#define BENCH_GL_INSTALL(TYPE, Name) Counted<Tag##Name, PFNGL##TYPE##PROC>::Install(gl::Name);
  DESSERT_GL_FUNCTIONS(BENCH_GL_INSTALL)
#undef BENCH_GL_INSTALL
  gl::DrawElements = &SkippableDrawElements;
}

// submitOnly: meshes are not drawn (the driver's vertex work is left out), so the figure is
// what the engine and the GL state calls cost on the main thread.
void GlFrame(benchmark::State& state, void (*build)(), bool submitOnly = false) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine eng;
  build();
  GlWindow window;
  if (!window.Open(WindowOptions{})) {
    state.SkipWithError("no OpenGL 3.3 window");
    return;
  }
  InstallCounters();
  // Warm up: uploads happen on the first frame.
  for (int i = 0; i < 3; ++i) window.Frame(1.0f / 60);
  gl::Finish();
  skipDraws = submitOnly;
  long calls = 0, frames = 0;
  for (auto _ : state) {
    long before = glCalls;
    window.Frame(1.0f / 60);
    calls += glCalls - before;
    ++frames;
    gl::Finish();  // count the drawing, not only the submission
    window.Present();
  }
  skipDraws = false;
  state.counters["draws"] = window.backend() ? window.backend()->lastDrawCalls() : 0;
  state.counters["gl_calls"] = frames ? static_cast<double>(calls) / static_cast<double>(frames) : 0;
}

void BM_GlFrameEmpty(benchmark::State& state) { GlFrame(state, BuildEmpty); }
void BM_GlFrameScene(benchmark::State& state) { GlFrame(state, BuildScene); }
void BM_GlFrameManyDraws(benchmark::State& state) { GlFrame(state, BuildManyDraws); }
void BM_GlSubmitManyDraws(benchmark::State& state) { GlFrame(state, BuildManyDraws, true); }

}  // namespace

BENCHMARK(BM_GlFrameEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlFrameScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlFrameManyDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlSubmitManyDraws)->Unit(benchmark::kMillisecond);

namespace {
// Prints the scene frame's cost as a multiple of the empty frame's after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto e = times_.find("BM_GlFrameEmpty"), s = times_.find("BM_GlFrameScene");
    if (e != times_.end() && s != times_.end() && e->second > 0)
      std::printf("scene frame / empty frame at 540 x 960: %.2f\n", s->second / e->second);
  }

 private:
  std::map<std::string, double> times_;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
