/*
 * Keeps the VIP track alive across scene loads and builds names from its current entry, falling
 * back to the bare prefix when the stored index matches no entry.
 */
#include "game/catalogues/VIPUnlockManager.h"

namespace game {

void VIPUnlockManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
}

std::string VIPUnlockManager::GetVIPLevelString(const std::string& prefix) const {
  const VIPUnlockProperties* entry = GetCurrentUnlock();
  return entry ? prefix + entry->levelName : prefix;
}

}  // namespace game
