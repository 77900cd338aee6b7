// One frame of 1,000 objects, each moved by one running tween (against the same scene without
// tweens, for the tween system's share).
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
void Frame(benchmark::State& state, bool tweened) {
  Engine eng;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("o");
    // Repeats for ever, so every measured frame advances all 1,000.
    if (tweened) DOMoveY(go->transform(), 5, 1.0f + i * 0.001f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
  }
  eng.Step();
  for (auto _ : state) eng.Step();
  state.SetItemsProcessed(state.iterations() * 1000);
}
}  // namespace

BENCHMARK_CAPTURE(Frame, no_tween, false)->Name("Frame/1000_objects_no_tween");
BENCHMARK_CAPTURE(Frame, one_tween, true)->Name("Frame/1000_objects_one_tween_each");

BENCHMARK_MAIN();
