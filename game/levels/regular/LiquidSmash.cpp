/*
 * Spawns a pooled splash where a spatula touches the puddle and tints it with the puddle's own
 * material colour. Solid contacts and trigger entries both lead to Splash and share the hit flag,
 * which holds back further splashes until a spatula leaves.
 */
#include "game/levels/regular/LiquidSmash.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/EffectController.h"
#include "game/levels/regular/ColliderTag.h"

namespace game {

namespace {
constexpr const char* kSpatula = "Spatula";
}

void LiquidSmash::OnContactBegin(const engine::Collision& c) {
  if (!hit && HasTag(c, kSpatula)) Splash(c.collider);
}

void LiquidSmash::OnContactStay(const engine::Collision& c) {
  if (hit || !HasTag(c, kSpatula)) return;
  // Stay repeats for as long as the contact lasts, so without this flag a new effect would spawn
  // at each repeat.
  hit = true;
  Splash(c.collider);
}

void LiquidSmash::OnContactEnd(const engine::Collision& c) {
  if (HasTag(c, kSpatula)) hit = false;
}

const char* LiquidSmash::TriggerTag() const { return kSpatula; }

void LiquidSmash::OnTriggerBegin(engine::Collider* other) {
  if (hit || !HasTag(other, kSpatula)) return;
  hit = true;
  Splash(other);
}

void LiquidSmash::OnTriggerEnd(engine::Collider* other) {
  if (HasTag(other, kSpatula)) hit = false;
}

void LiquidSmash::Splash(const engine::Collider* spatula) {
  EffectController* effects = EffectController::Instance();
  if (!effects || !spatula) return;
  engine::Vec3 at = spatula->ClosestPoint(transform()->position());
  engine::GameObject* splash = effects->SpawnEffect("Smash", at, transform()->parent());
  if (!splash) return;
  auto* renderer = GetComponent<engine::Renderer>();
  auto material = renderer ? renderer->sharedMaterial() : nullptr;
  // Without a renderer or a material the effect still plays, only untinted.
  if (!material) return;
  for (auto* ps : splash->GetComponentsInChildren<engine::ParticleSystem>(true))
    ps->main.startColor = engine::MinMaxGradient(material->color());
}

}  // namespace game
