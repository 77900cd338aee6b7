// The named particle effects of the "Level" scene ("Effects/Stage", ...) and the effect
// controller that holds one placed copy of each. Bursts celebrate; loops mark a liquid or a
// freeze until they are switched off.
#include <string>

#include "content/cameras/LevelLayout.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EffectController.h"

using namespace engine;
namespace L = content::layout;

namespace {

struct Recipe {
  const char* name;
  bool loop;
  float lifetimeMin, lifetimeMax;
  float speedMin, speedMax;
  float sizeMin, sizeMax;
  Color colorA, colorB;
  float gravity;
  float rate;   // particles per second while it loops
  int burst;    // particles at the start
  float angle;  // cone half-angle, degrees
  float radius;
};

// clang-format off
const Recipe kRecipes[] = {
    // End of every stage: confetti thrown up over the work spot.
    {"Stage", false, 1.2f, 1.8f, 4, 6, 0.1f, 0.18f, {1, 0.35f, 0.55f, 1}, {0.3f, 0.75f, 1, 1}, 1.0f, 0, 60, 35, 0.3f},
    // End of a popsicle or cone level: a bigger shower over the counter.
    {"Level", false, 1.6f, 2.4f, 5, 8, 0.12f, 0.22f, {1, 0.85f, 0.2f, 1}, {1, 0.4f, 0.7f, 1}, 0.9f, 0, 120, 45, 0.8f},
    // The customer's delight: warm sparkles rising by the face.
    {"Smile", false, 1.0f, 1.6f, 0.8f, 1.6f, 0.15f, 0.3f, {1, 0.8f, 0.3f, 1}, {1, 0.5f, 0.6f, 1}, -0.1f, 0, 25, 30, 0.6f},
    // Freezing: cold mist drifting over the dessert.
    {"Freeze", true, 1.0f, 1.8f, 0.3f, 0.8f, 0.3f, 0.6f, {0.8f, 0.93f, 1, 0.7f}, {0.65f, 0.85f, 1, 0.5f}, -0.05f, 30, 10,
     60, 0.8f},
    // Revenge liquids: bubbling acid, flames and poison fumes.
    {"Acid", true, 0.6f, 1.0f, 0.6f, 1.2f, 0.08f, 0.16f, {0.55f, 1, 0.2f, 1}, {0.85f, 1, 0.3f, 1}, 0, 25, 0, 20, 0.5f},
    {"Fire", true, 0.4f, 0.8f, 1.0f, 2.0f, 0.15f, 0.3f, {1, 0.55f, 0.1f, 1}, {1, 0.15f, 0.05f, 1}, -0.2f, 40, 0, 15, 0.4f},
    {"Poison", true, 0.8f, 1.4f, 0.4f, 0.9f, 0.15f, 0.3f, {0.55f, 0.2f, 0.75f, 0.8f}, {0.35f, 0.8f, 0.3f, 0.8f}, -0.1f,
     20, 0, 25, 0.5f},
    // A spatula hitting the liquid or a piece: a short splash.
    {"Smash", false, 0.3f, 0.6f, 1.5f, 3, 0.06f, 0.12f, {1, 1, 1, 0.9f}, {0.95f, 0.9f, 0.85f, 0.9f}, 1.5f, 0, 18, 70,
     0.15f},
};
// clang-format on

GameObject* BuildEffect(const Recipe& r) {
  GameObject* go = GameObject::Create(r.name);
  // Cones emit along their forward axis: point it up.
  go->transform()->SetLocalEulerAngles({-90, 0, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = r.loop;
  ps->main.duration = r.loop ? 5.0f : 1.0f;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = MinMaxCurve(r.lifetimeMin, r.lifetimeMax);
  ps->main.startSpeed = MinMaxCurve(r.speedMin, r.speedMax);
  ps->main.startSize = MinMaxCurve(r.sizeMin, r.sizeMax);
  ps->main.startColor = MinMaxGradient(r.colorA, r.colorB);
  ps->main.gravityModifier = r.gravity;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = r.rate;
  if (r.burst > 0) ps->emission.bursts = {{0, r.burst}};
  ps->shape.angle = r.angle;
  ps->shape.radius = r.radius;
  go->SetActive(false);
  return go;
}

// Where each effect plays when it is not moved.
Vec3 PlaceOf(const std::string& name) {
  if (name == "Level") return L::kServeSpot + Vec3(0, 2.5f, 0.8f);
  if (name == "Smile") return L::kCustomerSpot + Vec3(0.9f, 5.2f, -0.6f);
  if (name == "Stage") return L::kWorkSpot + Vec3(0, 1.0f, 0);
  if (name == "Freeze") return L::kWorkSpot + Vec3(0, 0.4f, 0);
  return L::kWorkSpot + Vec3(0, 0.2f, 0);
}

GameObject* BuildEffectController() {
  GameObject* go = GameObject::Create("EffectController");
  auto* controller = go->AddComponent<game::EffectController>();
  for (const Recipe& r : kRecipes) {
    GameObject* efx = Instantiate(Prefabs::Load(std::string("Effects/") + r.name), go->transform());
    efx->transform()->SetPosition(PlaceOf(r.name));
    controller->effects.push_back({efx, r.name, 1.0f});
  }
  return go;
}

const bool registered = [] {
  for (const Recipe& r : kRecipes) Prefabs::Register(std::string("Effects/") + r.name, [&r] { return BuildEffect(r); });
  Prefabs::Register("LevelScene/EffectController", BuildEffectController);
  return true;
}();

}  // namespace
