// The spreads put on a waffle. Every one is unlocked again on the catalogue's first frame after
// every scene load.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/core/ItemTypes.h"

namespace game {

struct WaffleSpreadProperties {
  std::string name;
  WaffleSpreadType spreadType = WaffleSpreadType::None;
  LiquidMaterial spreadMaterial;
  Icon icon;
  bool isVIP = false;
};

class WaffleSpreadManager : public ItemCatalogue<WaffleSpreadManager, WaffleSpreadProperties> {
 public:
  std::vector<WaffleSpreadProperties> spreadProperties;

  WaffleSpreadManager();

  // The pick: the seen key, then the waffle level's spreading as a routine of this catalogue.
  void SelectSpread(int id);
  void Select(int id) override { SelectSpread(id); }
};

}  // namespace game
