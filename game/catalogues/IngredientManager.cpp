#include "game/catalogues/IngredientManager.h"

#include "game/core/LevelManager.h"

namespace game {

void IngredientManager::OnCreated() { AssignInstance(this); }

void IngredientManager::Init() {
  for (size_t i = 0; i < ingredientProperties.size(); ++i)
    if (i == 0 || ingredientProperties[i].defaultUnlock) SetItemUnlock(static_cast<int>(i), 1);
}

void IngredientManager::SetData() {
  for (auto& r : ingredientProperties) CatalogueKeys::CopyOlderPair(Key(r));
}

void IngredientManager::SetItemUnlock(int id, int unlock) {
  if (!CatalogueKeys::ValidId(id, ingredientProperties.size(), "IngredientManager")) return;
  const auto& r = ingredientProperties[id];
  engine::Prefs::SetInt(Key(r), unlock);
  if (r.revengeType != RevengeType::None) engine::Prefs::SetInt(CatalogueKeys::NewKey(Key(r)), 1);
}

bool IngredientManager::CheckItemUnlocked(int id) const {
  return Valid(id) && CatalogueKeys::IsOne(Key(ingredientProperties[id]));
}

bool IngredientManager::IsRevenge(int id) const {
  return Valid(id) && ingredientProperties[id].revengeType != RevengeType::None;
}

bool IngredientManager::IsNew(int id) const {
  if (!Valid(id)) return false;
  bool revengeLevel = LevelManager::Instance() && LevelManager::Instance()->IsRevengeLevel();
  if (!CheckItemUnlocked(id) && !(IsRevenge(id) && revengeLevel)) return false;
  return CatalogueKeys::IsZero(CatalogueKeys::NewKey(Key(ingredientProperties[id])));
}

Icon IngredientManager::GetIcon(int type) const {
  return Valid(type - 1) ? ingredientProperties[type - 1].icon : nullptr;
}

void IngredientManager::FinishLevel() {
  if (!loadedIngredient) return;
  engine::Destroy(loadedIngredient.get());
  loadedIngredient.reset();
}

}  // namespace game
