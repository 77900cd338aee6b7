// A fresh engine with an in-memory store and instant services for each test, and helpers to
// feed the finger and step frames.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Prefs.h"
#include "engine/store/Random.h"
#include "game/core/ServicesSdk.h"

namespace game::testing {

class ToolFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataPaths::SetGameDataDir(DESSERT_DATA_DIR);
    engine::services::ResetForTests();
    SNPCore::Shutdown();
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(7);
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    engine::Screen::SetSize(540, 960);
    eng = std::make_unique<engine::Engine>();
    eng->GetSystem<engine::InputSystem>();
  }
  void TearDown() override {
    eng.reset();
    SNPCore::Shutdown();
    engine::services::ResetForTests();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Step();
  }
  // Steps frames until pred holds; false when it does not within maxFrames.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      eng->Step();
    }
    return pred();
  }
  // One frame with a pointer action fed before it.
  void Down(float x, float y) { Feed(engine::PointerAction::Down, x, y); }
  void Move(float x, float y) { Feed(engine::PointerAction::Move, x, y); }
  void Up(float x, float y) { Feed(engine::PointerAction::Up, x, y); }
  void Feed(engine::PointerAction a, float x, float y) {
    engine::Input::Feed({a, {x, y}});
    eng->Step();
  }

  std::unique_ptr<engine::Engine> eng;
};

}  // namespace game::testing
