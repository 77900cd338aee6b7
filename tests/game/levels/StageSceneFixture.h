// The tools' fixture on the regular level's stage scenes ("PourDemo", "ToppingDemo"): a scene is
// loaded and played by the finger through scripted pointer input, reading state only to know
// when to press and lift.
#pragma once
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UI.h"
#include "game/catalogues/CatalogueData.h"
#include "game/core/EffectController.h"
#include "game/core/SNPCore.h"
#include "game/ui/UIController.h"
#include "tests/game/tools/ToolFixture.h"

namespace game::testing {

class StageSceneFixture : public ToolFixture {
 protected:
  // With the services up, so the interstitials a stage shows are recorded (they close at once).
  void SetUp() override {
    ToolFixture::SetUp();
    SNPCore::Setup();
  }
  // The scene after its first frame, its screen controller given the overlays a stage end and
  // the tutorials show: five stage dots (the stage is the first), seven tutorial hands, the goal
  // panel with its tick.
  void Open(const char* scene) {
    engine::SceneManager::LoadScene(scene);
    Frames(1);
    UIController* ui = UIController::Instance();
    ASSERT_TRUE(ui && ui->progressBar);
    engine::Transform* canvas = ui->progressBar->transform()->parent();
    for (int i = 0; i < 5; ++i)
      ui->stages.emplace_back(engine::UI::NewImage("Dot", canvas, {1, 1, 1, 1}, {i * 60.0f, 800}, {40, 40}));
    ui->stageProgressParent = canvas->gameObject();
    ui->SetStageProgress(5);
    for (int i = 0; i < 7; ++i) {
      engine::GameObject* hand = engine::GameObject::Create("Tutorial " + std::to_string(i), canvas);
      hand->SetActive(false);
      ui->Tutorials.emplace_back(hand);
    }
    engine::GameObject* goal = engine::GameObject::Create("Goal", canvas);
    ui->goalAnim = goal->AddComponent<engine::Animator>();
    for (const char* part : {"Image", "Tick", "Cross"}) {
      engine::GameObject* child = engine::GameObject::Create(part, goal->transform());
      child->AddComponent<engine::Animator>();
      child->SetActive(false);
    }
    Frames(1);
  }
  static bool TutorialShown(int index) {
    UIController* ui = UIController::Instance();
    return ui && ui->Tutorials[static_cast<size_t>(index)]->activeSelf();
  }
  // The goal panel's tick, which a right goal pick shows.
  static engine::GameObject* GoalTick() {
    return UIController::Instance()->goalAnim->transform()->GetChild(1)->gameObject();
  }
  // Steps until the predicate holds; fails the test otherwise.
  void Until(const std::function<bool()>& pred, const char* what, int maxFrames = 900) {
    ASSERT_TRUE(StepUntil(pred, maxFrames)) << "never: " << what;
  }
  // How many times an interstitial was shown at the placement.
  static int Shown(const std::string& placement) {
    int n = 0;
    for (const auto& shown : engine::services::Ads::History()) n += shown.placement == placement;
    return n;
  }
  // How many times the level flow closed the analytics step of the name.
  static int StepsClosed(const std::string& name) {
    int n = 0;
    for (const auto& e : engine::services::Analytics::Events())
      n += e.name == "miniLevelCompleted" && e.params.value("miniMissionName", "") == name;
    return n;
  }
  // The record of the catalogue file with this name.
  template <class Record>
  static Record Named(const std::string& name) {
    for (Record& r : CatalogueData::Load<Record>())
      if (r.name == name) return r;
    ADD_FAILURE() << "no record named " << name;
    return {};
  }
  // The named effect of the scene's effect controller is playing.
  static bool EffectPlaying(const std::string& name) {
    EffectController* effects = EffectController::Instance();
    if (!effects) return false;
    for (const Effects& e : effects->effects)
      if (e.name == name && e.efx && e.efx->activeInHierarchy())
        if (auto* ps = e.efx->GetComponent<engine::ParticleSystem>(); ps && ps->isPlaying()) return true;
    return false;
  }
};

}  // namespace game::testing
