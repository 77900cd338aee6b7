#include "game/catalogues/CuttingManager.h"

namespace game {

Icon CuttingManager::GetIcon(int type) const {
  for (auto& r : cutTypeProperties)
    if (static_cast<int>(r.cutType) == type) return r.icon;
  return nullptr;
}

}  // namespace game
