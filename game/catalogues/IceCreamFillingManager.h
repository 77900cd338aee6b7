// The cream fillings of an ice-cream cone.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

struct IceCreamFillingProperties {
  std::string name;
  IceCreamFillingType fillingType = IceCreamFillingType::None;
  Icon icon;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class IceCreamFillingManager : public ItemCatalogue<IceCreamFillingManager, IceCreamFillingProperties> {
 public:
  std::vector<IceCreamFillingProperties> fillingProperties;

  IceCreamFillingManager()
      : ItemCatalogue(&IceCreamFillingManager::fillingProperties,
                      {"IceCreamFillingManager", "Ice Cream Filling_", FirstRunUnlock::AllButPremium}) {}

  using ItemCatalogue::GetIcon;
};

}  // namespace game
