// One blob of spread on a waffle piece: an animated liquid that lands, then turns into the
// deformable surface the knife flattens (its morpher child, inactive until then).
#pragma once
#include "engine/core/Core.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/catalogues/LiquidMaterial.h"
#include "game/tools/ShapesMorphers.h"

namespace game {

class WaffleSpread : public engine::Component {
 public:
  engine::Ref<WaffleSpreadShapesMorpher> spread;
  engine::Ref<engine::SkinnedMeshRenderer> liquid;

  // An event of the blob's landing clip: the liquid goes, the surface comes.
  void EnableSpread();
  // Both the surface and the liquid take the record's colour and texture.
  void SetSpreadMaterial(const LiquidMaterial& material);

  void OnCreated() override;
  void OnStart() override;
};

}  // namespace game
