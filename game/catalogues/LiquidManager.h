// The liquids poured over the regular level's ingredient. Whether each is unlocked is kept by
// LiquidUnlockManager, whose records are made from these.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Gradient.h"
#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/core/ItemTypes.h"

namespace game {

struct LiquidProperties {
  std::string name;
  LiquidType liquidType = LiquidType::None;  // record i carries type i + 1
  Icon icon;
  int dayToUnlock = 0;
  bool isRV = false;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
  // Read by the regular level flow and its bottle.
  std::shared_ptr<engine::Texture2D> bottleTexture;
  LiquidMaterial liquidOnGroundMaterial;                  // the poured puddle
  engine::Gradient liquidMinGradient, liquidMaxGradient;  // the stream's colour range
  LiquidMaterial liquidMixMaterial;                       // the ingredient soaked with it
  engine::Color liquidStartColour{1, 1, 1, 1}, liquidEndColour{1, 1, 1, 1};
  std::vector<LiquidMaterial> pilingMaterial;
  engine::Color pilingStartColour{1, 1, 1, 1}, pilingEndColour{1, 1, 1, 1};
  std::vector<LiquidMaterial> smashingMaterial;
};

class LiquidManager : public ItemCatalogue<LiquidManager, LiquidProperties> {
 public:
  std::vector<LiquidProperties> liquidProperties;

  LiquidManager();

  // The unlock state is the registry's.
  void SetItemUnlock(int id, int unlock) override;
  bool CheckItemUnlocked(int id) const override;

  std::string GetLiquidType(int id) const { return GetLocation(id); }
  // The pick: the seen key, the customer, then the regular level's pouring stage as a routine
  // of this catalogue.
  void SetLiquid(int id);
  void Select(int id) override { SetLiquid(id); }

 protected:
  std::string Location(const LiquidProperties& r) const override;
};

}  // namespace game
