// One mold template per popsicle mold type ("PopsicleMolds/Bar", ...) and its syrup layer
// ("PopsicleMolds/Bar/Fill"). A mold lies face up with its origin at the popsicle's heart, so it
// turns in place: the shell (a tray of the type's outline whose concave collider keeps the pieces),
// the stick along -z, the mask (the popsicle's solid, tagged "Popsicle", its collider switched on
// for the toppings), the surface marker carrying the syrup's surface trigger ("Popsicle Liquid")
// and where it stops when full, the area above the cavity where pieces appear, and the revenge
// effects: stink and fire over it, poison and fire in the syrup.
#include <string>

#include "content/levels/LevelKit.h"
#include "content/levels/kinds/KindParts.h"
#include "content/levels/popsicle/MoldShapes.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/core/ItemTypes.h"
#include "game/levels/kinds/PopsicleMold.h"

using namespace engine;
using content::kinds::Effect;
using content::kinds::SeeThrough;
using content::levels::Area;
using content::tools::Lit;
using content::tools::Part;
using game::PopsicleMoldType;

namespace {

// Heights in the mold's space: the shell's bottom, the cavity's floor, the rim, the full syrup.
constexpr float kBottom = -0.21f, kFloor = -0.15f, kRim = 0.15f, kFull = 0.13f;
constexpr float kWall = 0.07f;

struct MoldLook {
  PopsicleMoldType type;
  Color shell;
};

// clang-format off
const MoldLook kMolds[] = {
    {PopsicleMoldType::Bar, {0.5f, 0.8f, 1, 1}},          {PopsicleMoldType::Twirl, {1, 0.56f, 0.69f, 1}},
    {PopsicleMoldType::Foot, {0.97f, 0.7f, 0.4f, 1}},     {PopsicleMoldType::Pineapple, {1, 0.82f, 0.25f, 1}},
    {PopsicleMoldType::Mickey, {0.95f, 0.4f, 0.4f, 1}},   {PopsicleMoldType::ChocoBar, {0.62f, 0.45f, 0.3f, 1}},
    {PopsicleMoldType::PawHand, {1, 0.7f, 0.78f, 1}},     {PopsicleMoldType::Cactus, {0.45f, 0.75f, 0.45f, 1}},
    {PopsicleMoldType::Butterfly, {0.78f, 0.5f, 1, 1}},   {PopsicleMoldType::Flower, {1, 0.5f, 0.72f, 1}},
    {PopsicleMoldType::Unicorn, {0.7f, 0.6f, 1, 1}},      {PopsicleMoldType::GummyBear, {1, 0.6f, 0.35f, 1}},
};
// clang-format on

std::string Name(PopsicleMoldType type) {
  return std::string(game::EnumNames<PopsicleMoldType>::names[static_cast<size_t>(type)]);
}

Bounds OutlineBox(const std::vector<Vec2>& outline) {
  Vec2 mn = outline[0], mx = outline[0];
  for (const Vec2& p : outline) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return Bounds::FromMinMax({mn.x, 0, mn.y}, {mx.x, 0, mx.y});
}

GameObject* BuildFill(PopsicleMoldType type) {
  static AssetCache<PopsicleMoldType, std::shared_ptr<Mesh>> fills;
  const auto& mesh = fills.Get(type, [type] {
    return content::popsicle::Solid(content::popsicle::Offset(content::popsicle::MoldOutline(type), -0.01f),
                                    kFloor + 0.006f, kFull);
  });
  GameObject* go = GameObject::Create("Syrup");
  go->AddComponent<MeshFilter>(mesh);
  auto material = std::make_shared<Material>("Dissolve");
  material->SetFloat("_Height", kFloor);
  go->AddComponent<MeshRenderer>(material);
  return go;
}

// Thin green wisps rising over the mold; flames licking up from its rim.
GameObject* Stink(Transform* parent) {
  GameObject* go = GameObject::Create("Stink", parent);
  go->transform()->SetLocalPosition({0, kRim, 0});
  go->transform()->SetLocalEulerAngles({-90, 0, 0});
  Effect(
      go,
      {{0.55f, 0.7f, 0.2f, 0.8f}, {0.4f, 0.55f, 0.15f, 0.6f}, 0.2f, 0.45f, 0.12f, 0.26f, 1.8f, 14, -0.02f, 30, 0.35f})
      ->Play();
  go->SetActive(false);
  return go;
}

GameObject* Fire(Transform* parent) {
  GameObject* go = GameObject::Create("Fire", parent);
  go->transform()->SetLocalPosition({0, kRim, 0});
  go->transform()->SetLocalEulerAngles({-90, 0, 0});
  Effect(go, {{1, 0.8f, 0.2f, 1}, {1, 0.3f, 0.05f, 1}, 0.5f, 1.0f, 0.1f, 0.22f, 0.5f, 40, -0.05f, 15, 0.35f})->Play();
  go->SetActive(false);
  return go;
}

ParticleSystem* InSyrup(const char* name, Transform* parent, const Color& a, const Color& b) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({0, kFloor + 0.05f, 0});
  go->transform()->SetLocalEulerAngles({-90, 0, 0});
  ParticleSystem* ps = Effect(go, {a, b, 0.2f, 0.5f, 0.05f, 0.1f, 0.8f, 20, -0.01f, 35, 0.3f});
  go->SetActive(false);
  return ps;
}

GameObject* BuildMold(const MoldLook& look) {
  using namespace content::popsicle;
  const std::vector<Vec2> outline = MoldOutline(look.type);
  const Bounds box = OutlineBox(outline);

  GameObject* root = GameObject::Create("Mold " + Name(look.type));
  auto* mold = root->AddComponent<game::PopsicleMold>();
  mold->moldType = look.type;

  static AssetCache<PopsicleMoldType, std::shared_ptr<Mesh>> shells, walls, solids, sheens;
  const auto shellMesh = shells.Get(look.type, [&] { return Shell(outline, kWall, kBottom, kFloor, kRim); });
  const auto wallMesh =
      walls.Get(look.type, [&] { return Shell(outline, kWall, kBottom, kFloor, kRim, /*floors=*/false); });
  const auto solid = solids.Get(look.type, [&] { return Solid(Offset(outline, -0.005f), kFloor, kFull); });

  GameObject* shell = Part("Shell", root->transform(), shellMesh, Lit(look.shell));
  // The walls only: the box below is the cavity's floor, and nothing comes at the tray from under it.
  // The floors' fans of long triangles each met every piece lying in the cavity.
  auto* shellCollider = shell->AddComponent<MeshCollider>();
  shellCollider->SetSharedMesh(wallMesh);
  // A solid floor under the cavity: flat pieces falling in must not slip through it.
  GameObject* floor = GameObject::Create("Floor", shell->transform());
  floor->transform()->SetLocalPosition({box.center.x, (kBottom + kFloor) / 2, box.center.z});
  floor->AddComponent<BoxCollider>()->SetSize({box.size().x, kFloor - kBottom, box.size().z});

  GameObject* mask = GameObject::Create("Mask", root->transform());
  mask->tag = "Popsicle";
  auto* maskCollider = mask->AddComponent<MeshCollider>();
  maskCollider->SetSharedMesh(solid);
  maskCollider->SetEnabled(false);

  // A flat wooden stick, half in the popsicle, half out toward the player.
  static MadeAsset stickMesh([] { return Shapes::Capsule(0.08f, 1.2f, 16, 4); });
  const float zMin = box.min().z;
  GameObject* stick = Part("Stick", root->transform(), stickMesh.Get(), Lit({0.93f, 0.8f, 0.58f, 1}),
                           {0, 0, zMin - 0.03f}, {90, 0, 0}, {1, 1, 0.3f});

  BoxCollider* spawnBox =
      Area("SpawnPoint", root->transform(), {0, 0.65f, box.center.z}, {box.size().x * 0.6f, 0.05f, 0.05f});

  BoxCollider* surface = Area("PouringStart", root->transform(), {0, kFloor, box.center.z},
                              {box.size().x, 0.04f, box.size().z}, "Popsicle Liquid");
  GameObject* start = surface->gameObject();
  // The syrup's glossy top, riding on the marker.
  const auto sheenMesh = sheens.Get(look.type, [&] { return Solid(Offset(outline, -0.012f), -0.002f, 0.002f); });
  Part("Sheen", start->transform(), sheenMesh, SeeThrough({1, 1, 1, 0.28f}), {0, 0, -box.center.z});
  GameObject* end = GameObject::Create("PouringEnd", root->transform());
  end->transform()->SetLocalPosition({0, kFull, box.center.z});

  mold->moldObject = shell;
  mold->mask = mask;
  mold->stick = stick;
  mold->stinkEffects = Stink(root->transform());
  mold->fireEffects = Fire(root->transform());
  mold->ingredientSpawnPoint = spawnBox;
  mold->rotateTime = 0.5f;
  mold->liquidFillPrefab = Prefabs::Load("PopsicleMolds/" + Name(look.type) + "/Fill");
  mold->pouringStart = start->transform();
  mold->pouringEnd = end->transform();
  mold->syrupStartValue = kFloor;
  mold->syrupEndValue = kFull;
  mold->poisonEffects = {InSyrup("Poison", root->transform(), {0.5f, 0.85f, 0.2f, 0.9f}, {0.3f, 0.6f, 0.1f, 0.9f})};
  mold->fireLiquidEffects = {InSyrup("FireInSyrup", root->transform(), {1, 0.6f, 0.1f, 1}, {1, 0.2f, 0.05f, 1})};
  return root;
}

const bool registered = [] {
  for (const MoldLook& look : kMolds) {
    const std::string path = "PopsicleMolds/" + Name(look.type);
    const PopsicleMoldType type = look.type;
    // The layer first: the mold's builder looks it up.
    Prefabs::Register(path + "/Fill", [type] { return BuildFill(type); });
    // Each level's mold is a new one: its first frame hides the stick and the surface again.
    PoolManager::SetFreshEachSpawn(Prefabs::Register(path, [&look] { return BuildMold(look); }));
  }
  return true;
}();

}  // namespace
