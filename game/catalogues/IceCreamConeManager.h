// The cones of the ice-cream cone level, each with its press mold.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/ItemTypes.h"

namespace game {

struct IceCreamConeProperties {
  std::string name;
  IceCreamConeType coneType = IceCreamConeType::None;  // record i carries type i + 1
  ConeMoldType moldType = ConeMoldType::None;
  std::string coneMold;  // templates, by resource path
  std::string cone;
  std::shared_ptr<engine::Texture2D> dipNormalMap;
  Icon icon;
  int dayToUnlock = 0;
  bool isVIP = false;
  bool defaultUnlock = false;
};

class IceCreamConeManager : public ItemCatalogue<IceCreamConeManager, IceCreamConeProperties> {
 public:
  std::vector<IceCreamConeProperties> coneProperties;

  IceCreamConeManager();

  void UnlockAllCones() { UnlockAll(); }
  std::string GetConeType(int id) const { return GetLocation(id); }
  void SelectCone(int id);
  void Select(int id) override { SelectCone(id); }

 protected:
  std::string Location(const IceCreamConeProperties& r) const override;
};

}  // namespace game
