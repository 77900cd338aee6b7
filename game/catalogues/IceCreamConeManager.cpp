#include "game/catalogues/IceCreamConeManager.h"

namespace game {

void IceCreamConeManager::OnCreated() { AssignInstance(this); }

void IceCreamConeManager::Init() {
  for (size_t i = 0; i < coneProperties.size(); ++i)
    if (i == 0 || coneProperties[i].defaultUnlock) SetItemUnlock(static_cast<int>(i), 1);
}

void IceCreamConeManager::SetData() {
  for (auto& r : coneProperties) CatalogueKeys::CopyOlderPair(Key(r));
}

void IceCreamConeManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, coneProperties.size(), "IceCreamConeManager"))
    engine::Prefs::SetInt(Key(coneProperties[id]), unlock);
}

bool IceCreamConeManager::CheckItemUnlocked(int id) const {
  return Valid(id) && CatalogueKeys::IsOne(Key(coneProperties[id]));
}

bool IceCreamConeManager::IsNew(int id) const {
  return CheckItemUnlocked(id) && CatalogueKeys::IsZero(CatalogueKeys::NewKey(Key(coneProperties[id])));
}

Icon IceCreamConeManager::GetIcon(int type) const { return Valid(type - 1) ? coneProperties[type - 1].icon : nullptr; }

}  // namespace game
