// The liquids poured into the cone mold of the ice-cream cone level.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Gradient.h"
#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/core/ItemTypes.h"

namespace game {

struct IceCreamLiquidProperties {
  std::string name;
  IceCreamLiquidType liquidType = IceCreamLiquidType::None;  // record i carries type i + 1
  Icon icon;
  int dayToUnlock = 0;
  bool isRV = false;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
  engine::Gradient liquidMinGradient, liquidMaxGradient;  // the stream's colour range
  LiquidMaterial liquidOnGroundMaterial;
};

class IceCreamLiquidManager : public ItemCatalogue<IceCreamLiquidManager, IceCreamLiquidProperties> {
 public:
  std::vector<IceCreamLiquidProperties> liquidProperties;

  IceCreamLiquidManager();

  std::string GetLiquidType(int id) const { return GetLocation(id); }
  void SetLiquid(int id);
  void Select(int id) override { SetLiquid(id); }

 protected:
  std::string Location(const IceCreamLiquidProperties& r) const override;
};

}  // namespace game
