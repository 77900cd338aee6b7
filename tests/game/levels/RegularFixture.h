// The services of the "Level" scene that a regular level calls (cameras, effects, hands, sounds,
// input, gravity, the screen controller with its bar, the item catalogues), ads that close at once
// and kept analytics, and helpers to load a regular template and play the parts of the stages
// that other components own.
#pragma once
#include <string>
#include <vector>

#include "content/catalogues/Catalogues.h"
#include "content/levels/regular/RegularParts.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/services/Ads.h"
#include "engine/ui/UI.h"
#include "game/core/CameraManager.h"
#include "game/core/PhysicsManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/ui/UIController.h"
#include "tests/game/tools/ToolFixture.h"

namespace game::testing {

class RegularFixture : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    UseServices();
    for (const char* path : {"LevelScene/Cameras", "LevelScene/EffectController", "LevelScene/Hands",
                             "Managers/SoundManager", "Managers/HapticFeedbackController"})
      engine::Instantiate(engine::Prefabs::Load(path));
    input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
    engine::GameObject::Create("PhysicsManager")->AddComponent<PhysicsManager>();
    ui = engine::GameObject::Create("UIController")->AddComponent<UIController>();
    ui->progressBar =
        engine::Instantiate(engine::Prefabs::Load("UI/ProgressBar"), engine::UI::NewCanvas("Canvas")->transform())
            ->GetComponent<ProgressBar>();
    ui->DoneButton = engine::GameObject::Create("Done");
    ui->DoneButton->SetActive(false);
    ui->GameplayScreen = engine::GameObject::Create("GameplayScreen");
    // Five stage dots; a lit one shows the completed sprite.
    ui->completedStageSprite = std::make_shared<engine::Sprite>();
    engine::GameObject* dots = engine::UI::NewCanvas("Dots");
    for (int i = 0; i < 5; ++i)
      ui->stages.emplace_back(engine::UI::NewImage("Dot", dots->transform(), engine::Colors::White, {0, 0}, {10, 10}));
    content::AddCatalogues();
    gravity = engine::Physics::gravity();
  }

  // The template of the ingredient, spawned as the ingredient catalogue spawns it.
  IngredientLevelManager* Load(IngredientType type) {
    template_ = engine::PoolManager::Spawn(engine::Prefabs::Load("Levels/Regular/" + content::regular::TypeName(type)));
    auto* flow = template_ ? template_->GetComponentInChildren<IngredientLevelManager>(true) : nullptr;
    Frames(1);
    return flow;
  }
  engine::GameObject* Template() const { return template_.get(); }

  // What an opening leaves: `count` plain pieces on the board round the work spot.
  void Opened(IngredientLevelManager* flow, int count) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject* piece = engine::GameObject::Create("Opened", template_->transform());
      float a = static_cast<float>(i) * 2.399963f, r = 0.3f + 0.1f * static_cast<float>(i % 4);
      piece->transform()->SetPosition({r * std::cos(a), -1.2f, r * std::sin(a)});
      flow->IngredientPieces.emplace_back(piece);
    }
  }

  int DotsLit() const {
    int lit = 0;
    for (const auto& dot : ui->stages) lit += dot && dot->sprite == ui->completedStageSprite ? 1 : 0;
    return lit;
  }
  int Camera() const { return CameraManager::Instance() ? CameraManager::Instance()->activeCamera() : -1; }
  static std::vector<std::string> Placements() {
    std::vector<std::string> out;
    for (const auto& shown : engine::services::Ads::History()) out.push_back(shown.placement);
    return out;
  }
  // The step number each analytics step of the name was opened (or closed) with; -1 when none.
  static int StepNumber(const std::string& event, const std::string& name) {
    for (const auto& e : engine::services::Analytics::Events())
      if (e.name == event && e.params.value("miniMissionName", "") == name) return e.params.value("miniMissionID", -1);
    return -1;
  }

  InputManager* input = nullptr;
  UIController* ui = nullptr;
  engine::Vec3 gravity{0};

 private:
  engine::Ref<engine::GameObject> template_;
};

}  // namespace game::testing
