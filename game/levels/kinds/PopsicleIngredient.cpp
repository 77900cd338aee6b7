/*
 * Switches a dropped piece between an opaque and a translucent look by following its contact with
 * the syrup surface. Entering the surface sets a flag, and leaving it while the surface is higher
 * than the piece applies the translucent alpha and the later render queue. Each spawn from the
 * pool undoes both and gives the body its motion back.
 */
#include "game/levels/kinds/PopsicleIngredient.h"

#include "engine/physics/Rigidbody.h"
#include "game/levels/regular/ColliderTag.h"

namespace game {

namespace {
constexpr const char* kSurface = "Popsicle Liquid";
}  // namespace

void PopsicleIngredient::OnCreated() {
  // Collected once, inactive children included, so SetMaterial reaches details that are switched
  // on later.
  for (auto* r : GetComponentsInChildren<engine::Renderer>(true)) renderers_.emplace_back(r);
}

void PopsicleIngredient::OnStart() { SetMaterial(255, kOpaqueQueue); }

void PopsicleIngredient::OnSpawned() {
  hasCollided = false;
  SetMaterial(255, kOpaqueQueue);
  // A reused piece falls afresh: the freeze left it kinematic under the last popsicle.
  if (auto* rb = GetComponent<engine::Rigidbody>()) {
    rb->SetKinematic(false);
    rb->SetVelocity(engine::Vec3(0));
    rb->SetAngularVelocity(engine::Vec3(0));
  }
}

void PopsicleIngredient::SetMaterial(float alpha, int queue) {
  for (auto& r : renderers_) {
    if (!r) continue;
    for (auto& m : r->materials()) {
      engine::Color c = m->color();
      // The default alphaValue of 110 becomes about 0.43, and 255 becomes 1.
      c.a = alpha / 255.0f;
      m->SetColor(c);
      m->SetRenderQueue(queue);
    }
  }
}

void PopsicleIngredient::SetColour(const engine::Color& colour) {
  if (renderers_.empty() || !renderers_.front()) return;
  auto m = renderers_.front()->material();
  // The present alpha is kept, so tinting a piece does not change how translucent it is.
  m->SetColor({colour.r, colour.g, colour.b, m->color().a});
}

const char* PopsicleIngredient::TriggerTag() const { return kSurface; }

void PopsicleIngredient::OnTriggerBegin(engine::Collider* other) {
  if (HasTag(other, kSurface)) hasCollided = true;
}

void PopsicleIngredient::OnTriggerEnd(engine::Collider* other) {
  // Both origins are compared in world height: with the surface at 1.2 and the piece at 1.0 it
  // turns translucent, while a piece that leaves above the surface stays opaque.
  if (!hasCollided || !HasTag(other, kSurface)) return;
  // The surface rose past it: under the syrup.
  if (other->transform()->position().y > transform()->position().y) SetMaterial(alphaValue, renderQueue);
}

}  // namespace game
