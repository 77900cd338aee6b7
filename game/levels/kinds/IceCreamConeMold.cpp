/*
 * Shows liquid gathering in a cone mold and the effects that go with it. PourLiquid takes the
 * whole fill so far, not a step, and places the liquid between the recorded start pose and the
 * full one, so repeated calls do not add up. The effects it starts run on until StopEffects.
 */
#include "game/levels/kinds/IceCreamConeMold.h"

#include "engine/render/Renderer.h"
#include "game/tools/LiquidTint.h"

namespace game {

namespace {
void PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
  for (const auto& ps : systems) {
    if (!ps) continue;
    // Activated before Play, as the effects may be kept hidden until needed. Systems already
    // playing are left alone, so repeated pour calls do not restart them.
    if (!ps->gameObject()->activeSelf()) ps->gameObject()->SetActive(true);
    if (!ps->isPlaying()) ps->Play();
  }
}
void StopAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
  for (const auto& ps : systems)
    if (ps && ps->isPlaying()) ps->Stop();
}
}  // namespace

void IceCreamConeMold::OnStart() {
  // Pooled molds keep what they recorded the first time: later starts would record a pressed lid.
  if (recorded_) return;
  recorded_ = true;
  if (liquid) {
    liquidStartPos = liquid->transform()->localPosition();
    liquidStartScale = liquid->transform()->localScale();
  }
  // The lid's open angle, kept so that the lid can be put back after pressing.
  if (moldTop) topStartAngle = moldTop->transform()->localEulerAngles();
}

void IceCreamConeMold::PourLiquid(float t, RevengeType revengeType) {
  // The start pose must be recorded before the liquid is first moved, even if a pour comes ahead
  // of the normal start; recorded_ makes further calls harmless.
  OnStart();
  if (liquid && !liquid->activeSelf()) liquid->SetActive(true);
  if (splashEffects) {
    if (!splashEffects->gameObject()->activeSelf()) splashEffects->gameObject()->SetActive(true);
    // Unlike the revenge effects, the splash is played again on each call.
    splashEffects->Play();
  }
  if (revengeType == RevengeType::HotPepper) PlayAll(fireEffects);
  if (revengeType == RevengeType::Poop) PlayAll(poisonEffects);
  // A mold without liquid still shows its effects.
  if (!liquid) return;
  float c = engine::Mathf::Clamp01(t);
  engine::Transform* l = liquid->transform();
  // A Filled mold moves the liquid and a Regular one scales it: from scale 1 to a spread scale of
  // 3, a fill of 0.25 gives 1.5. Other kinds leave it unchanged.
  if (moldType == ConeMoldType::Filled && liquidFillPos)
    l->SetLocalPosition(engine::Lerp(liquidStartPos, liquidFillPos->localPosition(), c));
  else if (moldType == ConeMoldType::Regular)
    l->SetLocalScale(engine::Lerp(liquidStartScale, liquidSpreadScale, c));
}

void IceCreamConeMold::StopEffects() {
  if (splashEffects && splashEffects->isPlaying()) splashEffects->Stop();
  StopAll(poisonEffects);
  StopAll(fireEffects);
}

void IceCreamConeMold::SetLiquidMaterial(const IceCreamLiquidProperties& record) {
  const LiquidMaterial& m = record.liquidOnGroundMaterial;
  // Inactive children are searched too, because the liquid is still hidden when its material is
  // chosen before the first drop.
  if (liquid)
    if (auto* r = liquid->GetComponentInChildren<engine::Renderer>(true)) ApplyLiquidMaterial(*r->material(), m);
  if (!splashEffects) return;
  splashEffects->main.startColor = engine::MinMaxGradient(m.colour);
  if (engine::Transform* child = splashEffects->transform()->GetChild(0))
    if (auto* second = child->GetComponent<engine::ParticleSystem>())
      second->main.startColor = engine::MinMaxGradient(m.colour);
}

}  // namespace game
