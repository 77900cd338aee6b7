// Stand-in of the tint that soaks a smash piece with the poured liquid, which the pouring issue
// builds: it keeps the name of the liquid it was given and tints nothing.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/catalogues/LiquidManager.h"

namespace game {

class IngredientLiquidMix : public engine::Component {
 public:
  std::string mixedWith;  // the last liquid's name
  void SetIngredientMixProperties(const LiquidProperties& liquid) { mixedWith = liquid.name; }
};

}  // namespace game
