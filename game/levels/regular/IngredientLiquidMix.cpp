/*
 * Blends a poured liquid's look into the last material of each listed renderer. Start sets the
 * height and a blend of zero, SetLiquidOnPieces hands the liquid's look to the pieces, and each
 * soaking call then raises the blend. The progress is kept in the materials' "_Interpolation", not
 * in the component.
 */
#include "game/levels/regular/IngredientLiquidMix.h"

#include <algorithm>

#include "game/tools/LiquidTint.h"

namespace game {

std::vector<std::shared_ptr<engine::Material>> IngredientLiquidMix::Materials() {
  std::vector<std::shared_ptr<engine::Material>> out;
  for (auto& r : meshRenderers) {
    if (!r) continue;
    auto all = r->materials();
    if (!all.empty()) out.push_back(all.back());
  }
  return out;
}

void IngredientLiquidMix::OnStart() {
  for (auto& m : Materials()) {
    m->SetFloat("_Height", dissolveHeight);
    m->SetFloat("_Interpolation", 0);
  }
}

void IngredientLiquidMix::SetIngredientMixProperties(const LiquidProperties& properties) {
  for (auto& m : Materials()) ApplyLiquidMaterial(*m, properties.liquidOnGroundMaterial);
}

void IngredientLiquidMix::MixIngredientMaterial() {
  // A negative limit would let the blend run below zero.
  float limit = std::max(0.0f, maxDissolveInterpolation);
  for (auto& m : Materials()) {
    // At speed 0.5 a frame of 0.1 seconds adds 0.05; from 0.98 that gives 1.03, which a limit of 1
    // cuts back to 1.
    float v = m->GetFloat("_Interpolation") + engine::Time::deltaTime() * dissolveSpeed;
    m->SetFloat("_Interpolation", engine::Mathf::Clamp(v, 0.0f, limit));
  }
}

void IngredientLiquidMix::SetLiquidOnPieces(const std::vector<engine::Ref<engine::GameObject>>& pieces,
                                            IngredientType ingredient, const LiquidProperties& properties) {
  const bool banana = ingredient == IngredientType::Banana;
  for (size_t i = 0; i < pieces.size(); ++i) {
    engine::GameObject* piece = pieces[i].get();
    // For a banana only the indices 0, 2, 4 and so on are handled.
    if (!piece || (banana && i % 2 != 0)) continue;
    IngredientLiquidMix* mix = banana ? piece->GetComponentInParent<IngredientLiquidMix>()
                                      : piece->GetComponentInChildren<IngredientLiquidMix>(true);
    if (mix) mix->SetIngredientMixProperties(properties);
  }
}

}  // namespace game
