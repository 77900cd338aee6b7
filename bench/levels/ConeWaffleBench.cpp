// Whole cone and waffle levels played headless by the built-in player, from the customer at the
// counter to the next one: how many simulated seconds of play one wall second runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Session.h"
#include "engine/core/Core.h"
#include "engine/store/Prefs.h"

namespace {

using autoplay::Autoplay;
using autoplay::RunOptions;
using autoplay::Session;
using autoplay::SessionOptions;

// Sets one key per catalogue record, the prefix joined to the record's name: a record named "X"
// under "Topping_" sets "Topping_X" to 1. Parsing runs with exceptions off, so an unreadable file
// or an absent list returns early and leaves the store as it was.
void UnlockEvery(const char* file, const char* records, const std::string& prefix) {
  std::ifstream in(std::string(DESSERT_DATA_DIR) + "/catalogues/" + file);
  nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded() || !data.contains(records)) return;
  for (const auto& record : data[records]) engine::Prefs::SetInt(prefix + record.value("name", ""), 1);
}

// A player past the first levels with the kind, its items, the dip and the toppings unlocked.
void Store(const char* unlockKey) {
  engine::Prefs::SetInt("NlevelCount", 3);
  engine::Prefs::SetInt("LevelDataSet", 1);
  engine::Prefs::SetInt("DailyItemIndex", 1000);
  engine::Prefs::SetInt(unlockKey, 1);
  engine::Prefs::SetInt("dipUnlocked", 1);
  engine::Prefs::SetInt("NToppingsUnlocked", 1);
  UnlockEvery("ice_cream_cones.json", "coneProperties", "Ice Cream Cone_");
  UnlockEvery("ice_cream_liquids.json", "liquidProperties", "Ice Cream Liquid_");
  UnlockEvery("ice_cream_fillings.json", "fillingProperties", "Ice Cream Filling_");
  UnlockEvery("toppings.json", "toppingProperties", "Topping_");
}

void PlayLevel(benchmark::State& state, game::LevelType kind, const char* unlockKey) {
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  // Both benchmarks come through here in one process; the static's initialiser runs the set-up
  // just once.
  static const bool configured = [] {
    autoplay::ConfigureApplication();
    return true;
  }();
  (void)configured;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dessert_bench_levels";
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Wiped each iteration, so progress saved by the last level cannot carry over into the next.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SessionOptions start;
    start.seed = 7;
    start.dataDir = dir.string();
    Session session(start);
    // Written once the session exists and before Boot loads, so the first scene already finds the
    // kind and its items unlocked.
    Store(unlockKey);
    RunOptions options;
    options.seed = 7;
    options.road.kind = kind;
    options.print = [](const std::string&) {};
    Autoplay run(std::move(options));
    engine::SceneManager::LoadScene("Boot");
    run.Begin();
    state.ResumeTiming();
    // wall covers the stepping alone. The library's own timer also runs while the player and
    // session are destroyed at the end of the body, so the two can differ.
    const auto t0 = std::chrono::steady_clock::now();
    const double s0 = engine::Time::unscaledTime();
    // The frame cap ends a run that never finishes.
    for (long i = 0; i < 200000 && !run.finished(); ++i) session.engine().Step();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += engine::Time::unscaledTime() - s0;
    // An unfinished level is reported as an error, not as a timing.
    if (!run.succeeded()) state.SkipWithError(run.failure().c_str());
  }
  // Simulated time is averaged per level, while the rate below divides the totals: three levels of
  // 90 simulated seconds in 0.5 wall seconds give 90 and 540.
  state.counters["simulated_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
  state.counters["simulated_s_per_wall_s"] = benchmark::Counter(wall > 0 ? simulated / wall : 0);
}

void BM_ConeLevel(benchmark::State& state) { PlayLevel(state, game::LevelType::IceCreamCone, "ConeUnlocked"); }
void BM_WaffleLevel(benchmark::State& state) { PlayLevel(state, game::LevelType::Waffle, "WaffleUnlocked"); }

// Each iteration is a whole level, so the count is fixed at three instead of being left to the
// library to choose.
BENCHMARK(BM_ConeLevel)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_WaffleLevel)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
