// The "Level" scene: the screen controller, the cameras, the customers, the goals and the item
// catalogues of every level kind.
#include "engine/core/Core.h"
#include "game/catalogues/CuttingManager.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/LiquidManager.h"
#include "game/catalogues/LiquidUnlockManager.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/catalogues/UpgradeManager.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerManager.h"
#include "game/core/GoalManager.h"
#include "game/ui/UIController.h"

using namespace engine;

namespace {

constexpr int kVirtualCameras = 29;

template <class T>
T* Manager(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
}

GameObject* Hidden(const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

void BuildLevel(Scene&) {
  auto* cameras = Manager<game::CameraManager>("CameraManager");
  for (int i = 0; i < kVirtualCameras; ++i)
    cameras->vCams.emplace_back(Hidden(("CM vcam " + std::to_string(i)).c_str(), cameras->transform()));

  Manager<game::CustomerManager>("CustomerManager");
  Manager<game::GoalManager>("GoalManager");

  Manager<game::IngredientManager>("IngredientManager");
  Manager<game::LiquidManager>("LiquidManager");
  Manager<game::LiquidUnlockManager>("LiquidUnlockManager");
  Manager<game::CuttingManager>("CuttingManager");
  Manager<game::ToppingManager>("ToppingManager");
  Manager<game::PopsicleMoldManager>("PopsicleMoldManager");
  Manager<game::PopsicleIngredientManager>("PopsicleIngredientManager");
  Manager<game::PopsicleLiquidManager>("PopsicleLiquidManager");
  Manager<game::PopsicleToppingManager>("PopsicleToppingManager");
  Manager<game::IceCreamConeManager>("IceCreamConeManager");
  Manager<game::IceCreamLiquidManager>("IceCreamLiquidManager");
  Manager<game::IceCreamFillingManager>("IceCreamFillingManager");
  Manager<game::UpgradeManager>("UpgradeManager");

  auto* ui = Manager<game::UIController>("UIController");
  ui->IngredientMenu = Hidden("IngredientMenu", ui->transform());
  ui->ScoopMenu = Hidden("ScoopMenu", ui->transform());
  ui->PopsicleMoldMenu = Hidden("PopsicleMoldMenu", ui->transform());
  ui->DailyRewardScreen = Hidden("DailyRewardScreen", ui->transform());
}

const bool registered = [] {
  SceneManager::Register("Level", BuildLevel);
  return true;
}();

}  // namespace
