// Tints a material with a liquid's record: its colour, and its texture as "_MainTex" when it
// has one (an empty texture keeps the material's own).
#pragma once
#include "engine/render/Material.h"
#include "game/catalogues/LiquidMaterial.h"

namespace game {

inline void ApplyLiquidMaterial(engine::Material& material, const LiquidMaterial& record) {
  material.SetColor(record.colour);
  if (record.texture) material.SetMainTexture(record.texture);
}

}  // namespace game
