#include "game/catalogues/IceCreamFillingManager.h"

namespace game {

void IceCreamFillingManager::OnCreated() { AssignInstance(this); }

void IceCreamFillingManager::Init() {
  for (size_t i = 0; i < fillingProperties.size(); ++i) {
    const auto& r = fillingProperties[i];
    if (!r.isVIP && !(r.revengeType != RevengeType::None)) SetItemUnlock(static_cast<int>(i), 1);
  }
}

void IceCreamFillingManager::SetData() {
  for (auto& r : fillingProperties) CatalogueKeys::CopyOlderPair(Key(r));
}

void IceCreamFillingManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, fillingProperties.size(), "IceCreamFillingManager"))
    engine::Prefs::SetInt(Key(fillingProperties[id]), unlock);
}

bool IceCreamFillingManager::CheckItemUnlocked(int id) const {
  return id >= 0 && static_cast<size_t>(id) < fillingProperties.size() &&
         CatalogueKeys::IsOne(Key(fillingProperties[id]));
}

Icon IceCreamFillingManager::GetIcon(int type) const {
  int id = type - 1;
  return id >= 0 && static_cast<size_t>(id) < fillingProperties.size() ? fillingProperties[id].icon : nullptr;
}

}  // namespace game
