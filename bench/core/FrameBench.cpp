// Frames of a scene of 1,000 objects with a component each, a frame that destroys 2,000
// objects each running a routine, and look-ups by name in a scene of 5,000 objects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Core.h"

using namespace engine;

namespace {
struct Spinner : Component {
  float angle = 0;
  void OnFrame() override { angle += Time::deltaTime(); }
};
// Overrides no per-frame callback, like most components of a scene.
struct Idle : Component {
  int value = 0;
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

// One object in ten overrides OnFrame; the rest are idle.
void FrameFewOverride(benchmark::State& state) {
  Engine eng;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("o");
    if (i % 10 == 0)
      go->AddComponent<Spinner>();
    else
      go->AddComponent<Idle>();
  }
  eng.Step();
  for (auto _ : state) eng.Step();
  state.SetItemsProcessed(state.iterations() * 1000);
}

// The frame in which 2,000 objects, each with a waiting routine, are destroyed.
void FrameDestroying(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine eng;
  std::vector<GameObject*> objects;
  for (auto _ : state) {
    state.PauseTiming();
    objects.clear();
    for (int i = 0; i < count; ++i) {
      GameObject* go = GameObject::Create("o");
      go->AddComponent<Waiter>();
      objects.push_back(go);
    }
    eng.Step();
    for (GameObject* go : objects) Destroy(go);
    state.ResumeTiming();
    eng.Step();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// A look-up by name among 5,000 objects, as screens and players do every frame: of a name that
// is shown, of one that is hidden, and of one that no object has.
void FindByName(benchmark::State& state, const char* name) {
  Engine eng;
  for (int i = 0; i < 5000; ++i) GameObject::Create("o" + std::to_string(i % 500));
  GameObject::Create("Shown");
  GameObject::Create("Hidden")->SetActive(false);
  eng.Step();
  for (auto _ : state) benchmark::DoNotOptimize(GameObject::Find(name));
}
}  // namespace

BENCHMARK_CAPTURE(FindByName, shown, "Shown");
BENCHMARK_CAPTURE(FindByName, hidden, "Hidden");
BENCHMARK_CAPTURE(FindByName, absent, "Absent");
BENCHMARK_TEMPLATE(Frame, Spinner)->Name("Frame/1000_objects_all_override_OnFrame");
BENCHMARK(FrameFewOverride)->Name("Frame/1000_objects_100_override_OnFrame");
BENCHMARK_TEMPLATE(Frame, Idle)->Name("Frame/1000_objects_none_override");
BENCHMARK_TEMPLATE(Frame, Waiter)->Name("Frame/1000_objects_one_routine_each");
BENCHMARK(FrameDestroying)->Name("Frame/destroying_objects_with_a_routine")->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
