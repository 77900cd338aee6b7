// The syrups poured into a popsicle mold.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

struct PopsicleLiquidProperties {
  std::string name;
  PopsicleLiquidType liquidType = PopsicleLiquidType::None;
  Icon icon;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class PopsicleLiquidManager : public ItemCatalogue<PopsicleLiquidManager, PopsicleLiquidProperties> {
 public:
  std::vector<PopsicleLiquidProperties> liquidProperties;

  PopsicleLiquidManager()
      : ItemCatalogue(&PopsicleLiquidManager::liquidProperties,
                      {"PopsicleLiquidManager", "Popsicle Syrup_", FirstRunUnlock::AllButPremium}) {}

  using ItemCatalogue::GetIcon;
};

}  // namespace game
