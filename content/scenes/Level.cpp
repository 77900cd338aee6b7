// The "Level" scene: the screen controller, the cameras, the customers, the goals, the item
// catalogues of every level kind, and the touch input and feedback services.
#include "content/catalogues/Catalogues.h"
#include "engine/core/Core.h"
#include "engine/ui/UI.h"
#include "game/core/GoalManager.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/ProgressBar.h"
#include "game/ui/UIController.h"

using namespace engine;

namespace {

template <class T>
T* Manager(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
}

GameObject* Hidden(const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

GameObject* Add(const char* path, Transform* parent = nullptr) { return Instantiate(Prefabs::Load(path), parent); }

void BuildLevel(Scene&) {
  Add("LevelScene/Restaurant");
  // The main camera and the shots by index, the camera manager and the lights.
  Add("LevelScene/Cameras");
  // Taps on a selected control of a panel are the interface's, not the game's.
  Manager<game::InputManager>("InputManager")->checkUI = true;
  Manager<game::PhysicsManager>("PhysicsManager");
  Add("LevelScene/EffectController");
  Add("LevelScene/Hands");

  Add("LevelScene/Customers");
  Manager<game::GoalManager>("GoalManager");

  content::AddCatalogues();
  Add("LevelScene/UpgradeManager");

  auto* ui = Manager<game::UIController>("UIController");
  ui->IngredientMenu = Hidden("IngredientMenu", ui->transform());
  ui->ScoopMenu = Hidden("ScoopMenu", ui->transform());
  ui->PopsicleMoldMenu = Hidden("PopsicleMoldMenu", ui->transform());
  ui->DailyRewardScreen = Hidden("DailyRewardScreen", ui->transform());

  // The gameplay overlay: the stage progress bar (shown by the level flows) and the coin pop-up.
  GameObject* gameplay = UI::NewCanvas("GameplayCanvas", {1080, 1920}, 0, 10);
  GameObject* bar = Add("UI/ProgressBar", gameplay->transform());
  bar->SetActive(false);
  ui->progressBar = bar->GetComponent<game::ProgressBar>();
  Add("UI/Cash", gameplay->transform())->SetActive(false);
}

const bool registered = [] {
  SceneManager::Register("Level", BuildLevel);
  return true;
}();

}  // namespace
