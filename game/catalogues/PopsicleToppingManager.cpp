#include "game/catalogues/PopsicleToppingManager.h"

namespace game {

void PopsicleToppingManager::OnCreated() { AssignInstance(this); }

void PopsicleToppingManager::Init() {
  for (size_t i = 0; i < toppingProperties.size(); ++i) {
    const auto& r = toppingProperties[i];
    if (!r.isVIP && !(r.revengeType != RevengeType::None)) SetItemUnlock(static_cast<int>(i), 1);
  }
}

void PopsicleToppingManager::SetData() {
  for (auto& r : toppingProperties) CatalogueKeys::CopyOlderPair(Key(r));
}

void PopsicleToppingManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, toppingProperties.size(), "PopsicleToppingManager"))
    engine::Prefs::SetInt(Key(toppingProperties[id]), unlock);
}

bool PopsicleToppingManager::CheckItemUnlocked(int id) const {
  return id >= 0 && static_cast<size_t>(id) < toppingProperties.size() &&
         CatalogueKeys::IsOne(Key(toppingProperties[id]));
}

}  // namespace game
