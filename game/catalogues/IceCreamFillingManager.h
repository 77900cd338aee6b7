// The creams piped into the cone of the ice-cream cone level; the harmful ones are revenge goals.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/ItemTypes.h"

namespace game {

struct IceCreamFillingProperties {
  std::string name;
  IceCreamFillingType fillingType = IceCreamFillingType::None;  // record i carries type i + 1
  Icon icon;
  int dayToUnlock = 0;
  bool isRV = false;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
  std::vector<engine::Color> fillingColours;
};

class IceCreamFillingManager : public ItemCatalogue<IceCreamFillingManager, IceCreamFillingProperties> {
 public:
  std::vector<IceCreamFillingProperties> fillingProperties;

  IceCreamFillingManager();

  std::string GetFillingType(int id) const { return GetLocation(id); }
  const IceCreamFillingProperties* GetGoalFilling() const { return GoalRecord(); }
  // The pick: keys, the customer and the goal's tick (a routine of this catalogue), then the cone.
  void SetFilling(int id);
  void Select(int id) override { SetFilling(id); }

 protected:
  std::string Location(const IceCreamFillingProperties& r) const override;
};

}  // namespace game
