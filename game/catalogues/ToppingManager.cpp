#include "game/catalogues/ToppingManager.h"

namespace game {

void ToppingManager::OnCreated() { AssignInstance(this); }

void ToppingManager::Init() {
  for (size_t i = 0; i < toppingProperties.size(); ++i) {
    const auto& r = toppingProperties[i];
    if (!r.isVIP && !(r.revengeType != RevengeType::None)) SetItemUnlock(static_cast<int>(i), 1);
  }
}

void ToppingManager::SetData() {
  for (auto& r : toppingProperties) {
    CatalogueKeys::CopyOlderPair(Key(r));
    CatalogueKeys::CopyOlder("AIceCreamTopping_" + r.name + "_New", "Ice Cream Topping_" + r.name + "_New");
  }
}

void ToppingManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, toppingProperties.size(), "ToppingManager"))
    engine::Prefs::SetInt(Key(toppingProperties[id]), unlock);
}

bool ToppingManager::CheckItemUnlocked(int id) const {
  return id >= 0 && static_cast<size_t>(id) < toppingProperties.size() &&
         CatalogueKeys::IsOne(Key(toppingProperties[id]));
}

}  // namespace game
