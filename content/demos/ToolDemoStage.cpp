/*
 * Builds the scene that a hand-tool demo plays in and gives it helpers for its rig and its log.
 * BuildToolStage comes first: it sets up the shared services, screen and ground, then returns a
 * ToolStage whose root and level the other calls take. AddSpatulaRig hangs the rig under that root
 * and links it to the level flow, and RigProbes reads the probes from the rig that it returns. Log
 * lines also go into one static string, which the application's status line reads back.
 */
#include "content/demos/ToolDemoStage.h"

#include <cstdio>
#include <memory>

#include "content/cameras/LevelLayout.h"
#include "content/levels/LevelKit.h"
#include "content/tools/ToolParts.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "game/core/CameraManager.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/ProgressBar.h"
#include "game/ui/UIController.h"

namespace content::demos {

using namespace engine;

namespace {

GameObject* Add(const char* path, Transform* parent = nullptr) { return Instantiate(Prefabs::Load(path), parent); }

// The status line outlives any one scene; it reads the latest line.
std::string& StatusText() {
  static std::string text;
  return text;
}

}  // namespace

GameObject* Group(const char* name, Transform* parent) { return GameObject::Create(name, parent); }

game::SpatulaManager* AddSpatulaRig(const ToolStage& stage) {
  auto* rig = Add("Tools/SpatulaRig", stage.root->transform())->GetComponent<game::SpatulaManager>();
  // A stage built without the regular flow has a null level; its rig is still created, just not
  // linked.
  if (stage.level) stage.level->SpatulaManager = rig;
  return rig;
}

std::vector<game::SpatulaBoxCast*> RigProbes(game::SpatulaManager* rig) {
  return rig->GetComponentsInChildren<game::SpatulaBoxCast>(true);
}

void DemoLog::operator()(const std::string& line) {
  char at[32];
  std::snprintf(at, sizeof at, " (t=%.1fs)", Time::time());
  Log::Info(demo_ + ": " + line + at);
  StatusText() = demo_ + ": " + line;
  // The lambda captures nothing and reads the static text when called, so it stays valid after
  // this DemoLog is gone and shows whichever line came last.
  Application::SetStatusLine([] { return StatusText(); });
}

ToolStage BuildToolStage(int cameraIndex, bool regularLevel) {
  ToolStage stage;
  Add("Managers/SoundManager");
  Add("Managers/HapticFeedbackController");
  Add("LevelScene/Restaurant");
  if (cameraIndex >= 0) {
    GameObject* cameras = Add("LevelScene/Cameras");
    // The regular shots frame the regular level's board down in the counter's well; the regular
    // tools' demos stand on the counter top, so their shots come up to it.
    if (regularLevel && cameras) cameras->transform()->SetPosition({0, -content::layout::kRegularBoard, 0});
    if (auto* manager = cameras ? cameras->GetComponentInChildren<game::CameraManager>() : nullptr)
      manager->ActivateCamera(cameraIndex);
  }
  GameObject::Create("InputManager")->AddComponent<game::InputManager>();
  GameObject::Create("PhysicsManager")->AddComponent<game::PhysicsManager>();
  Add("LevelScene/EffectController");
  Add("LevelScene/Hands");

  auto* ui = GameObject::Create("UIController")->AddComponent<game::UIController>();
  GameObject* canvas = UI::NewCanvas("GameplayCanvas", {1080, 1920}, 0, 10);
  GameObject* bar = Add("UI/ProgressBar", canvas->transform());
  ui->progressBar = bar->GetComponent<game::ProgressBar>();

  // The counter top: the floor that pieces land on.
  GameObject* ground = GameObject::Create("Ground");
  ground->tag = "Ground";
  // The box is centred on its position: 0.5 high and lowered by 0.25, its top face lies exactly at
  // y = 0.
  ground->transform()->SetPosition({0, -0.25f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({12, 0.5f, 6});

  stage.root = GameObject::Create("Level");
  // From here on everything belongs to the regular flow; other demos get the root with level left
  // null.
  if (!regularLevel) return stage;
  auto* level = stage.root->AddComponent<game::IngredientLevelManager>();
  level->ingredientType = game::IngredientType::Jelly;
  level->smashedJellyMaterialProperties = {{{0.93f, 0.22f, 0.36f, 1}, nullptr}};
  level->boundry = levels::Area("Boundry", stage.root->transform(), {0, 1, 0}, {3.2f, 2, 4});
  level->SmashedJellyPieces = Group("SmashedJellyPieces", stage.root->transform());
  level->FinalSmashedJellies = Group("FinalSmashedJellies", stage.root->transform());
  stage.level = level;
  return stage;
}

}  // namespace content::demos
