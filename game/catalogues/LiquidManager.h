// The liquids of the regular level; whether each is unlocked is kept by LiquidUnlockManager,
// whose records are in the same order.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct LiquidProperties {
  std::string name;
  LiquidType liquidType = LiquidType::None;  // record i carries type i + 1
  Icon icon;
};

class LiquidManager : public engine::Component, public Singleton<LiquidManager> {
 public:
  std::vector<LiquidProperties> liquidProperties;

  void OnCreated() override { AssignInstance(this); }
};

}  // namespace game
