// The real game headless, started as `dessert --headless --autoplay` starts it, on a data folder
// of the test's own, with the built-in player given the options and strategies a test asks for.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/PlaySave.h"
#include "app/autoplay/Session.h"
#include "engine/core/Core.h"
#include "engine/services/Services.h"
#include "game/core/SNPCore.h"
#include "tests/game/core/StoreFile.h"

namespace autoplay::testing {

// Every key of a store file, with its kind and value as text ("int:3").
inline std::map<std::string, std::string> StoreKeys(const std::filesystem::path& file) {
  return game::testing::StoreFileKeys(file);
}

class RealGame : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool configured = (ConfigureApplication(), true);
    (void)configured;
    Reset();
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    // A parameterised test's name holds a '/': one folder, so TearDown removes all of it.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir = std::filesystem::temp_directory_path() / ("dessert-play-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    Stop();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(dir);
  }

  // The game on the folder's store, after setup has written what the store should hold; the
  // player begins with the first frame. A seed as the command line would give. With
  // DESSERT_PLAY_SAVE=D, as with the command, D keeps the start store and, when the run has
  // finished, its pointer script.
  void Start(RunOptions options, const std::filesystem::path& folder, const std::function<void()>& setup = {},
             unsigned seed = 7) {
    SessionOptions start;
    start.seed = seed;
    start.dataDir = folder.string();
    start.ads = ads;
    start.frameTime = 1.0f / static_cast<float>(fps);
    session = std::make_unique<Session>(start);
    seed_ = seed;
    if (setup) setup();
    std::string error;
    // What a replay must repeat, as the command's own save names it.
    replayFlags_.clear();
    if (!ads.empty()) replayFlags_.push_back("--ads=" + ads);
    if (fps != 60) replayFlags_.push_back("--fps " + std::to_string(fps));
    save_ = PlaySave::FolderFromEnvironment();
    if (!save_.empty()) {
      EXPECT_TRUE(PlaySave::SaveStore(session->storeFile(), save_, error)) << error;
    }
    options.seed = seed;
    options.print = [this](const std::string& line) { lines.push_back(line); };
    run = std::make_unique<Autoplay>(std::move(options));
    engine::SceneManager::LoadScene("Boot");
    run->Begin();
  }
  // Steps until the run finishes; false when it has not within the frames.
  bool PlayToTheEnd(long maxFrames = 200000) {
    for (long i = 0; i < maxFrames && !run->finished(); ++i) session->engine().Step();
    return run->finished();
  }
  // The game goes, as at the end of the program.
  void Stop() {
    std::string error;
    if (run && run->finished() && !save_.empty()) {
      EXPECT_TRUE(PlaySave::SaveScript(run->recorder(), save_, seed_, run->frames(), replayFlags_, error)) << error;
    }
    save_.clear();
    run.reset();
    session.reset();
    Reset();
  }

  std::filesystem::path dir;
  std::string ads;  // the --ads the next Start gives; empty as without it
  int fps = 60;     // the --fps the next Start gives
  std::unique_ptr<Session> session;
  std::unique_ptr<Autoplay> run;
  std::vector<std::string> lines;

 private:
  std::filesystem::path save_;
  std::vector<std::string> replayFlags_;
  unsigned seed_ = 7;

  static void Reset() {
    game::SNPCore::Shutdown();
    engine::services::ResetForTests();
  }
};

}  // namespace autoplay::testing
