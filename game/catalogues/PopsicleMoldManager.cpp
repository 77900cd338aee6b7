#include "game/catalogues/PopsicleMoldManager.h"

namespace game {

void PopsicleMoldManager::OnCreated() { AssignInstance(this); }

void PopsicleMoldManager::Init() {
  for (size_t i = 0; i < moldProperties.size(); ++i)
    if (i == 0 || moldProperties[i].defaultUnlock) SetItemUnlock(static_cast<int>(i), 1);
}

void PopsicleMoldManager::SetData() {
  for (auto& r : moldProperties) CatalogueKeys::CopyOlderPair(Key(r));
}

void PopsicleMoldManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, moldProperties.size(), "PopsicleMoldManager"))
    engine::Prefs::SetInt(Key(moldProperties[id]), unlock);
}

bool PopsicleMoldManager::CheckItemUnlocked(int id) const {
  return Valid(id) && CatalogueKeys::IsOne(Key(moldProperties[id]));
}

bool PopsicleMoldManager::IsNew(int id) const {
  return CheckItemUnlocked(id) && CatalogueKeys::IsZero(CatalogueKeys::NewKey(Key(moldProperties[id])));
}

Icon PopsicleMoldManager::GetIcon(int type) const { return Valid(type - 1) ? moldProperties[type - 1].icon : nullptr; }

}  // namespace game
