// From the customer's reaction to the next customer, as far as the screens of this controller
// need them. The end screen has an issue of its own; until it lands the end screen only opens
// (empty) after its interstitial.
#include "game/core/CameraManager.h"
#include "game/core/CustomerManager.h"
#include "game/core/ServicesSdk.h"
#include "game/ui/ScreenObjects.h"
#include "game/ui/UIController.h"

namespace game {

using ScreenObjects::Show;

void UIController::CompleteLevel() {
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_level", this, [this] {
    engine::Time::SetTimeScale(1);
    StartRoutine(EndScreenRoutine());
  });
}

// Stand-in until the end screen's issue: shows the (empty) end screen; its own steps, the record
// of the level and the hand-back through Finish, come with it.
engine::Routine UIController::EndScreenRoutine() {
  Show(EndScreen, true);
  co_return;
}

void UIController::Finish() {
  Show(EndScreen, false);
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(0);
  if (CustomerManager* customers = CustomerManager::Instance()) customers->BringCustomerCupBack();
  CustomerExit();
}

void UIController::CustomerExit() {
  if (CustomerManager* customers = CustomerManager::Instance()) customers->CustomerExit();
}

}  // namespace game
