// A fresh engine, an in-memory preference store and services in instant mode for each test,
// with helpers to run the real scenes headless.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/services/Services.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Prefs.h"
#include "engine/store/Random.h"
#include "game/core/MainManager.h"
#include "game/core/SNPCore.h"

namespace game::testing {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataPaths::SetGameDataDir(DESSERT_DATA_DIR);
    engine::services::ResetForTests();
    SNPCore::Shutdown();
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(7);
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    eng = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    eng.reset();
    SNPCore::Shutdown();
    engine::services::ResetForTests();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
  }

  // Steps frames until pred holds; false when it does not within maxFrames.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      eng->Step();
    }
    return pred();
  }

  static std::string ActiveScene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }

  // Boot, then frames until the "Level" scene is built; beforeFirstFrame runs before the scene's
  // first frame (where the level progression starts up).
  bool BootToLevel(const std::function<void()>& beforeFirstFrame = {}) {
    engine::SceneManager::LoadScene("Boot");
    if (!StepUntil([] { return ActiveScene() == "Level"; })) return false;
    if (beforeFirstFrame) beforeFirstFrame();
    eng->Step();
    return true;
  }

  // Until the application object has no load in progress or pending.
  bool SettleScenes(int maxFrames = 600);

  // A restart of the game over the same preference store.
  void Restart() {
    eng.reset();
    SNPCore::Shutdown();
    eng = std::make_unique<engine::Engine>();
  }

  std::unique_ptr<engine::Engine> eng;
};

inline bool GameFixture::SettleScenes(int maxFrames) {
  return StepUntil(
      [] {
        MainManager* m = MainManager::Instance();
        return m && m->sceneState == MainManager::SceneState::Run && m->loadingSceneName().empty() &&
               m->nextSceneName == m->currentSceneName;
      },
      maxFrames);
}

}  // namespace game::testing
