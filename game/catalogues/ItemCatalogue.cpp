#include "game/catalogues/ItemCatalogue.h"

#include "game/core/LevelManager.h"

namespace game {

bool OnRevengeLevel() { return LevelManager::Instance() && LevelManager::Instance()->IsRevengeLevel(); }

}  // namespace game
