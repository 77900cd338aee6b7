// The liquids poured over an ice-cream cone.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct IceCreamLiquidProperties {
  std::string name;
  IceCreamLiquidType liquidType = IceCreamLiquidType::None;
  Icon icon;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class IceCreamLiquidManager : public engine::Component, public Singleton<IceCreamLiquidManager> {
 public:
  std::vector<IceCreamLiquidProperties> liquidProperties;

  // First run: unlocks every record that is neither VIP nor revenge.
  void Init();
  // First run: carries the older keys over.
  void SetData();
  void SetItemUnlock(int id, int unlock);
  bool CheckItemUnlocked(int id) const;
  // The icon of the record of that type (records are in type order).
  Icon GetIcon(int type) const;

  void OnCreated() override;

 private:
  static std::string Key(const IceCreamLiquidProperties& r) { return "Ice Cream Liquid_" + r.name; }
};

}  // namespace game
