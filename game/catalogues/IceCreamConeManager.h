// The cones of the ice-cream cone level.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ItemTypes.h"

namespace game {

struct IceCreamConeProperties {
  std::string name;
  IceCreamConeType coneType = IceCreamConeType::None;  // record i carries type i + 1
  Icon icon;
  bool isVIP = false;
  bool defaultUnlock = false;
};

class IceCreamConeManager : public ItemCatalogue<IceCreamConeManager, IceCreamConeProperties> {
 public:
  std::vector<IceCreamConeProperties> coneProperties;

  IceCreamConeManager()
      : ItemCatalogue(&IceCreamConeManager::coneProperties,
                      {"IceCreamConeManager", "Ice Cream Cone_", FirstRunUnlock::FirstAndDefaults}) {}

  using ItemCatalogue::GetIcon;
  using ItemCatalogue::IsNew;
};

}  // namespace game
