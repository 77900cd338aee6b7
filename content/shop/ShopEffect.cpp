// "Shop/Effect": the confetti burst over a decor piece that just got its new look.
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

GameObject* BuildEffect() {
  GameObject* go = GameObject::Create("UpgradeEffect");
  // Cones emit along their forward axis: point it up.
  go->transform()->SetLocalEulerAngles({-90, 0, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = false;
  ps->main.duration = 1;
  ps->main.playOnAwake = true;
  ps->main.startLifetime = MinMaxCurve(1.2f, 1.8f);
  ps->main.startSpeed = MinMaxCurve(3.5f, 5.5f);
  ps->main.startSize = MinMaxCurve(0.08f, 0.16f);
  ps->main.startColor = MinMaxGradient(Color(1, 0.4f, 0.6f, 1), Color(0.35f, 0.8f, 1, 1));
  ps->main.gravityModifier = 0.9f;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, 50}};
  ps->shape.angle = 35;
  ps->shape.radius = 0.4f;
  return go;
}

const bool registered = [] {
  Prefabs::Register("Shop/Effect", BuildEffect);
  return true;
}();

}  // namespace
