#include "game/catalogues/IceCreamLiquidManager.h"

namespace game {

void IceCreamLiquidManager::OnCreated() { AssignInstance(this); }

void IceCreamLiquidManager::Init() {
  for (size_t i = 0; i < liquidProperties.size(); ++i) {
    const auto& r = liquidProperties[i];
    if (!r.isVIP && !(r.revengeType != RevengeType::None)) SetItemUnlock(static_cast<int>(i), 1);
  }
}

void IceCreamLiquidManager::SetData() {
  for (auto& r : liquidProperties) CatalogueKeys::CopyOlderPair(Key(r));
}

void IceCreamLiquidManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, liquidProperties.size(), "IceCreamLiquidManager"))
    engine::Prefs::SetInt(Key(liquidProperties[id]), unlock);
}

bool IceCreamLiquidManager::CheckItemUnlocked(int id) const {
  return id >= 0 && static_cast<size_t>(id) < liquidProperties.size() &&
         CatalogueKeys::IsOne(Key(liquidProperties[id]));
}

Icon IceCreamLiquidManager::GetIcon(int type) const {
  int id = type - 1;
  return id >= 0 && static_cast<size_t>(id) < liquidProperties.size() ? liquidProperties[id].icon : nullptr;
}

}  // namespace game
