// The drops of the revenge levels: four poop swirls hidden above the work spot, which appear and
// fall onto the counter, and the hot pepper (a red tapered pod with a green stem, on fire) that is
// thrown down in fives from a box above it.
#include <memory>
#include <string>

#include "content/levels/LevelKit.h"
#include "content/levels/regular/openings/OpeningEffects.h"
#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/render/TexturePatterns.h"
#include "game/levels/regular/HotPepperSpawning.h"
#include "game/levels/regular/PieceFall.h"
#include "game/levels/regular/PoopSpawning.h"

using namespace engine;

namespace content::openings {

namespace {

GameObject* Effect(const char* name, Transform* parent, float radius, const Color& a, const Color& b, float speed,
                   float rise, float rate) {
  GameObject* go = Pivot(name, parent, Vec3(0), {-90, 0, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = true;
  ps->main.startLifetime = MinMaxCurve(0.3f, 0.6f / speed + 0.3f);
  ps->main.startSpeed = MinMaxCurve(speed * 0.5f, speed);
  ps->main.startSize = MinMaxCurve(radius * 0.8f, radius * 1.6f);
  ps->main.startColor = MinMaxGradient(a, b);
  ps->main.gravityModifier = -rise;
  // Left behind in the air as the piece moves.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = rate;
  ps->shape.angle = 20;
  ps->shape.radius = radius;
  static MadeAsset material([] {
    auto m = std::make_shared<Material>("Particles");
    m->SetMainTexture(TexturePatterns::SoftDot(32));
    return m;
  });
  ps->material = material.Get();
  return go;
}

}  // namespace

GameObject* Fire(Transform* parent, float radius) {
  return Effect("Fire", parent, radius, Color(1, 0.75f, 0.1f, 0.9f), Color(1, 0.25f, 0.05f, 0.8f), 0.9f, 0.15f, 30);
}

GameObject* Stink(Transform* parent, float radius) {
  return Effect("Stink", parent, radius, Color(0.55f, 0.75f, 0.25f, 0.6f), Color(0.4f, 0.5f, 0.2f, 0.5f), 0.35f, 0.05f,
                10);
}

namespace {

// ---- Poop

constexpr int kPoops = 4;
constexpr float kPoopRadius = 0.22f;

// Three tori, smaller as they go up, and a curl on top.
GameObject* Poop(int i, Transform* parent, const Vec3& at) {
  static auto brown = LitMaterial(Rgb(0x7a4a24));
  static auto dark = LitMaterial(Rgb(0x5e3619));
  GameObject* go = Pivot("Poop " + std::to_string(i), parent, at, {0, i * 67.0f, 0});
  const float rings[][3] = {
      {kPoopRadius, 0.11f, 0.1f}, {kPoopRadius * 0.72f, 0.095f, 0.25f}, {kPoopRadius * 0.45f, 0.08f, 0.38f}};
  int k = 0;
  for (const auto& r : rings)
    MeshPart("Ring", go->transform(), Shapes::Torus(r[0], r[1], 24, 12), k++ % 2 ? dark : brown, {0, r[2] - 0.2f, 0});
  MeshPart("Tip", go->transform(), Shapes::Cone(0.09f, 0.18f, 16), brown, {0, 0.27f, 0.02f}, {-20, 0, 0});
  // A box, so a swirl that lands stays where it landed.
  auto* collider = go->AddComponent<BoxCollider>();
  collider->SetSize({2 * kPoopRadius + 0.16f, 0.5f, 2 * kPoopRadius + 0.16f});
  collider->SetCenter({0, 0.04f, 0});
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(0.8f);
  rb->SetAngularDrag(3);
  go->AddComponent<game::PieceFall>();
  go->SetActive(false);
  return go;
}

GameObject* BuildPoopOpening() {
  GameObject* root = GameObject::Create("PoopSpawning");
  auto* opening = root->AddComponent<game::PoopSpawning>();
  // The first child is hidden at the stage's end: the shadows that show where the drops land.
  GameObject* shadows = Pivot("Shadows", root->transform(), {0, 0.005f, 0});
  static auto shade = Transparent(Rgb(0x3a2a20, 0.25f));
  // In a line across the work spot between the resting spatulas, at different heights so they
  // land one after another.
  const Vec3 at[kPoops] = {{0.55f, 0.9f, -0.08f}, {-0.55f, 1.1f, 0.08f}, {0.2f, 1.3f, 0.08f}, {-0.2f, 1.5f, -0.08f}};
  for (int i = 0; i < kPoops; ++i) {
    MeshPart("Shadow", shadows->transform(), Shapes::Disc(kPoopRadius + 0.05f, 24), shade, {at[i].x, 0, at[i].z});
    opening->poopPieces.emplace_back(Poop(i, root->transform(), at[i]));
  }
  return root;
}

// ---- Hot pepper

constexpr float kPepperRadius = 0.1f, kPepperLength = 0.75f;

GameObject* BuildPepper() {
  static auto red = LitMaterial(Rgb(0xd8261c));
  static auto green = LitMaterial(Rgb(0x3f8a2a));
  GameObject* go = GameObject::Create("HotPepper");
  // Lying along x: the body, narrowing to a tip at -x, the stem at +x.
  MeshPart("Body", go->transform(), Shapes::Capsule(kPepperRadius, kPepperLength * 0.7f, 16, 6), red, {0.06f, 0, 0},
           {0, 0, 90});
  MeshPart("Tip", go->transform(), Shapes::Cone(kPepperRadius * 0.92f, kPepperLength * 0.4f, 16), red,
           {-kPepperLength * 0.38f, 0, 0}, {0, 0, 90}, {1, 1, 1});
  MeshPart("Cap", go->transform(), Shapes::Cylinder(kPepperRadius * 0.7f, 0.04f, 12), green,
           {kPepperLength * 0.37f, 0, 0}, {0, 0, 90});
  MeshPart("Stem", go->transform(), Shapes::Cylinder(0.018f, 0.12f, 8), green, {kPepperLength * 0.44f, 0.04f, 0},
           {0, 0, 60});
  Fire(go->transform(), kPepperRadius);
  auto* collider = go->AddComponent<CapsuleCollider>();
  collider->SetRadius(kPepperRadius);
  collider->SetHeight(kPepperLength);
  collider->SetDirection(0);  // along x
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(1);  // the drop's impulse is its speed
  rb->SetAngularDrag(2);
  go->AddComponent<game::PieceFall>();
  return go;
}

GameObject* BuildPepperOpening() {
  GameObject* root = GameObject::Create("HotPepperSpawning");
  auto* opening = root->AddComponent<game::HotPepperSpawning>();
  opening->pepperPrefab = Prefabs::Load("Levels/Regular/Openings/Pepper");
  // Above the work spot, as wide as the pieces should scatter.
  opening->spawnPoint = levels::Area("SpawnPoint", root->transform(), {0, 2.5f, 0}, {0.9f, 0.1f, 1.2f})->transform();
  opening->pieceCount = 5;
  opening->fallSpeed = 10;
  opening->spawnDelay = 0;
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/Poop", BuildPoopOpening);
  Prefabs::Register("Levels/Regular/Openings/Pepper", BuildPepper);
  Prefabs::Register("Levels/Regular/Openings/HotPepper", BuildPepperOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
