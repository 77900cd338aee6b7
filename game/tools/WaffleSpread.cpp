/*
 * Swaps the landing liquid for the surface when the animation sends "EnableSpread", and paints
 * both from the same record, so the blob keeps its look through the swap.
 */
#include "game/tools/WaffleSpread.h"

#include "engine/render/Renderer.h"
#include "game/tools/LiquidTint.h"

namespace game {

void WaffleSpread::OnCreated() {
  RegisterMessage("EnableSpread", [this] { EnableSpread(); });
}

void WaffleSpread::OnStart() {
  if (spread) spread->gameObject()->SetActive(false);
}

void WaffleSpread::EnableSpread() {
  if (liquid) liquid->gameObject()->SetActive(false);
  if (spread) spread->gameObject()->SetActive(true);
}

void WaffleSpread::SetSpreadMaterial(const LiquidMaterial& material) {
  // Either reference may be empty; the other is still painted.
  if (spread)
    if (auto* r = spread->GetComponent<engine::MeshRenderer>()) ApplyLiquidMaterial(*r->material(), material);
  if (liquid) ApplyLiquidMaterial(*liquid->material(), material);
}

}  // namespace game
