// Whole levels of the real game played headless by the built-in player, from the level's start to
// the dessert in the customer's hands: simulated seconds per wall second (the "sim_per_wall"
// counter; the goal is 100 or more). A regular level per ingredient (each has its own opening),
// the scoop level, and a level of every other kind. The boot and the road to the level are left
// out.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/GameState.h"
#include "app/autoplay/Session.h"
#include "engine/core/Core.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/catalogues/ScoopManager.h"
#include "game/core/CustomerManager.h"
#include "game/core/SNPCore.h"
#include "tests/play/RegularStore.h"

namespace {

using game::LevelType;
using Setup = std::function<void()>;

bool Served() {
  game::CustomerManager* customers = game::CustomerManager::Instance();
  return customers && customers->customer && customers->customer->item;
}

// One level of the kind on a fresh store that setup fills; false when it was not served.
bool PlayOne(LevelType kind, const Setup& setup, const std::vector<std::string>& picks, double* simulated,
             double* wall) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dessert-bench-levels-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  autoplay::SessionOptions start;
  start.seed = 7;
  start.dataDir = dir.string();
  auto session = std::make_unique<autoplay::Session>(start);
  setup();
  autoplay::RunOptions options;
  options.seed = 7;
  options.road.kind = kind;
  options.picks = picks;
  options.print = [](const std::string&) {};
  auto run = std::make_unique<autoplay::Autoplay>(std::move(options));
  engine::SceneManager::LoadScene("Boot");
  run->Begin();
  // The boot and the road to the level's start are not the level's.
  long frame = 0;
  for (; frame < 60L * 120 && autoplay::GameState::LevelsStarted() == 0 && !run->finished(); ++frame)
    session->engine().Step();
  const auto began = std::chrono::steady_clock::now();
  const double simBegan = engine::Time::unscaledTime();
  for (; frame < 60L * 600 && !Served() && !run->finished(); ++frame) session->engine().Step();
  *wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  *simulated = engine::Time::unscaledTime() - simBegan;
  const bool served = Served();
  run.reset();
  session.reset();
  game::SNPCore::Shutdown();
  engine::services::ResetForTests();
  std::filesystem::remove_all(dir);
  return served;
}

void Level(benchmark::State& state, LevelType kind, Setup setup, std::vector<std::string> picks = {}) {
  static bool configured = (autoplay::ConfigureApplication(), true);
  (void)configured;
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    double s = 0, w = 0;
    if (!PlayOne(kind, setup, picks, &s, &w)) {
      state.SkipWithError("the level was not served");
      return;
    }
    simulated += s;
    wall += w;
  }
  state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
  state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
}

// A store whose first run brings the count of 2 on to 3, where the kind menu offers a choice.
Setup AtCountThree(Setup more) {
  return [more] {
    engine::Prefs::SetInt("NlevelCount", 2);
    engine::Prefs::SetInt("DailyItemIndex", 1000);
    more();
  };
}

// A regular store past the first levels with a kind, the cone's dip and the toppings unlocked.
Setup KindStore(const char* unlockKey) {
  return [unlockKey] {
    autoplay::testing::RegularStore()();
    engine::Prefs::SetInt(unlockKey, 1);
    engine::Prefs::SetInt("dipUnlocked", 1);
    engine::Prefs::SetInt("NToppingsUnlocked", 1);
  };
}

void BM_Regular(benchmark::State& state, const char* ingredient) {
  Level(state, LevelType::Regular, autoplay::testing::RegularStore(), {ingredient, "Milk", "Grid Cut", "Sprinkles"});
}
#define REGULAR(id, ingredient) \
  BENCHMARK_CAPTURE(BM_Regular, id, ingredient)->Unit(benchmark::kMillisecond)->Iterations(3)
REGULAR(Jelly, "Jelly");
REGULAR(Watermelon, "Watermelon");
REGULAR(Banana, "Banana");
REGULAR(CandyButtons, "Candy Buttons");
REGULAR(Cookie, "Cookie");
REGULAR(TortillaChips, "Tortilla Chips");
REGULAR(HotDog, "Hot Dog");
REGULAR(Cake, "Cake");
REGULAR(Poop, "Poop");
REGULAR(Donut, "Donut");
REGULAR(Pizza, "Pizza");
REGULAR(Chocolate, "Chocolate");
#undef REGULAR

// The sixth level is the scoop level: a flavour scooped in place of an opened ingredient.
void BM_Scoop(benchmark::State& state) {
  Level(state, LevelType::Regular,
        [] {
          autoplay::testing::RegularStore(6)();
          autoplay::testing::UnlockEvery<game::ScoopProperties>("Scoop_");
        },
        {"Chocolate", "Milk", "Grid Cut", "Gems"});
}
BENCHMARK(BM_Scoop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PopsicleWithToppings(benchmark::State& state) {
  Level(state, LevelType::Popsicle, AtCountThree([] {
          engine::Prefs::SetInt("PopsicleUnlocked", 1);
          engine::Prefs::SetInt("NToppingsUnlocked", 1);
        }));
}
BENCHMARK(BM_PopsicleWithToppings)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SnowCone(benchmark::State& state) {
  Level(state, LevelType::SnowCone, AtCountThree([] { engine::Prefs::SetInt("SnowConeUnlocked", 1); }));
}
BENCHMARK(BM_SnowCone)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConeDippedAndTopped(benchmark::State& state) {
  Level(state, LevelType::IceCreamCone, KindStore("ConeUnlocked"));
}
BENCHMARK(BM_ConeDippedAndTopped)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WaffleWithToppings(benchmark::State& state) { Level(state, LevelType::Waffle, KindStore("WaffleUnlocked")); }
BENCHMARK(BM_WaffleWithToppings)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
