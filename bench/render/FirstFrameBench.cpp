// The time from starting the game to its first frame being done: `dessert --headless --frames 1`
// and the same in the window (off-screen when there is no display), each a fresh process with
// a fresh data folder, as a player's first start would be.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the game once with the arguments; false when it could not start or failed.
bool RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string exe = DESSERT_EXECUTABLE;
  argv.push_back(exe.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int err = posix_spawn(&pid, exe.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (err != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void FirstFrame(benchmark::State& state, bool window) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto dir = std::filesystem::temp_directory_path() / ("dessert_first_frame_" + std::to_string(getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::vector<std::string> args = {"--frames", "1", "--data-dir", dir.string()};
    if (!window) args.insert(args.begin(), "--headless");
    auto start = std::chrono::steady_clock::now();
    bool ok = RunGame(args);
    auto end = std::chrono::steady_clock::now();
    if (!ok) {
      state.SkipWithError("the game did not run");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  std::filesystem::remove_all(dir);
}

void BM_FirstFrameHeadless(benchmark::State& state) { FirstFrame(state, false); }
void BM_FirstFrameWindow(benchmark::State& state) { FirstFrame(state, true); }

}  // namespace

BENCHMARK(BM_FirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstFrameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
