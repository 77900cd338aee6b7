// A headless engine with a 540 x 960 screen and the built-in player on an object of its own, with
// helpers to run one of its routines to the end, and a recorder of what the game's input reads
// each frame.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Player.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace autoplay::testing {

// What the input read in one frame, as every game component sees it.
struct InputFrame {
  long frame = 0;
  int touches = 0;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  engine::Vec2 position{0};
  bool down = false, held = false, up = false;
  bool operator==(const InputFrame&) const = default;
};

class InputTrace : public engine::Component {
 public:
  std::vector<InputFrame> frames;
  void OnFrame() override {
    InputFrame f;
    f.frame = engine::Time::frameCount();
    f.touches = engine::Input::touchCount();
    if (f.touches) f.phase = engine::Input::GetTouch(0).phase;
    f.position = engine::Vec2(engine::Input::mousePosition());
    f.down = engine::Input::GetMouseButtonDown(0);
    f.held = engine::Input::GetMouseButton(0);
    f.up = engine::Input::GetMouseButtonUp(0);
    frames.push_back(f);
  }
};

inline std::string Describe(const InputFrame& f) {
  return "frame " + std::to_string(f.frame) + ": touches " + std::to_string(f.touches) + " phase " +
         std::to_string(static_cast<int>(f.phase)) + " at (" + std::to_string(f.position.x) + ", " +
         std::to_string(f.position.y) + ") down " + std::to_string(f.down) + " held " + std::to_string(f.held) +
         " up " + std::to_string(f.up);
}

class PlayFixture : public ::testing::Test {
 protected:
  PlayFixture() {
    engine::Screen::SetSize(540, 960);
    eng = std::make_unique<engine::Engine>();
    eng->GetSystem<engine::InputSystem>();
    player = MakePlayer();
  }
  ~PlayFixture() override {
    eng.reset();
    engine::Screen::SetSize(540, 960);
  }

  static Player* MakePlayer() {
    engine::GameObject* go = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<Player>();
  }

  // Starts the routine on the player and steps until it ends; false when it is still running
  // after maxFrames.
  bool Play(engine::Routine routine, int maxFrames = 3000) {
    engine::RoutineHandle h = player->StartRoutine(std::move(routine));
    for (int i = 0; i < maxFrames && h.IsRunning(); ++i) eng->Step();
    return !h.IsRunning();
  }

  std::unique_ptr<engine::Engine> eng;
  Player* player = nullptr;
};

}  // namespace autoplay::testing
