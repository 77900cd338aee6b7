// The "Level" scene: the screen controller, the cameras, the customers, the goals, the item
// catalogues of every level kind, and the touch input and feedback services.
#include "content/catalogues/Catalogues.h"
#include "content/ui/Interface.h"
#include "engine/core/Core.h"
#include "game/core/GoalManager.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/ui/UIController.h"

using namespace engine;

namespace {

template <class T>
T* Manager(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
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

  // The screen controller and every screen of the interface.
  content::ui::BuildInterface(*Manager<game::UIController>("UIController"));
}

const bool registered = [] {
  SceneManager::Register("Level", BuildLevel);
  return true;
}();

}  // namespace
