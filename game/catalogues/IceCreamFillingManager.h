// The cream fillings of an ice-cream cone.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct IceCreamFillingProperties {
  std::string name;
  IceCreamFillingType fillingType = IceCreamFillingType::None;
  Icon icon;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class IceCreamFillingManager : public engine::Component, public Singleton<IceCreamFillingManager> {
 public:
  std::vector<IceCreamFillingProperties> fillingProperties;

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
  static std::string Key(const IceCreamFillingProperties& r) { return "Ice Cream Filling_" + r.name; }
};

}  // namespace game
