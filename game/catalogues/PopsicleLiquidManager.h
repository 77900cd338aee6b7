// The syrups poured into a popsicle mold.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct PopsicleLiquidProperties {
  std::string name;
  PopsicleLiquidType liquidType = PopsicleLiquidType::None;
  Icon icon;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class PopsicleLiquidManager : public engine::Component, public Singleton<PopsicleLiquidManager> {
 public:
  std::vector<PopsicleLiquidProperties> liquidProperties;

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
  static std::string Key(const PopsicleLiquidProperties& r) { return "Popsicle Syrup_" + r.name; }
};

}  // namespace game
