/*
 * Fades the shop scene in on creation and, on leaving, waits for the fade-out before it switches
 * scenes. Without a MainManager the switch happens at once.
 */
#include "game/catalogues/ShopManager.h"

#include "game/core/MainManager.h"

namespace game {

void ShopManager::OnCreated() {
  if (!AssignInstance(this)) return;
  if (MainManager* main = MainManager::Instance()) main->StartRoutine(main->FadeIn());
}

void ShopManager::OpenLevel() { StartRoutine(LeaveShop()); }

engine::Routine ShopManager::LeaveShop() {
  if (MainManager* main = MainManager::Instance()) co_await main->FadeOut();
  MainManager::SwitchScene("Level");
}

}  // namespace game
