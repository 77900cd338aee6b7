// One frame of a scene of 1,000 objects with a component each.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {
struct Spinner : Component {
  float angle = 0;
  void OnFrame() override { angle += Time::deltaTime(); }
};
struct Waiter : Component {
  int ticks = 0;
  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
  void OnStart() override { StartRoutine(Loop()); }
};

template <class C>
void Frame(benchmark::State& state) {
  Engine eng;
  for (int i = 0; i < 1000; ++i) GameObject::Create("o")->AddComponent<C>();
  eng.Step();
  for (auto _ : state) eng.Step();
  state.SetItemsProcessed(state.iterations() * 1000);
}
}  // namespace

BENCHMARK_TEMPLATE(Frame, Spinner)->Name("Frame/1000_objects_empty_component");
BENCHMARK_TEMPLATE(Frame, Waiter)->Name("Frame/1000_objects_one_routine_each");

BENCHMARK_MAIN();
