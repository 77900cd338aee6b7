// The toppings of the regular, ice-cream cone and waffle levels.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/LevelTypes.h"

namespace game {

struct ToppingProperties {
  std::string name;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class ToppingManager : public ItemCatalogue<ToppingManager, ToppingProperties> {
 public:
  std::vector<ToppingProperties> toppingProperties;

  ToppingManager()
      : ItemCatalogue(&ToppingManager::toppingProperties,
                      {"ToppingManager", "Topping_", FirstRunUnlock::AllButPremium}) {}

  // First run: carries the older keys over, the ice-cream cone level's seen flags included.
  void SetData();
};

}  // namespace game
