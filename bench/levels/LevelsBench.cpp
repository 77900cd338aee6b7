// Whole levels played headless by the built-in player, from the boot to the next customer, on a
// store of their own: how many simulated seconds of the game run in one wall second. A regular
// level: cookie in milk, the grid cutter and its scraping, toppings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Session.h"
#include "engine/core/Core.h"
#include "engine/services/Services.h"
#include "game/core/ServicesSdk.h"
#include "tests/play/RegularStore.h"

namespace {

using autoplay::Autoplay;

struct Played {
  double simulated = 0, wall = 0;
  bool succeeded = false;
};

// One run of the built-in player over `options`' levels on a fresh store filled by `store`.
Played Play(autoplay::RunOptions options, const std::function<void()>& store) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("dessert-bench-levels-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Played out;
  {
    autoplay::SessionOptions start;
    start.seed = 7;
    start.dataDir = dir.string();
    autoplay::Session session(start);
    store();
    options.seed = 7;
    options.print = [](const std::string&) {};
    Autoplay run(std::move(options));
    const auto wallStart = std::chrono::steady_clock::now();
    const double simulatedStart = engine::Time::unscaledTime();
    engine::SceneManager::LoadScene("Boot");
    run.Begin();
    for (long i = 0; i < 200000 && !run.finished(); ++i) session.engine().Step();
    out.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out.simulated = engine::Time::unscaledTime() - simulatedStart;
    out.succeeded = run.succeeded();
    if (!out.succeeded) std::fprintf(stderr, "the level was not played: %s\n", run.failure().c_str());
  }
  game::SNPCore::Shutdown();
  engine::services::ResetForTests();
  std::filesystem::remove_all(dir);
  return out;
}

void BM_RegularCookieGridToppings(benchmark::State& state) {
  static bool configured = (autoplay::ConfigureApplication(), true);
  (void)configured;
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    autoplay::RunOptions options;
    options.road.kind = game::LevelType::Regular;
    options.picks = {"Cookie", "Milk", "Grid Cut", "Sprinkles"};
    Played p = Play(std::move(options), autoplay::testing::RegularStore());
    if (!p.succeeded) {
      state.SkipWithError("the built-in player did not finish the level");
      return;
    }
    simulated += p.simulated;
    wall += p.wall;
  }
  state.counters["simulated s"] = simulated / static_cast<double>(state.iterations());
  state.counters["simulated s per wall s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_RegularCookieGridToppings)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
