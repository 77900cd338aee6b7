/*
 * Keeps the look of one cone: how far its two dip coats reach, their colour and texture, the drips
 * and the revenge effects. SetDip turns the cone's world height into a "_Height" value, CheckValue
 * lets it through only if it deepens the coat, and ApplyDip writes it to the material. OnStart
 * sets the starting values that CheckValue compares against, so it has to run before the first
 * dip. The file also registers two lookups in coreLinks during static initialization, through
 * which other code reads a cone's design and mold without knowing this class.
 */
#include "game/levels/kinds/IceCreamCone.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoreLinks.h"

namespace game {

namespace {
void Activate(const engine::Ref<engine::GameObject>& go) {
  if (go && !go->activeSelf()) go->SetActive(true);
}
void TintCoat(const engine::Ref<engine::GameObject>& coat, const engine::Color& colour) {
  if (!coat) return;
  if (auto* r = coat->GetComponent<engine::Renderer>()) r->material()->SetColor(colour);
}
}  // namespace

void IceCreamCone::OnStart() {
  // The material and the remembered value start out equal; if they differed, the first accepted
  // dip would make the coat jump.
  ApplyDip(dipTop.get(), topDipValues.x);
  ApplyDip(dipBottom.get(), bottomDipValues.x);
  currentTopDipValue = topDipValues.x;
  currentBottomDipValue = bottomDipValues.x;
}

void IceCreamCone::ApplyDip(engine::GameObject* obj, float value) {
  if (!obj) return;
  auto* r = obj->GetComponent<engine::Renderer>();
  if (!r) return;
  std::shared_ptr<engine::Material> m = r->material();
  // Static and weak: one slot shared by all cones, which does not keep the material alive.
  mat = m;
  m->SetFloat("_Height", value);
  r->SetMaterial(m);
}

bool IceCreamCone::CheckValue(float value, bool isTop) const {
  const engine::Vec2 values = isTop ? topDipValues : bottomDipValues;
  float current = isTop ? currentTopDipValue : currentBottomDipValue;
  // The sign of "deeper" depends on the data: with values from 0.8 down to 0.2 a smaller number
  // deepens the coat, with 0.2 up to 0.8 a larger one does. An equal value is refused, so a cone
  // at rest writes nothing.
  return values.x > values.y ? value < current : value > current;
}

void IceCreamCone::SetDip(bool isTop) {
  // Example: start height 2, lowest height 1 and the cone at 1.5 give s = 0.5; dip values 0.8 and
  // 0.2 then give v = 0.5.
  float s = engine::Mathf::InverseLerp(GetStartHeight(isTop), GetLowerHeight(isTop), transform()->position().y);
  const engine::Vec2 values = isTop ? topDipValues : bottomDipValues;
  float v = engine::Mathf::Lerp(values.x, values.y, s);
  if (!CheckValue(v, isTop)) return;
  (isTop ? currentTopDipValue : currentBottomDipValue) = v;
  ApplyDip((isTop ? dipTop : dipBottom).get(), v);
}

void IceCreamCone::PlayDipEffects(bool isTop) {
  if (auto& drip = isTop ? dripEffectTop : dripEffectBottom) drip->Play();
}

void IceCreamCone::StopDipEffects() {
  // Clears the drops already in the air as well, so none are left hanging after the cone moves on.
  for (auto* drip : {dripEffectTop.get(), dripEffectBottom.get()})
    if (drip) drip->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void IceCreamCone::SetDipColour(const IceCreamDipProperties& record) {
  const engine::Color colour = record.dipMaterial.colour;
  // Choosing a dip is what shows the coats; SetDipTexture leaves their active state alone.
  Activate(dipTop);
  Activate(dipBottom);
  TintCoat(dipTop, colour);
  TintCoat(dipBottom, colour);
  for (auto* drip : {dripEffectTop.get(), dripEffectBottom.get()})
    if (drip) drip->main.startColor = engine::MinMaxGradient(colour);
}

void IceCreamCone::SetDipTexture(const IceCreamConeProperties& record) {
  for (auto* coat : {dipTop.get(), dipBottom.get()})
    if (coat)
      if (auto* r = coat->GetComponent<engine::Renderer>()) r->material()->SetTexture("_BumpMap", record.dipNormalMap);
}

void IceCreamCone::EnableStinkEffects() { Activate(stinkEffects); }

void IceCreamCone::EnableFireEffects() { Activate(fireEffects); }

void IceCreamCone::Rotate() {
  engine::Vec3 e = transform()->eulerAngles();
  engine::DORotate(transform(), e + engine::Vec3(0, 180, 0), 0.2f);
  // Flips at once, while the turn itself still takes 0.2 s.
  isRotated = !isRotated;
}

namespace {

// The customers show a served cone by its design and mold.
const bool linked = [] {
  coreLinks.pieces.coneTypeOf = [](const engine::GameObject* dessert) {
    // The search includes inactive objects, so a hidden cone is found too; a dessert without a
    // cone answers None.
    const IceCreamCone* cone = dessert->GetComponentInChildren<IceCreamCone>(true);
    return cone ? cone->coneType : IceCreamConeType::None;
  };
  coreLinks.pieces.coneMoldTypeOf = [](const engine::GameObject* dessert) {
    const IceCreamCone* cone = dessert->GetComponentInChildren<IceCreamCone>(true);
    return cone ? cone->moldType : ConeMoldType::None;
  };
  return true;
}();

}  // namespace

}  // namespace game
