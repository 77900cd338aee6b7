// Soaks an opened ingredient piece with the poured liquid: the last material of each listed
// renderer shows the liquid's look below a height, blended in step by step while the bottle pours
// over the piece.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"
#include "game/catalogues/LiquidManager.h"
#include "game/core/ItemTypes.h"

namespace game {

class IngredientLiquidMix : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Renderer>> meshRenderers;
  float dissolveHeight = 0;            // "_Height": the soaked part lies below it
  float maxDissolveInterpolation = 1;  // how far the liquid's look may blend in
  float dissolveSpeed = 1;             // blend per second of soaking

  // The liquid's ground look (texture and colour) as the soaking layer.
  void SetIngredientMixProperties(const LiquidProperties& properties);
  // One frame of soaking.
  void MixIngredientMaterial();

  // How the level hands the liquid to its opened pieces: a banana's every second piece through a
  // mix on itself or its parents, any other ingredient's every piece through one on itself or
  // below; pieces without one are skipped.
  static void SetLiquidOnPieces(const std::vector<engine::Ref<engine::GameObject>>& pieces, IngredientType ingredient,
                                const LiquidProperties& properties);

  void OnStart() override;

 private:
  // The last material of each listed renderer.
  std::vector<std::shared_ptr<engine::Material>> Materials();
};

}  // namespace game
