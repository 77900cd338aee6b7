#include "game/catalogues/PopsicleIngredientManager.h"

namespace game {

void PopsicleIngredientManager::OnCreated() { AssignInstance(this); }

void PopsicleIngredientManager::Init() {
  for (size_t i = 0; i < ingredientProperties.size(); ++i) {
    const auto& r = ingredientProperties[i];
    if (!r.isVIP && !(r.revengeType != RevengeType::None)) SetItemUnlock(static_cast<int>(i), 1);
  }
}

void PopsicleIngredientManager::SetData() {
  for (auto& r : ingredientProperties) CatalogueKeys::CopyOlderPair(Key(r));
}

void PopsicleIngredientManager::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, ingredientProperties.size(), "PopsicleIngredientManager"))
    engine::Prefs::SetInt(Key(ingredientProperties[id]), unlock);
}

bool PopsicleIngredientManager::CheckItemUnlocked(int id) const {
  return id >= 0 && static_cast<size_t>(id) < ingredientProperties.size() &&
         CatalogueKeys::IsOne(Key(ingredientProperties[id]));
}

Icon PopsicleIngredientManager::GetIcon(int type) const {
  int id = type - 1;
  return id >= 0 && static_cast<size_t>(id) < ingredientProperties.size() ? ingredientProperties[id].icon : nullptr;
}

}  // namespace game
