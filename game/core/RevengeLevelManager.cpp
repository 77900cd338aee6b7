/*
 * Marks its object to outlive scene changes, then registers as the shared instance.
 */
#include "game/core/RevengeLevelManager.h"

namespace game {

void RevengeLevelManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
}

}  // namespace game
