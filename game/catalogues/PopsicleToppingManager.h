// The toppings of the popsicle level.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/LevelTypes.h"

namespace game {

struct PopsicleToppingProperties {
  std::string name;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class PopsicleToppingManager : public ItemCatalogue<PopsicleToppingManager, PopsicleToppingProperties> {
 public:
  std::vector<PopsicleToppingProperties> toppingProperties;

  PopsicleToppingManager()
      : ItemCatalogue(&PopsicleToppingManager::toppingProperties,
                      {"PopsicleToppingManager", "Popsicle Topping_", FirstRunUnlock::AllButPremium}) {}
};

}  // namespace game
