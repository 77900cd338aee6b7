#include "game/progression/VIPUnlockManager.h"

#include "game/ui/UIController.h"

namespace game {

void VIPUnlockManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
}

void VIPUnlockManager::SetUnlockScreen() {
  Icon picture;
  std::string text;
  if (!UnlockScreenOf(picture, text)) return;
  if (UIController* ui = UIController::Instance()) ui->SetVIPUnlockScreen(picture, text);
}

std::string VIPUnlockManager::GetVIPLevelString(const std::string& prefix) const {
  const VIPUnlockProperties* entry = StoredEntry();
  return entry ? prefix + entry->levelName : prefix;
}

}  // namespace game
