/*
 * Creates one object per item catalogue and fills its record list from the game data. A shared
 * template makes the object, adds the component and stores the loaded records through a member
 * pointer. Two catalogues take part in more: the ingredients receive a second list for scoop
 * levels, and the loaded liquids are the source of the unlock list, so they have to come first.
 */
#include "content/catalogues/Catalogues.h"

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/LiquidUnlockManager.h"

using namespace game;

namespace content {
namespace {

// The catalogue on an object of its own name, its record list read from its file.
template <class T, class Record>
T* AddCatalogue(const char* name, std::vector<Record> T::*records) {
  // The member pointer settles both types: &LiquidManager::liquidProperties makes T the component
  // to add and Record the element type whose loader runs. A new catalogue needs only a call with
  // its name and list.
  T* catalogue = engine::GameObject::Create(name)->AddComponent<T>();
  catalogue->*records = CatalogueData::Load<Record>();
  return catalogue;
}

}  // namespace

// Nothing here looks for existing catalogues, so a second call would create a second set of
// objects.
void AddCatalogues() {
  auto* ingredients = AddCatalogue("IngredientManager", &IngredientManager::ingredientProperties);
  ingredients->scoopIngredientProperties = CatalogueData::LoadScoopLevel();
  auto* liquids = AddCatalogue("LiquidManager", &LiquidManager::liquidProperties);
  // Made from the liquids, so that the two lists stay aligned.
  engine::GameObject::Create("LiquidUnlockManager")->AddComponent<LiquidUnlockManager>()->liquidProperties =
      LiquidUnlockManager::FromLiquids(liquids->liquidProperties);
  AddCatalogue("CuttingManager", &CuttingManager::cutTypeProperties);
  AddCatalogue("ToppingManager", &ToppingManager::toppingProperties);
  AddCatalogue("ScoopManager", &ScoopManager::scoopProperties);

  AddCatalogue("PopsicleMoldManager", &PopsicleMoldManager::moldProperties);
  AddCatalogue("PopsicleIngredientManager", &PopsicleIngredientManager::ingredientProperties);
  AddCatalogue("PopsicleLiquidManager", &PopsicleLiquidManager::liquidProperties);
  AddCatalogue("PopsicleToppingManager", &PopsicleToppingManager::toppingProperties);

  AddCatalogue("IceCreamConeManager", &IceCreamConeManager::coneProperties);
  AddCatalogue("IceCreamLiquidManager", &IceCreamLiquidManager::liquidProperties);
  AddCatalogue("IceCreamFillingManager", &IceCreamFillingManager::fillingProperties);
  AddCatalogue("IceCreamDipManager", &IceCreamDipManager::dipProperties);

  AddCatalogue("SnowConeSyrupManager", &SnowConeSyrupManager::properties);

  AddCatalogue("WaffleIngredientManager", &WaffleIngredientManager::ingredientProperties);
  AddCatalogue("WaffleMoldManager", &WaffleMoldManager::moldProperties);
  AddCatalogue("WaffleSpreadManager", &WaffleSpreadManager::spreadProperties);
  AddCatalogue("WaffleWhippedCreamManager", &WaffleWhippedCreamManager::whippedCreamProperties);
}

}  // namespace content
