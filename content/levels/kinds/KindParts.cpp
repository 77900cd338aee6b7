/*
 * Turns plain settings into looping particle effects and see-through materials, and names the snow
 * layer during static initialisation.
 */
#include "content/levels/kinds/KindParts.h"

#include "engine/physics/LayerMask.h"

namespace content::kinds {

using namespace engine;

ParticleSystem* Effect(GameObject* go, const EffectLook& look) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = true;
  ps->main.playOnAwake = false;
  // Each particle lives 70 to 100 percent of the set lifetime: 2 gives 1.4 to 2.
  ps->main.startLifetime = MinMaxCurve(look.lifetime * 0.7f, look.lifetime);
  ps->main.startSpeed = MinMaxCurve(look.speedMin, look.speedMax);
  ps->main.startSize = MinMaxCurve(look.sizeMin, look.sizeMax);
  ps->main.startColor = MinMaxGradient(look.a, look.b);
  ps->main.gravityModifier = look.gravity;
  // Particles already emitted stay put when the object moves.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = look.rate;
  ps->shape.angle = look.angle;
  ps->shape.radius = look.radius;
  return ps;
}

std::shared_ptr<Material> SeeThrough(const Color& colour) {
  // A new material for each call, so recolouring one leaves the others alone.
  auto m = std::make_shared<Material>("Transparent");
  m->SetColor(colour);
  return m;
}

const bool registered = [] {
  LayerMask::SetLayerName(kIceCreamLayer, "Ice Cream");
  return true;
}();

}  // namespace content::kinds
