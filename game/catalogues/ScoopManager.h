// The ice-cream flavours of scoop levels. No locks: a flavour's only flag is its seen key.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/core/ItemTypes.h"

namespace game {

struct ScoopProperties {
  std::string name;
  ScoopType scoopType = ScoopType::None;
  LiquidMaterial scoopMaterial;  // tints the cream and the scoops
  std::shared_ptr<engine::Texture2D> smashingTexture;
  std::shared_ptr<engine::Texture2D> pilingTexture;  // the pile, the spread and the roll
};

class ScoopManager : public ItemCatalogue<ScoopManager, ScoopProperties> {
 public:
  std::vector<ScoopProperties> scoopProperties;

  ScoopManager();

  // Loads the scoop level with the flavour, as a routine of this catalogue.
  void SetScoop(int id);
  void Select(int id) override { SetScoop(id); }
};

}  // namespace game
