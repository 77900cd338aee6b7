// The unlock registry of the regular level's liquids, aligned with the liquid catalogue's records.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ItemTypes.h"

namespace game {

struct LiquidUnlockProperties {
  std::string name;
  LiquidType liquidType = LiquidType::None;
  bool isVIP = false;
  bool isRevenge = false;
};

class LiquidUnlockManager : public ItemCatalogue<LiquidUnlockManager, LiquidUnlockProperties> {
 public:
  std::vector<LiquidUnlockProperties> liquidProperties;

  LiquidUnlockManager()
      : ItemCatalogue(&LiquidUnlockManager::liquidProperties,
                      {"LiquidUnlockManager", "Liquid_", FirstRunUnlock::AllButPremium}) {}
};

}  // namespace game
