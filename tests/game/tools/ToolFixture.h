// The game fixture with the finger and the screen of the tools' scenes: helpers to feed the
// finger a frame at a time, and the main camera and touch input most tool tests need.
#pragma once
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/Services.h"
#include "game/core/InputManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {

class ToolFixture : public GameFixture {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    GameFixture::SetUp();
    eng->GetSystem<engine::InputSystem>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Step();
  }
  // One frame with a pointer action fed before it.
  void Down(float x, float y) { Feed(engine::PointerAction::Down, x, y); }
  void Move(float x, float y) { Feed(engine::PointerAction::Move, x, y); }
  void Up(float x, float y) { Feed(engine::PointerAction::Up, x, y); }
  void Feed(engine::PointerAction a, float x, float y) {
    engine::Input::Feed({a, {x, y}});
    eng->Step();
  }

  // The main camera at `at`, looking at `target`, and the touch input that reads through it.
  InputManager* CameraAndInput(const engine::Vec3& at, const engine::Vec3& target) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(at);
    cam->transform()->LookAt(target);
    cam->AddComponent<engine::Camera>();
    return engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
  }

  // The services in instant mode: analytics events are kept and ads close at once.
  static void UseServices() {
    engine::services::Configure({engine::services::AdsMode::Instant, true});
    SNPCore::Setup();
  }
  // The names of the regular level's analytics steps closed so far (with UseServices).
  static std::vector<std::string> ClosedSteps() {
    std::vector<std::string> out;
    for (const auto& e : engine::services::Analytics::Events())
      if (e.name == "miniLevelCompleted") out.push_back(e.params.value("miniMissionName", ""));
    return out;
  }

  // The regular level flow with the demos' work-area box (3.2 x 2 x 4, standing on the counter).
  IngredientLevelManager* LevelWithWorkArea() {
    auto* level = engine::GameObject::Create("Level")->AddComponent<IngredientLevelManager>();
    engine::GameObject* boundary = engine::GameObject::Create("Boundry");
    boundary->transform()->SetPosition({0, 1, 0});
    auto* box = boundary->AddComponent<engine::BoxCollider>();
    box->SetSize({3.2f, 2, 4});
    box->SetTrigger(true);
    level->boundry = box;
    return level;
  }
};

}  // namespace game::testing
