// The smash pieces of the ingredients opened here ("Regular/Smash/<Type>"), which take the opened
// pieces' places when pouring starts. Soft ones (sausage, cake quarter, poop, scoop, and the
// pizza's wedges and the donuts, laid out at the work spot) flatten under the spatulas; hard ones
// (a sweet, a hot pepper) break into their shards over five hits.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/regular/RegularMeshes.h"
#include "content/levels/regular/RegularParts.h"
#include "content/levels/regular/openings/OpeningEffects.h"
#include "content/levels/regular/openings/OpeningMeshes.h"
#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/ChocolateSmash.h"
#include "game/levels/regular/SmashedJellyPiece.h"
#include "game/tools/MeshMorphing.h"

using namespace engine;

namespace content::openings {
namespace {

namespace reg = content::regular;
using game::IngredientType;

// The mesh moved down by dy: the opened piece's origin is its middle, the copy stands on its base.
std::shared_ptr<Mesh> Lowered(const std::shared_ptr<Mesh>& mesh, float dy) {
  return reg::Bent(*mesh, [dy](Vec3 v) { return v - Vec3(0, dy, 0); });
}

GameObject* Soft(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                 std::vector<std::shared_ptr<Material>> materials, IngredientType type) {
  game::MeshMorphing* m = reg::SoftPiece(name, parent, mesh, std::move(materials), type);
  reg::AddMix(m->gameObject(), {m->GetComponent<Renderer>()});
  return m->gameObject();
}

std::shared_ptr<Material> Mix(IngredientType type) { return reg::MixMaterial(reg::LookOf(type).main); }

// A body along z through the origin, rounded at both ends, radius r and length `length`.
std::shared_ptr<Mesh> Rod(float r, float length, float taper) {
  TubeShape shape;
  shape.centre = [length](float s) { return Vec3(0, 0, (s - 0.5f) * length); };
  shape.radius = [r, taper](float s) {
    float round = std::sqrt(std::max(0.0f, std::sin(Mathf::PI * s)));
    return r * round * (1 - taper * (1 - s));
  };
  return Tube(shape);
}

// ---- Soft pieces

constexpr float kSausageRadius = 0.085f, kSausageLength = 0.95f;

GameObject* BuildSausageSmash() {
  static MadeAsset mesh([] { return Lowered(Rod(kSausageRadius, kSausageLength, 0), kSausageRadius); });
  return Soft("Sausage", nullptr, mesh.Get(), {Mix(IngredientType::HotDog)}, IngredientType::HotDog);
}

// A quarter of the layer cake, its tip at the origin as the opened quarter's.
GameObject* BuildCakeSmash() {
  static MadeAsset mesh([] { return reg::Slab(reg::SectorOutline(0.46f, 0, 90, 12), 0.38f, 0.92f); });
  return Soft("CakeQuarter", nullptr, mesh.Get(), {Mix(IngredientType::Cake)}, IngredientType::Cake);
}

// A swirl of three ridges with its stink over it; the stink is the first child, moved out at
// piling.
GameObject* BuildPoopSmash() {
  static MadeAsset mesh([] {
    const float height = 0.4f;
    auto dome = tools::Dome(0.3f, height, 14, 28);
    auto swirl = reg::Bent(*dome, [height](Vec3 v) {
      float k = 1 + 0.12f * std::sin(v.y / height * 3 * 2 * Mathf::PI);
      return Vec3(v.x * k, v.y, v.z * k);
    });
    // The opened swirl's base is this far below its middle.
    return Lowered(swirl, 0.21f);
  });
  GameObject* go = Soft("Poop", nullptr, mesh.Get(), {Mix(IngredientType::Poop)}, IngredientType::Poop);
  GameObject* stink = Stink(go->transform(), 0.22f);
  stink->transform()->SetSiblingIndex(0);
  return go;
}

// White, so the scoop's own colour and texture show; the flow tints it and sizes it.
GameObject* BuildScoopSmash() {
  static MadeAsset mesh([] { return Lowered(tools::Dome(0.26f, 0.3f, 10, 28), 0.24f); });
  return Soft("Scoop", nullptr, mesh.Get(), {reg::MixMaterial(Colors::White)}, IngredientType::Scoop);
}

// The pizza's eight wedges round the work spot, crust out; they take the opened pizza's place.
GameObject* BuildPizzaSmash() {
  static MadeAsset flecks([] { return reg::Flecks(Colors::White, {0.72f, 0.2f, 0.15f, 1}, 12, 0.06f, 21); });
  auto cheese = flecks.Get();
  GameObject* root = GameObject::Create("Pizza");
  for (int i = 0; i < 8; ++i) {
    const float a0 = i * 45.0f + 1.5f, a1 = (i + 1) * 45.0f - 1.5f, mid = (a0 + a1) / 2 * Mathf::Deg2Rad;
    auto mesh = reg::Slab(reg::SectorOutline(0.58f, a0, a1, 8), 0.06f, 1.16f,
                          [](const Vec3& v) { return std::hypot(v.x, v.z) > 0.56f; });
    GameObject* w = Soft(("Wedge" + std::to_string(i)).c_str(), root->transform(), mesh,
                         {tools::Lit(reg::LookOf(IngredientType::Pizza).second),
                          reg::MixMaterial(reg::LookOf(IngredientType::Pizza).main, cheese)},
                         IngredientType::Pizza);
    w->transform()->SetLocalPosition({0.05f * std::cos(mid), 0, 0.05f * std::sin(mid)});
  }
  return root;
}

// Six donuts in two rows at the work spot.
GameObject* BuildDonutSmash() {
  static MadeAsset ring(
      [] { return reg::Bent(*Shapes::Torus(0.17f, 0.075f, 28, 12), [](Vec3 v) { return v + Vec3(0, 0.075f, 0); }); });
  auto mesh = ring.Get();
  static const Color icings[] = {{1, 0.56f, 0.77f, 1}, {0.42f, 0.24f, 0.13f, 1}, {1, 0.95f, 0.96f, 1},
                                 {1, 0.56f, 0.77f, 1}, {0.56f, 0.83f, 1, 1},     {0.42f, 0.24f, 0.13f, 1}};
  GameObject* root = GameObject::Create("Donuts");
  for (int i = 0; i < 6; ++i) {
    GameObject* d = Soft(("Donut" + std::to_string(i)).c_str(), root->transform(), mesh, {reg::MixMaterial(icings[i])},
                         IngredientType::Donut);
    d->transform()->SetLocalPosition({(i / 3) * 0.45f - 0.22f, 0, (i % 3 - 1) * 0.45f});
  }
  return root;
}

// ---- Hard pieces

// A sweet: its chocolate inside is the first child; the second holds the coloured shell, whole
// until the first hit and then in four chips, and takes the opened sweet's colour.
GameObject* BuildSweetSmash() {
  static MadeAsset wholeMesh([] { return Shapes::Sphere(0.09f, 16, 10); });
  static MadeAsset chipMesh([] { return Shapes::Box({0.08f, 0.025f, 0.08f}); });
  static MadeAsset insideMesh([] { return Shapes::Cylinder(0.07f, 0.05f, 16); });
  auto whole = wholeMesh.Get(), chip = chipMesh.Get(), inside = insideMesh.Get();
  GameObject* go = GameObject::Create("Sweet");
  go->layer = reg::kIngredientLayer;
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize({0.18f, 0.09f, 0.18f});
  go->AddComponent<Rigidbody>()->SetMass(0.2f);
  auto* smash = go->AddComponent<game::ChocolateSmash>();
  smash->maxHits = 5;
  std::vector<Renderer*> renderers;
  auto shard = [&](const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material, const Vec3& at, const Vec3& size) {
    GameObject* piece = tools::Part(name, parent, mesh, material, at);
    piece->layer = tools::kSmashedBitLayer;
    piece->AddComponent<BoxCollider>()->SetSize(size);
    auto* body = piece->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetMass(0.04f);
    piece->AddComponent<game::SmashedJellyPiece>();
    renderers.push_back(piece->GetComponent<Renderer>());
  };
  GameObject* core = GameObject::Create("Chocolate", go->transform());
  shard("Inside", core->transform(), inside, Mix(IngredientType::MNM), Vec3(0), {0.14f, 0.05f, 0.14f});
  GameObject* shell = GameObject::Create("Shell", go->transform());
  auto colour = reg::MixMaterial(reg::LookOf(IngredientType::MNM).second);
  GameObject* wholeShell = tools::Part("Whole", shell->transform(), whole, colour, Vec3(0), Vec3(0), {1, 0.5f, 1});
  renderers.push_back(wholeShell->GetComponent<Renderer>());
  smash->toDisable.emplace_back(wholeShell);
  for (int k = 0; k < 4; ++k) {
    Vec3 at{(k % 2 ? 0.04f : -0.04f), (k < 2 ? 0.025f : -0.025f), (k % 2 ? -0.01f : 0.01f)};
    shard("Chip", shell->transform(), chip, colour, at, {0.08f, 0.025f, 0.08f});
  }
  reg::AddMix(go, renderers);
  return go;
}

// A hot pepper in four pieces along it, on fire.
GameObject* BuildPepperSmash() {
  const float length = 0.75f, radius = 0.1f;
  static MadeAsset whole([=] {
    auto rod = Rod(radius, length, 0.75f);
    // Lying along x, its tip at -x, standing on y = 0.
    return reg::Bent(*rod, [radius](Vec3 v) { return Vec3(-v.z, v.y + radius, v.x); });
  });
  static MadeAsset shards(
      [=] {
        std::vector<reg::Shard> out;
        for (int k = 0; k < 4; ++k) {
          float r = radius * (0.45f + 0.15f * k);
          auto piece = reg::Bent(*Rod(r, length / 4, 0), [](Vec3 v) { return Vec3(-v.z, v.y, v.x); });
          float x = (k - 1.5f) * length / 4;
          out.push_back({reg::Bent(*piece, [r](Vec3 v) { return v + Vec3(0, r, 0); }),
                         {x, 0.002f, 0},
                         {length / 4, 2 * r, 2 * r}});
        }
        return out;
      });
  GameObject* go = reg::HardPiece("HotPepper", whole.Get(), {length, 2 * radius, 2 * radius}, shards.Get(),
                                  Mix(IngredientType::HotPepper), 0.5f);
  GameObject* fire = Fire(go->transform(), radius);
  fire->transform()->SetLocalPosition({0, radius, 0});
  return go;
}

const bool registered = [] {
  const std::pair<IngredientType, GameObject* (*)()> copies[] = {
      {IngredientType::MNM, BuildSweetSmash},        {IngredientType::HotDog, BuildSausageSmash},
      {IngredientType::Cake, BuildCakeSmash},        {IngredientType::Poop, BuildPoopSmash},
      {IngredientType::Donut, BuildDonutSmash},      {IngredientType::Pizza, BuildPizzaSmash},
      {IngredientType::HotPepper, BuildPepperSmash}, {IngredientType::Scoop, BuildScoopSmash},
  };
  // Each copy gathers its shards and sizes its morphs on its own first frame.
  for (const auto& [type, build] : copies)
    PoolManager::SetFreshEachSpawn(Prefabs::Register("Regular/Smash/" + reg::TypeName(type), build));
  return true;
}();

}  // namespace
}  // namespace content::openings
