#include "game/catalogues/CuttingManager.h"

#include "game/core/LevelManager.h"

namespace game {

void CuttingManager::OnCreated() { AssignInstance(this); }

void CuttingManager::Init() {
  for (size_t i = 0; i < cutTypeProperties.size(); ++i)
    if (i == 0 || cutTypeProperties[i].defaultUnlock) SetItemUnlock(static_cast<int>(i), 1);
}

void CuttingManager::SetData() {
  for (auto& r : cutTypeProperties) {
    CatalogueKeys::CopyOlder("ACutType_" + r.name, r.name);
    CatalogueKeys::CopyOlder(CatalogueKeys::NewKey("ACutType_" + r.name), CatalogueKeys::NewKey(r.name));
  }
}

void CuttingManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, cutTypeProperties.size(), "CuttingManager"))
    engine::Prefs::SetInt(cutTypeProperties[id].name, unlock);
}

bool CuttingManager::CheckItemUnlocked(int id) const {
  return Valid(id) && CatalogueKeys::IsOne(cutTypeProperties[id].name);
}

bool CuttingManager::IsRevenge(int id) const {
  return Valid(id) && cutTypeProperties[id].revengeType != RevengeType::None;
}

bool CuttingManager::IsNew(int id) const {
  if (!Valid(id)) return false;
  bool revengeLevel = LevelManager::Instance() && LevelManager::Instance()->IsRevengeLevel();
  if (!CheckItemUnlocked(id) && !(IsRevenge(id) && revengeLevel)) return false;
  return CatalogueKeys::IsZero(CatalogueKeys::NewKey(cutTypeProperties[id].name));
}

Icon CuttingManager::GetIcon(int type) const {
  for (auto& r : cutTypeProperties)
    if (static_cast<int>(r.cutType) == type) return r.icon;
  return nullptr;
}

}  // namespace game
