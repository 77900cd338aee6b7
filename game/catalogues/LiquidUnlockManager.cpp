#include "game/catalogues/LiquidUnlockManager.h"

namespace game {

void LiquidUnlockManager::OnCreated() { AssignInstance(this); }

void LiquidUnlockManager::Init() {
  for (size_t i = 0; i < liquidProperties.size(); ++i) {
    const auto& r = liquidProperties[i];
    if (!r.isVIP && !(r.isRevenge)) SetItemUnlock(static_cast<int>(i), 1);
  }
}

void LiquidUnlockManager::SetData() {
  for (auto& r : liquidProperties) CatalogueKeys::CopyOlderPair(Key(r));
}

void LiquidUnlockManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, liquidProperties.size(), "LiquidUnlockManager"))
    engine::Prefs::SetInt(Key(liquidProperties[id]), unlock);
}

bool LiquidUnlockManager::CheckItemUnlocked(int id) const {
  return id >= 0 && static_cast<size_t>(id) < liquidProperties.size() &&
         CatalogueKeys::IsOne(Key(liquidProperties[id]));
}

}  // namespace game
