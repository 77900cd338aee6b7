// The liquids poured over an ice-cream cone.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

struct IceCreamLiquidProperties {
  std::string name;
  IceCreamLiquidType liquidType = IceCreamLiquidType::None;
  Icon icon;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class IceCreamLiquidManager : public ItemCatalogue<IceCreamLiquidManager, IceCreamLiquidProperties> {
 public:
  std::vector<IceCreamLiquidProperties> liquidProperties;

  IceCreamLiquidManager()
      : ItemCatalogue(&IceCreamLiquidManager::liquidProperties,
                      {"IceCreamLiquidManager", "Ice Cream Liquid_", FirstRunUnlock::AllButPremium}) {}

  using ItemCatalogue::GetIcon;
};

}  // namespace game
