// The coats the cone is dipped into. No locks: a dip's only flag is its seen key.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/core/ItemTypes.h"

namespace game {

struct IceCreamDipProperties {
  std::string name;
  IceCreamDipType liquidType = IceCreamDipType::None;
  LiquidMaterial dipMaterial;
};

class IceCreamDipManager : public ItemCatalogue<IceCreamDipManager, IceCreamDipProperties> {
 public:
  std::vector<IceCreamDipProperties> dipProperties;

  IceCreamDipManager();

  void SelectDip(int id);
  void Select(int id) override { SelectDip(id); }
};

}  // namespace game
