#include "game/catalogues/PopsicleLiquidManager.h"

namespace game {

void PopsicleLiquidManager::OnCreated() { AssignInstance(this); }

void PopsicleLiquidManager::Init() {
  for (size_t i = 0; i < liquidProperties.size(); ++i) {
    const auto& r = liquidProperties[i];
    if (!r.isVIP && !(r.revengeType != RevengeType::None)) SetItemUnlock(static_cast<int>(i), 1);
  }
}

void PopsicleLiquidManager::SetData() {
  for (auto& r : liquidProperties) CatalogueKeys::CopyOlderPair(Key(r));
}

void PopsicleLiquidManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, liquidProperties.size(), "PopsicleLiquidManager"))
    engine::Prefs::SetInt(Key(liquidProperties[id]), unlock);
}

bool PopsicleLiquidManager::CheckItemUnlocked(int id) const {
  return id >= 0 && static_cast<size_t>(id) < liquidProperties.size() &&
         CatalogueKeys::IsOne(Key(liquidProperties[id]));
}

Icon PopsicleLiquidManager::GetIcon(int type) const {
  int id = type - 1;
  return id >= 0 && static_cast<size_t>(id) < liquidProperties.size() ? liquidProperties[id].icon : nullptr;
}

}  // namespace game
