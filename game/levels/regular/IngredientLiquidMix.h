// Stand-in of the tint that soaks a smash piece with the poured liquid, which the pouring issue
// builds: it holds the editor data the templates give it and keeps the name of the liquid it was
// given, and tints nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "game/catalogues/LiquidManager.h"

namespace game {

class IngredientLiquidMix : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Renderer>> meshRenderers;  // the last material of each is tinted
  float dissolveHeight = 0;
  float maxDissolveInterpolation = 1;
  float dissolveSpeed = 1;

  std::string mixedWith;  // the last liquid's name
  void SetIngredientMixProperties(const LiquidProperties& liquid) { mixedWith = liquid.name; }
};

}  // namespace game
