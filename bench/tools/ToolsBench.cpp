// The hand tools' costs: one morph frame on the content's spread (the probe's cast, the
// deforming step, normals and the collider's refit), one whole headless frame of the
// spreading stage under a stroke with 300 smashed bits lying at rest around the heap, and the
// slicer's frames over a long drag across three cakes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "content/demos/ToolDemoStage.h"
#include "content/tools/Surfaces.h"
#include "content/tools/ToolParts.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/core/InputManager.h"
#include "game/tools/ShapesMorphers.h"
#include "game/tools/SpatulaController.h"
#include "game/tools/SpatulaManager.h"

namespace {

using namespace engine;

// A point of a stroke that sweeps the heap back and forth, near and far.
Vec3 Stroke(int frame) {
  float t = static_cast<float>(frame) / 60;
  return {1.0f * std::sin(t * 2.3f), 0.45f, 1.1f * std::sin(t * 5.1f)};
}

void BM_MorphFrame(benchmark::State& state) {
  Log::SetPrintLevel(LogLevel::Error);
  Engine eng;
  GameObject* tool = GameObject::Create("Tool");
  tool->AddComponent<BoxCollider>()->SetSize({0.5f, 0.06f, 0.55f});
  GameObject* p = GameObject::Create("Probe", tool->transform());
  p->transform()->SetLocalPosition({0, 0.15f, 0});
  auto* probe = p->AddComponent<game::SpatulaBoxCast>();
  probe->layerMask = 1 << content::tools::kMorphSurfaceLayer;
  GameObject* surface = content::tools::BuildSpread(nullptr, {1, 0.3f, 0.4f, 1}, probe);
  surface->SetActive(true);
  eng.Step();
  auto* spread = surface->GetComponent<game::SpreadShapesMorpher>();
  int frame = 0, hits = 0;
  for (auto _ : state) {
    tool->transform()->SetPosition(Stroke(frame++));
    RaycastHit hit;
    if (probe->Raycast(hit)) {
      spread->ManipulatePoints(hit.point);
      ++hits;
    }
  }
  state.counters["vertices"] = static_cast<double>(spread->morph().vertexCount());
  state.counters["hit share"] = static_cast<double>(hits) / std::max(frame, 1);
}
BENCHMARK(BM_MorphFrame)->Unit(benchmark::kMicrosecond);

// The spreading stage as the SpreadDemo sets it up, with 300 bits settled first; each iteration
// is one frame of the engine with the finger dragging the spatula over the heap.
void BM_SpreadingFrame(benchmark::State& state) {
  const float kRing = static_cast<float>(state.range(0)) / 100;
  Log::SetPrintLevel(LogLevel::Error);
  Prefs::OpenInMemory();
  services::ResetForTests();
  Screen::SetSize(540, 960);
  Engine eng;
  eng.GetSystem<InputSystem>();
  game::IngredientLevelManager* level = nullptr;
  GameObject* spread = nullptr;
  game::SpatulaManager* rig = nullptr;
  {
    BuildScope build;
    content::demos::ToolStage stage = content::demos::BuildToolStage(9, true);
    level = stage.level;
    rig = content::demos::AddSpatulaRig(stage);
    spread =
        content::tools::BuildSpread(stage.root->transform(), {1, 0.3f, 0.4f, 1}, content::demos::RigProbes(rig)[1]);
    spread->SetActive(true);
    // 300 bits on a ring round the heap, where smashing throws them, beyond the box of the sheet
    // (a refitted mesh collider wakes every body inside its box).
    const Prefab* bit = Prefabs::Load("Tools/PieceCube");
    for (int i = 0; i < 300; ++i) {
      float a = static_cast<float>(i) * 2.399963f, r = kRing + 0.5f * static_cast<float>(i % 5) / 4;
      Instantiate(bit, Vec3(r * std::cos(a), 0.06f + 0.1f * static_cast<float>(i % 3), r * std::sin(a)), QuatIdentity,
                  level->SmashedJellyPieces->transform());
    }
  }
  // The bits fall and go to sleep; then the rig is made ready to spread, as piling leaves it.
  for (int i = 0; i < 300; ++i) eng.Step();
  if (auto* input = game::InputManager::Instance()) input->isRotated = true;
  game::SpatulaSpread* left = rig->spatulas[0].get();
  left->gameObject()->SetActive(false);
  rig->pileControllers[1]->gameObject()->SetActive(true);
  level->currentLevelState = game::LevelStates::SPREADING;
  level->spreadingPercentToComplete = 101;  // spreads on for as long as the benchmark runs
  rig->ChangeToSpreadState();
  eng.Step();
  Input::Feed({PointerAction::Down, {270, 480}});
  eng.Step();
  int frame = 0;
  for (auto _ : state) {
    float t = static_cast<float>(frame++) / 60;
    Input::Feed({PointerAction::Move, {270 + 90 * std::sin(t * 4.8f), 480 + 110 * std::sin(t * 1.9f)}});
    eng.Step();
  }
  state.counters["spread"] = spread->GetComponent<game::SpreadShapesMorpher>()->Fraction();
  int awake = 0;
  for (auto* body : level->SmashedJellyPieces->GetComponentsInChildren<Rigidbody>())
    awake += body->IsSleeping() ? 0 : 1;
  state.counters["bits awake"] = awake;
  Prefs::Close();
}
// The argument is the inner radius of the ring of bits, in hundredths: 250 lies beyond the
// sheet's box, 170 inside its corners.
BENCHMARK(BM_SpreadingFrame)->Arg(250)->Arg(170)->Unit(benchmark::kMicrosecond);

// The slicer held over the three cakes of the SliceDemo for 600 frames: its line climbs slowly
// up through them, rocking about the middle cake, so every frame takes a sliver off each cake it
// reaches and crosses the faces the frames before left. Each iteration is the whole drag; the
// counters give a frame's time over the first and the last 60 frames, and the vertices of a cake
// at most and at the end: a cut must not cost more for the cuts before it.
void BM_SliceDrag(benchmark::State& state) {
  constexpr int kFrames = 600, kWindow = 60;
  Log::SetPrintLevel(LogLevel::Error);
  double first = 0, last = 0, most = 0, end = 0, cuts = 0;
  int runs = 0;
  for (auto _ : state) {
    Engine eng;
    std::vector<MeshFilter*> cakes;
    auto cakeMesh = Shapes::Cylinder(0.45f, 0.55f, 32);
    for (int i = 0; i < 3; ++i) {
      GameObject* cake = GameObject::Create("Cake " + std::to_string(i + 1));
      cake->transform()->SetPosition({-1.1f + 1.1f * static_cast<float>(i), 0, 5.5f});
      cakes.push_back(cake->AddComponent<MeshFilter>(cakeMesh));
      cake->AddComponent<MeshRenderer>();
      cake->tag = "Sliceable";
    }
    auto* spatula = GameObject::Create("Slicer")->AddComponent<game::SpatulaController>();
    spatula->ObjectContainer = GameObject::Create("Pieces")->transform();
    spatula->StartTrans = GameObject::Create("Line Start")->transform();
    spatula->EndTrans = GameObject::Create("Line End")->transform();
    spatula->Scrape = true;
    eng.Step();
    for (int f = 0; f < kFrames; ++f) {
      float t = static_cast<float>(f) / kFrames;
      float angle = glm::radians(8.0f) * std::sin(static_cast<float>(f) / 60 * 4.2f);
      Vec3 centre(0, -0.3f + 0.6f * t, 5.5f), half = Vec3(std::cos(angle), std::sin(angle), 0) * 1.8f;
      spatula->StartTrans->SetPosition(centre - half);
      spatula->EndTrans->SetPosition(centre + half);
      auto start = std::chrono::steady_clock::now();
      eng.Step();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (f < kWindow) first += ms;
      if (f >= kFrames - kWindow) last += ms;
      cuts += static_cast<double>(spatula->lastCuts.size());
      for (MeshFilter* cake : cakes) most = std::max(most, static_cast<double>(cake->sharedMesh()->vertexCount()));
    }
    for (MeshFilter* cake : cakes) end += static_cast<double>(cake->sharedMesh()->vertexCount()) / 3;
    ++runs;
  }
  runs = std::max(runs, 1);
  state.counters["first ms/frame"] = first / (kWindow * runs);
  state.counters["last ms/frame"] = last / (kWindow * runs);
  state.counters["cuts"] = cuts / runs;
  state.counters["cake vertices most"] = most;
  state.counters["cake vertices end"] = end / runs;
}
BENCHMARK(BM_SliceDrag)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
