// The syrups poured into the popsicle mold; the harmful ones are revenge goals.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/core/ItemTypes.h"

namespace game {

struct PopsicleLiquidProperties {
  std::string name;
  PopsicleLiquidType liquidType = PopsicleLiquidType::None;  // record i carries type i + 1
  Icon icon;
  int dayToUnlock = 0;
  bool isRV = false;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
  LiquidMaterial popsicleLiquidMaterial;
};

class PopsicleLiquidManager : public ItemCatalogue<PopsicleLiquidManager, PopsicleLiquidProperties> {
 public:
  std::vector<PopsicleLiquidProperties> liquidProperties;

  PopsicleLiquidManager();

  std::string GetLiquidType(int id) const { return GetLocation(id); }
  const PopsicleLiquidProperties* GetGoalLiquid() const { return GoalRecord(); }
  // The pick: keys, then the popsicle level's syrup by item id.
  void SetLiquid(int id);
  void Select(int id) override { SetLiquid(id); }

 protected:
  std::string Location(const PopsicleLiquidProperties& r) const override;
};

}  // namespace game
