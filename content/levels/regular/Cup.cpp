// The regular level's serving cup: the tool-skin cup models (the upgrades' holder, opened at the
// top and solid) as its first child, the box scraped pieces fly into, six points where the rolls
// land, the box toppings drop from, the inside the pieces must stay in, a lid of colliders that the
// rolls get once they are in, and the stink and fire of a harmful dessert.
#include <memory>
#include <string>

#include "content/levels/regular/RegularMeshes.h"
#include "content/levels/regular/RegularParts.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TexturePatterns.h"
#include "game/levels/regular/PaperCup.h"

namespace content::regular {

using namespace engine;

namespace {

constexpr float kModelScale = 2.2f;  // the upgrades' cup is a quarter unit wide
constexpr float kCupHeight = 0.5f * kModelScale;

BoxCollider* Box(const char* name, Transform* parent, const Vec3& centre, const Vec3& size, bool trigger) {
  GameObject* go = GameObject::Create(name, parent);
  if (trigger) go->layer = 2;  // Ignore Raycast: boxes of places, not things
  go->transform()->SetLocalPosition(centre);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return box;
}

GameObject* Effect(const char* name, Transform* parent, const Color& a, const Color& b, float speed, float gravity) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({0, kCupHeight + 0.05f, 0});
  go->transform()->SetLocalEulerAngles({-90, 0, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = true;
  ps->main.startLifetime = MinMaxCurve(0.8f, 1.4f);
  ps->main.startSpeed = MinMaxCurve(speed * 0.6f, speed);
  ps->main.startSize = MinMaxCurve(0.15f, 0.3f);
  ps->main.startColor = MinMaxGradient(a, b);
  ps->main.gravityModifier = gravity;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = 18;
  ps->shape.angle = 15;
  ps->shape.radius = 0.35f;
  auto material = std::make_shared<Material>("Particles");
  material->SetMainTexture(TexturePatterns::SoftDot(32));
  ps->material = material;
  go->SetActive(false);
  return go;
}

// The holder's cup models with their lids taken off and a collider of their own shape.
void OpenTheCups(GameObject* holder) {
  for (Transform* model : holder->transform()->children()) {
    Transform* paper = model->Find("Paper");
    auto* filter = paper ? paper->GetComponent<MeshFilter>() : nullptr;
    if (!filter || !filter->sharedMesh()) {
      Log::Error("regular level: the cup model '" + model->gameObject()->name + "' has no paper to open");
      continue;
    }
    std::shared_ptr<Mesh> open = OpenCup(*filter->sharedMesh());
    filter->SetSharedMesh(open);
    paper->gameObject()->AddComponent<MeshCollider>()->SetSharedMesh(open);
  }
}

}  // namespace

GameObject* BuildPaperCup(Transform* parent) {
  GameObject* go = GameObject::Create("PaperCup", parent);
  go->tag = "Cup";
  go->transform()->SetLocalPosition(kCupAt);
  auto* cup = go->AddComponent<game::PaperCup>();
  // The end screen turns the dessert about its first child.
  if (const Prefab* models = Prefabs::Find("Upgrades/CupHolder")) {
    GameObject* holder = Instantiate(models, go->transform());
    holder->transform()->SetLocalScale(Vec3(kModelScale));
    OpenTheCups(holder);
  } else {
    Log::Error("regular level: no cup models at 'Upgrades/CupHolder'");
    GameObject::Create("CupHolder", go->transform());
  }
  cup->cubeDropPoint =
      Box("CubeDropPoint", go->transform(), {0, kCupHeight + 0.25f, 0}, {0.5f, 0.2f, 0.5f}, true)->transform();
  GameObject* rolls = GameObject::Create("RollDropPoints", go->transform());
  for (int i = 0; i < 6; ++i) {
    GameObject* p = GameObject::Create("RollPoint" + std::to_string(i), rolls->transform());
    // Two by two, one layer on another; the spiral stands on its point.
    p->transform()->SetLocalPosition({i % 2 == 0 ? -0.17f : 0.17f, 0.08f + 0.3f * static_cast<float>(i / 2), 0});
    cup->rollDropPoints.emplace_back(p->transform());
  }
  cup->toppingSpawnPoint =
      Box("ToppingSpawnPoint", go->transform(), {0, kCupHeight + 0.7f, 0}, {0.7f, 0.1f, 0.7f}, true);
  cup->boundry = Box("Boundry", go->transform(), {0, kCupHeight * 0.9f, 0}, {1.5f, kCupHeight * 1.8f, 1.5f}, true);
  GameObject* lid = Box("RollCollider", go->transform(), {0, 0.95f, 0}, {1.0f, 0.05f, 1.0f}, false)->gameObject();
  lid->tag = "Cup";  // toppings settle on the rolls' top
  lid->SetActive(false);
  cup->rollCollider = lid;
  cup->stinkEffects =
      Effect("StinkEffects", go->transform(), {0.55f, 0.75f, 0.25f, 0.7f}, {0.4f, 0.5f, 0.2f, 0.6f}, 0.6f, -0.05f);
  cup->fireEffects = Effect("FireEffects", go->transform(), {1, 0.6f, 0.1f, 0.9f}, {1, 0.2f, 0.05f, 0.8f}, 1.4f, -0.2f);
  return go;
}

}  // namespace content::regular
