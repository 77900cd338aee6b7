/*
 * Keeps the lid's starting angles and gives the mold's dough the mixed batter's look.
 */
#include "game/levels/kinds/WaffleMold.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "game/tools/LiquidTint.h"

namespace game {

void WaffleMold::OnStart() {
  // A repeated start must not record again, or an already turned lid would overwrite the starting
  // angles.
  if (recorded_) return;
  recorded_ = true;
  if (moldTop) topStartAngle = moldTop->transform()->localEulerAngles();
}

void WaffleMold::SetDoughMaterial(const LiquidMaterial& material) {
  if (!dough) return;
  if (auto* skin = dough->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
    ApplyLiquidMaterial(*skin->material(), material);
}

}  // namespace game
