// The window's frame time in a level's heaviest stage against an empty frame, off-screen at
// 540 x 960. The built-in player plays one whole level in the window on a fixed 1/60 s clock;
// every frame (the engine's step, drawing, and waiting for the GPU to finish) is timed under the
// level's live camera shot, and the shot with the slowest mean is the heaviest stage. The same
// number of frames of an empty scene with one camera is the baseline. Counters: stage_ms,
// empty_ms and their ratio; the label names the stage's shot.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/GameState.h"
#include "app/autoplay/Session.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/core/CameraManager.h"
#include "game/core/SNPCore.h"
#include "tests/play/RegularStore.h"

namespace {

namespace fs = std::filesystem;
using game::LevelType;

// How a level of each kind is reached: the kind menu's choice, on a store two levels in whose
// first run is still to come (it brings the count on to 3 and unlocks each catalogue's first
// items, the molds and cones among them), with the day's reward taken, every regular item, the
// dip and the toppings unlocked and the kind unlocked (the regular kind always is).
struct KindRow {
  const char* name;
  LevelType kind;
  const char* unlocked;  // the store's key that unlocks the kind, or null
};

const std::vector<KindRow>& KindRows() {
  static const std::vector<KindRow> rows = {
      {"regular", LevelType::Regular, nullptr},
      {"popsicle", LevelType::Popsicle, "PopsicleUnlocked"},
      {"ice-cream cone", LevelType::IceCreamCone, "ConeUnlocked"},
      {"snow cone", LevelType::SnowCone, "SnowConeUnlocked"},
      {"waffle", LevelType::Waffle, "WaffleUnlocked"},
  };
  return rows;
}

void WriteStore(const KindRow& row) {
  autoplay::testing::RegularStore(2)();
  engine::Prefs::DeleteKey(game::LevelManager::LEVELDATASET.key());
  game::PlayerData::DIPUNLOCKED.Set(1);
  game::PlayerData::TOPPINGSUNLOCKED.Set(1);
  if (row.unlocked) engine::Prefs::SetInt(row.unlocked, 1);
}

// The live shot's name, or "-" when there is none.
std::string LiveShot() {
  game::CameraManager* cameras = game::CameraManager::Instance();
  if (!cameras) return "-";
  int index = cameras->activeCamera();
  if (index < 0 || index >= static_cast<int>(cameras->vCams.size()) || !cameras->vCams[index]) return "-";
  return cameras->vCams[index]->gameObject()->name;
}

struct Mean {
  double seconds = 0;
  long frames = 0;
  double value() const { return frames ? seconds / static_cast<double>(frames) : 0; }
};

// One frame in the window, finished on the GPU; its wall seconds.
double TimedFrame(engine::GlWindow& window) {
  auto start = std::chrono::steady_clock::now();
  window.PollEvents();
  window.Frame(1.0f / 60);
  engine::gl::Finish();
  auto end = std::chrono::steady_clock::now();
  window.Present();
  return std::chrono::duration<double>(end - start).count();
}

void ResetGame() {
  game::SNPCore::Shutdown();
  engine::services::ResetForTests();
}

// A stage is one shot held for at least this many frames (a shot the blend passes through is not).
constexpr long kStageFrames = 30;

void BM_HeaviestStageOverEmptyFrame(benchmark::State& state) {
  static bool configured = (autoplay::ConfigureApplication(), true);
  (void)configured;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const KindRow& row = KindRows()[static_cast<size_t>(state.range(0))];
  const fs::path data = fs::temp_directory_path() / ("dessert-frames-" + std::to_string(::getpid()));
  for (auto _ : state) {
    fs::remove_all(data);
    std::map<std::string, Mean> shots;
    std::string failure;
    {
      autoplay::SessionOptions start;
      start.headless = false;
      start.seed = 5;
      start.dataDir = data.string();
      start.ads = "instant";
      autoplay::Session session(start);
      WriteStore(row);
      engine::GlWindow window;
      if (!window.Open(engine::WindowOptions{})) {
        state.SkipWithError("no OpenGL 3.3 window");
        break;
      }
      autoplay::RunOptions options;
      options.seed = 5;
      options.road.kind = row.kind;
      options.print = [](const std::string&) {};
      autoplay::Autoplay run(options);
      engine::SceneManager::LoadScene("Boot");
      run.Begin();
      const int startsBefore = autoplay::GameState::LevelsStarted();
      int recordedAtStart = -1;  // the store's first run may bring the count on before the level
      while (!run.finished() && window.PollEvents()) {
        // Only the level's own stages count, not the counter before it or the end screen after.
        const bool started = autoplay::GameState::LevelsStarted() != startsBefore;
        if (started && recordedAtStart < 0) recordedAtStart = autoplay::GameState::LevelsRecorded();
        const bool inLevel = started && autoplay::GameState::LevelsRecorded() == recordedAtStart;
        std::string shot = inLevel ? LiveShot() : "-";
        double seconds = TimedFrame(window);
        Mean& m = shots[shot];
        m.seconds += seconds;
        ++m.frames;
      }
      if (!run.succeeded()) failure = run.failure().empty() ? "the level was not played" : run.failure();
    }
    ResetGame();
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
    std::string heaviest;
    Mean stage;
    for (const auto& [shot, m] : shots)
      if (shot != "-" && m.frames >= kStageFrames && m.value() > stage.value()) heaviest = shot, stage = m;
    if (heaviest.empty()) {
      state.SkipWithError("no stage held its shot long enough to be timed");
      break;
    }

    // The empty frame: the same window, a scene with one camera and nothing else.
    Mean empty;
    {
      engine::Engine eng;
      auto* camera = engine::GameObject::Create("Main Camera");
      camera->tag = "MainCamera";
      camera->AddComponent<engine::Camera>();
      engine::GlWindow window;
      if (!window.Open(engine::WindowOptions{})) {
        state.SkipWithError("no OpenGL 3.3 window");
        break;
      }
      for (int i = 0; i < 3; ++i) TimedFrame(window);  // first uploads
      for (long i = 0; i < stage.frames; ++i) {
        empty.seconds += TimedFrame(window);
        ++empty.frames;
      }
    }
    state.SetIterationTime(stage.value());
    state.counters["stage_ms"] = stage.value() * 1000;
    state.counters["empty_ms"] = empty.value() * 1000;
    state.counters["ratio"] = empty.value() > 0 ? stage.value() / empty.value() : 0;
    state.counters["stage_frames"] = static_cast<double>(stage.frames);
    state.SetLabel(std::string(row.name) + ": " + heaviest);
  }
  fs::remove_all(data);
}

}  // namespace

BENCHMARK(BM_HeaviestStageOverEmptyFrame)
    ->DenseRange(0, static_cast<int>(KindRows().size()) - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
