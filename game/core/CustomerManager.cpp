#include "game/core/CustomerManager.h"

#include "engine/store/Random.h"
#include "game/core/CustomerData.h"
#include "game/core/LevelManager.h"
#include "game/ui/UIController.h"

namespace game {

void CustomerManager::Init() { StartRoutine(StartOfScene()); }

engine::Routine CustomerManager::StartOfScene() {
  if (CustomerData::CUSTOMERSET.Get() == 0) {
    CustomerData::CUSTOMERSET.Set(1);
    RandomizeCustomers();
    co_await engine::NextFrame{};
  }
  // Stand-in for the customer's arrival at the counter, which opens the main menu.
  if (UIController* ui = UIController::Instance()) ui->ToggleMainMenuScreen(true, true);
}

engine::Routine CustomerManager::CustomerDenial() {
  ++denials;
  co_await engine::WaitSeconds{0.5f};
}

void CustomerManager::RandomizeCustomers() {
  if (LevelManager::ISVIPLEVEL.Get() == 1) {
    if (!vipCustomers.empty())
      CustomerData::VIPCUSTOMER.Set(LevelManager::VIPLEVELCOUNT.Get() % static_cast<int>(vipCustomers.size()));
    return;
  }
  std::vector<int> candidates;
  bool firstLevel = LevelManager::LEVELCOUNT.Get() == 0;
  int current = CustomerData::CUSTOMER.Get();
  for (int i = 0; i < static_cast<int>(customerProperties.size()); ++i)
    if (firstLevel ? !customerProperties[i].isMale : i != current) candidates.push_back(i);
  if (!candidates.empty())
    CustomerData::CUSTOMER.Set(candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]);
}

}  // namespace game
