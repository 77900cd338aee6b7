// The hand tools' costs: one morph frame on the content's spread (the probe's cast, the
// deforming step, normals and the collider's refit) and one whole headless frame of the
// spreading stage under a stroke with 300 smashed bits lying at rest around the heap.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/demos/ToolDemoStage.h"
#include "content/tools/Surfaces.h"
#include "content/tools/ToolParts.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/core/InputManager.h"
#include "game/tools/ShapesMorphers.h"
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

}  // namespace

BENCHMARK_MAIN();
