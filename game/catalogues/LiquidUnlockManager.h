// The unlock registry of the regular level's liquids: one record per liquid record, same order
// and names, made from the liquid records so the two lists cannot drift apart. The level, VIP
// and revenge tracks and the daily rewards grant liquids here.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/ItemTypes.h"

namespace game {

struct LiquidProperties;

struct LiquidUnlockProperties {
  std::string name;
  LiquidType liquidType = LiquidType::None;
  bool isVIP = false;
  bool isRevenge = false;
};

class LiquidUnlockManager : public ItemCatalogue<LiquidUnlockManager, LiquidUnlockProperties> {
 public:
  std::vector<LiquidUnlockProperties> liquidProperties;

  LiquidUnlockManager();

  // The registry's records of the liquid records, in their order.
  static std::vector<LiquidUnlockProperties> FromLiquids(const std::vector<LiquidProperties>& liquids);

  // Liquids are picked through the liquid catalogue.
  void Select(int id) override;
};

}  // namespace game
