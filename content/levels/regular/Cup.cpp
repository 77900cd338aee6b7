// The regular level's serving cup: the tool-skin cup models (the upgrades' holder, opened at the
// top and solid) as its first child, the box scraped pieces fly into, six points where the rolls
// land, the box toppings drop from, the inside the pieces must stay in, a lid of colliders that the
// rolls get once they are in, and the stink and fire of a harmful dessert.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// The open paper's surfaces as boxes under it: a slab as thin as card behind each side of the wall,
// from the floor to the rim (a thicker one would be a ledge round the rim that holds pieces half
// outside; the solid blocks behind hold the heap in), and a box under the floor. A piece meets the
// same faces as on the paper's own triangles, at a fraction of the cost of a triangle mesh. Built
// from the mesh's wall rings, in its own units (the model's scale applies to the boxes too).
void PaperColliders(Transform* paper, const Mesh& open) {
  constexpr float kCard = 0.02f, kFloor = 0.1f;  // world units behind the paper
  const float scale = std::max(paper->lossyScale().x, 1e-3f);
  const float card = kCard / scale, floorDepth = kFloor / scale;
  float bottom = 1e9f, top = -1e9f;
  for (const Vec3& v : open.vertices) {
    bottom = std::min(bottom, v.y);
    top = std::max(top, v.y);
  }
  // Each angle of the wall with its radius at the foot and at the rim; the seam and the caps
  // repeat positions.
  struct Side {
    float angle = 0, foot = 0, rim = 0;
  };
  std::map<int, Side> rings;  // by angle in hundredths of a degree
  for (const Vec3& v : open.vertices) {
    const float r = std::sqrt(v.x * v.x + v.z * v.z);
    const bool atTop = std::fabs(v.y - top) < 1e-4f, atBottom = std::fabs(v.y - bottom) < 1e-4f;
    if (r < 1e-4f || (!atTop && !atBottom)) continue;
    float angle = std::atan2(v.z, v.x);
    if (angle < 0) angle += 2 * Mathf::PI;
    Side& side = rings[static_cast<int>(std::lround(angle * 18000 / Mathf::PI)) % 36000];
    side.angle = angle;
    (atTop ? side.rim : side.foot) = r;
  }
  std::vector<Side> sides;
  for (const auto& [key, side] : rings)
    if (side.foot > 0 && side.rim > 0) sides.push_back(side);
  if (sides.size() < 3) {
    Log::Error("regular level: the cup's paper has no wall to collide with");
    return;
  }
  auto slab = [&](const char* name, const Vec3& centre, const Quat& rotation, const Vec3& size) {
    GameObject* go = GameObject::Create(name, paper);
    go->tag = paper->gameObject()->tag;
    go->layer = paper->gameObject()->layer;
    go->transform()->SetLocalPosition(centre);
    go->transform()->SetLocalRotation(rotation);
    go->AddComponent<BoxCollider>()->SetSize(size);
  };
  // One kinematic body holds them all, so the world meets one object where it met the mesh.
  paper->gameObject()->AddComponent<Rigidbody>()->SetKinematic(true);
  const float floorRadius = sides.front().foot;
  slab("PaperFloor", {0, bottom - floorDepth / 2, 0}, QuatIdentity, {2 * floorRadius, floorDepth, 2 * floorRadius});
  auto at = [](float angle, float r, float y) { return Vec3(r * std::cos(angle), y, r * std::sin(angle)); };
  for (size_t k = 0; k < sides.size(); ++k) {
    const Side& a = sides[k];
    const Side& b = sides[(k + 1) % sides.size()];
    const Vec3 b0 = at(a.angle, a.foot, bottom), b1 = at(b.angle, b.foot, bottom);
    const Vec3 t0 = at(a.angle, a.rim, top), t1 = at(b.angle, b.rim, top);
    const Vec3 low = (b0 + b1) * 0.5f, high = (t0 + t1) * 0.5f;
    const Vec3 up = glm::normalize(high - low);
    Vec3 out = glm::normalize(glm::cross(t1 - t0, up));
    if (glm::dot(out, Vec3(low.x, 0, low.z)) < 0) out = -out;
    // As wide as the wider edge: the rest of the narrower one reaches only outside the cup.
    const float width = std::max(glm::length(t1 - t0), glm::length(b1 - b0));
    slab("PaperWall", (low + high) * 0.5f + out * (card / 2), LookRotation(out, up), {width, glm::length(high - low), card});
  }
}

// The holder's cup models with their lids taken off and colliders of their own shape.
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
    PaperColliders(paper, *open);
  }
}

// The paper's own collider is one sheet thick: a piece falling fast goes through its floor and a
// heap pressing on the wall pushes a piece out through it. Solid blocks behind the paper (below the
// floor, inside the board, and round the outside of the wall) hold them in; they are not drawn.
void SolidBehindThePaper(Transform* cup) {
  constexpr float kBottom = 0.3f * 0.72f * kModelScale, kTop = 0.3f * kModelScale;  // the model's radii
  constexpr float kFloorDepth = 0.6f, kWallThickness = 0.2f;
  constexpr int kSides = 16;
  GameObject* solid = GameObject::Create("Solid", cup);
  solid->tag = "Cup";
  Box("Floor", solid->transform(), {0, -kFloorDepth / 2, 0}, {2 * kBottom, kFloorDepth, 2 * kBottom}, false)
      ->gameObject()
      ->tag = "Cup";
  // The blocks stop under the rim: a ledge round it would hold a piece outside the cup.
  constexpr float kHeight = kCupHeight - 0.15f;
  constexpr float kRadiusAtTop = kBottom + (kTop - kBottom) * kHeight / kCupHeight;
  const float slant = std::sqrt(kHeight * kHeight + (kRadiusAtTop - kBottom) * (kRadiusAtTop - kBottom));
  const float midRadius = (kRadiusAtTop + kBottom) / 2;
  const float width = 2 * 3.14159265f * kTop / kSides * 1.1f;  // a little overlap, wide enough at the rim
  for (int k = 0; k < kSides; ++k) {
    const float a = 2 * 3.14159265f * static_cast<float>(k) / kSides;
    const Vec3 out{std::cos(a), 0, std::sin(a)};
    const Vec3 normal = glm::normalize(out * kCupHeight - Vec3(0, kTop - kBottom, 0));
    const Vec3 up = glm::normalize(out * (kTop - kBottom) + Vec3(0, kCupHeight, 0));
    BoxCollider* wall = Box("Wall", solid->transform(), out * midRadius + Vec3(0, kHeight / 2, 0) +
                                                            normal * (kWallThickness / 2),
                            {width, slant, kWallThickness}, false);
    wall->transform()->SetLocalRotation(LookRotation(normal, up));
    wall->gameObject()->tag = "Cup";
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
  SolidBehindThePaper(go->transform());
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
  // From a little under the floor: a piece lying on it has its origin on its lower face.
  constexpr float kBelowFloor = 0.1f, kInsideTop = kCupHeight * 1.8f;
  cup->boundry = Box("Boundry", go->transform(), {0, (kInsideTop - kBelowFloor) / 2, 0},
                     {1.5f, kInsideTop + kBelowFloor, 1.5f}, true);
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
