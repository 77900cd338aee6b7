// The syrups painted onto a snow cone. Unlocked again on the catalogue's first frame after every
// scene load; no location names them, so no impression is ever reported.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Gradient.h"
#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/core/ItemTypes.h"

namespace game {

struct SnowConeSyrupProperties {
  std::string name;
  SnowConeSyrupType syrupType = SnowConeSyrupType::None;
  Icon icon;
  int dayToUnlock = 0;
  bool isRV = false;
  bool isVIP = false;
  bool isRevenge = false;  // this record has no revenge type
  std::shared_ptr<engine::Texture2D> bottleTexture;
  LiquidMaterial syrupMaterial;
  engine::Gradient syrupMinGradient, syrupMaxGradient;
};

class SnowConeSyrupManager : public ItemCatalogue<SnowConeSyrupManager, SnowConeSyrupProperties> {
 public:
  std::vector<SnowConeSyrupProperties> properties;

  SnowConeSyrupManager();

  std::string GetSyrupType(int id) const { return GetLocation(id); }
  // The pick: keys, then the snow-cone level's syrup bottle.
  void SetSyrup(int id);
  void Select(int id) override { SetSyrup(id); }
};

}  // namespace game
