// The tool-skin models and the upgrade manager of the "Level" scene, built from
// data/catalogues/upgrades.json: "Upgrades/SpatulaHolder" (one blade per spatula record, to be
// mounted at a spatula's blade), "Upgrades/CupHolder" (one cup per cup record, at the serving
// cup) and "LevelScene/UpgradeManager". The hands' models are content/hands/Hands.cpp's.
#include <string>

#include "content/upgrades/UpgradeLooks.h"
#include "engine/core/Core.h"
#include "game/progression/UpgradeItem.h"
#include "game/progression/UpgradeManager.h"

using namespace engine;

namespace {

const game::UpgradeCatalogue& Catalogue() {
  static const game::UpgradeCatalogue catalogue = game::UpgradeCatalogue::Load();
  return catalogue;
}

template <class Build>
GameObject* Holder(const char* name, game::UpgradeItemType type, Build build) {
  GameObject* holder = GameObject::Create(name);
  holder->AddComponent<game::UpgradeItem>()->itemType = type;
  for (const auto& record : Catalogue().groups[static_cast<int>(type)])
    build(record.name, record.look, holder->transform());
  return holder;
}

GameObject* BuildUpgradeManager() {
  GameObject* go = GameObject::Create("UpgradeManager");
  auto* manager = go->AddComponent<game::UpgradeManager>();
  game::UpgradeCatalogue catalogue = Catalogue();
  for (int t = 0; t < game::kUpgradeItemTypeCount; ++t)
    for (auto& record : catalogue.groups[t])
      record.Icon = content::upgrades::Icon(static_cast<game::UpgradeItemType>(t), record);
  manager->spatulas = catalogue.of(game::UpgradeItemType::Spatula);
  manager->hands = catalogue.of(game::UpgradeItemType::Hand);
  manager->cups = catalogue.of(game::UpgradeItemType::Cup);
  return go;
}

const bool registered = [] {
  Prefabs::Register("Upgrades/SpatulaHolder", [] {
    return Holder("SpatulaHolder", game::UpgradeItemType::Spatula, content::upgrades::BuildBlade);
  });
  Prefabs::Register("Upgrades/CupHolder",
                    [] { return Holder("CupHolder", game::UpgradeItemType::Cup, content::upgrades::BuildCup); });
  Prefabs::Register("LevelScene/UpgradeManager", BuildUpgradeManager);
  return true;
}();

}  // namespace
