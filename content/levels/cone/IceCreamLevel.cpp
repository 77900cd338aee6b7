// "Levels/IceCreamLevel": the ice-cream cone level at the work spot, framed by cameras 16 to 18.
// The flow sits on a child of the template root, so everything it puts "under its parent" goes
// with the template. Stations wait out of sight until their stage: the liquid machine over the
// mold, the cream machine over the cone, the dip bowl under it and the topping shaker above.
#include <cmath>

#include "content/cameras/LevelLayout.h"
#include "content/levels/LevelKit.h"
#include "content/levels/cone/ConeShapes.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "game/levels/kinds/IceCreamLevelManager.h"

using namespace engine;
using content::tools::Lit;
using content::tools::Part;
namespace lv = content::levels;
namespace L = content::layout;

namespace content::cone {
namespace {

constexpr float kSpoutHeight = 2.05f;  // over the mold at the work spot
// Puts the nozzle's origin 0.28 above the height the shaker uses, kFillPosition.y + kCreamTop. The
// outlet is a further 0.04 up, 0.32 above that height, and both stations follow if either constant
// changes.
constexpr float kNozzleHeight = kFillPosition.y + kCreamTop + 0.28f;
const Color kMachine{0.98f, 0.72f, 0.8f, 1};
const Color kChrome{0.82f, 0.84f, 0.88f, 1};

// Places the machine by world position and its parts by offsets from that point, then stores the
// machine and its pourer in flow, which must already exist. CreamMachine, DipBowl and Shaker
// follow the same pattern.
GameObject* LiquidMachine(Transform* parent, game::IceCreamLevelManager* flow) {
  GameObject* machine = GameObject::Create("LiquidMachine", parent);
  machine->transform()->SetPosition(L::kWorkSpot + Vec3(0, kSpoutHeight, 0));
  Transform* t = machine->transform();
  // Child 0 the tank, child 1 the window that shows the liquid.
  Part("Tank", t, Shapes::Box({1.1f, 0.9f, 0.8f}), Lit(kMachine), {0, 0.85f, 0.05f});
  // Part order is child order, so a new part goes after this one. With boxes centred on their
  // positions, the fronts lie at z -0.35 for the tank, -0.355 for the frame and -0.38 for the
  // window, so no two share a plane and flicker.
  Part("Window", t, Shapes::Box({0.62f, 0.5f, 0.04f}), Lit({1, 1, 1, 1}), {0, 0.85f, -0.36f});
  Part("Frame", t, Shapes::Box({0.7f, 0.58f, 0.03f}), Lit(kChrome), {0, 0.85f, -0.34f});
  Part("Lid", t, regular::Tapered(0.5f, 0.3f, 0.2f, 28), Lit(kChrome), {0, 1.4f, 0.05f});
  Part("Neck", t, regular::Tapered(0.09f, 0.2f, 0.3f, 20), Lit(kChrome), {0, 0.25f, 0});
  Part("Tip", t, Shapes::Cylinder(0.06f, 0.12f, 16), Lit({0.3f, 0.3f, 0.34f, 1}), {0, 0.06f, 0});

  GameObject* spout = GameObject::Create("Spout", t);
  auto* pourer = spout->AddComponent<game::IceCreamPouringController>();
  GameObject* tip = GameObject::Create("PourPosition", spout->transform());
  // The tip ends level with the machine's origin, so the pour point hangs 0.05 below it, at 2.05 -
  // 0.05 = 2.00 above the work spot.
  tip->transform()->SetLocalPosition({0, -0.05f, 0});
  pourer->PourPosition = tip->transform();
  // This key must match the one registered for BuildDrop at the end of the file.
  pourer->liquidDropPrefab = Prefabs::Load("IceCreamCones/LiquidDrop");
  pourer->liquidPourSpeed = 0.03f;
  pourer->liquidSpreadTime = 3;
  machine->SetActive(false);
  flow->liquidMachine = machine;
  flow->pouringController = pourer;
  return machine;
}

GameObject* CreamMachine(Transform* parent, game::IceCreamLevelManager* flow) {
  GameObject* machine = GameObject::Create("CreamMachine", parent);
  machine->transform()->SetPosition(L::kWorkSpot + Vec3(0, kNozzleHeight, 0));
  Transform* t = machine->transform();
  Part("Body", t, Shapes::Box({1.2f, 0.75f, 0.8f}), Lit({0.75f, 0.88f, 1, 1}), {0, 0.95f, 0.25f});
  Part("Arm", t, Shapes::Box({0.3f, 0.2f, 0.5f}), Lit(kChrome), {0, 0.6f, -0.05f});
  // Head, pipe, outlet and the filling component all hang on the nozzle, so moving it carries them
  // together while the body and arm stay put.
  GameObject* nozzle = GameObject::Create("Nozzle", t);
  Transform* n = nozzle->transform();
  Part("Head", n, regular::Tapered(0.06f, 0.16f, 0.28f, 8), Lit(kChrome), {0, 0.2f, 0});
  Part("Pipe", n, Shapes::Cylinder(0.05f, 0.5f, 12), Lit(kChrome), {0, 0.55f, 0});
  GameObject* outlet = GameObject::Create("Outlet", n);
  outlet->transform()->SetLocalPosition({0, 0.04f, 0});
  auto* filling = nozzle->AddComponent<game::IceCreamFilling>();
  filling->creamPour = Prefabs::Load("IceCreamCones/CreamStream");
  filling->moveTime = 3;
  filling->creamSpawnPoint = outlet->transform();
  machine->SetActive(false);
  flow->iceCreamMachine = machine;
  flow->fillingController = filling;
  return machine;
}

GameObject* DipBowl(Transform* parent, game::IceCreamLevelManager* flow) {
  GameObject* bowl = GameObject::Create("DipBowl", parent);
  bowl->transform()->SetPosition(L::kWorkSpot);
  Transform* t = bowl->transform();
  // Profile points are radius and height. The outside runs from the rim down to the axis and the
  // inside from the axis up to the rim; both use the same rim point, 0.7 at kDipSurface + 0.08, so
  // no gap opens between them.
  auto shell = lv::Lathe(
      {{0.7f, kDipSurface + 0.08f}, {0.78f, kDipSurface + 0.06f}, {0.74f, 0.25f}, {0.55f, 0.02f}, {0.0f, 0.0f}}, 48);
  Part("Bowl", t, shell, Lit({0.98f, 0.98f, 1, 1}));
  Part("Inside", t, lv::Lathe({{0.0f, 0.06f}, {0.5f, 0.08f}, {0.68f, 0.3f}, {0.7f, kDipSurface + 0.08f}}, 48),
       Lit({0.9f, 0.9f, 0.95f, 1}));
  GameObject* surface =
      Part("DipSurface", t, Shapes::Disc(0.69f, 48), Lit({0.35f, 0.2f, 0.12f, 1}), {0, kDipSurface, 0});
  lv::Puff splash{.lifetime = 0.5f,
                  .speedMin = 0.6f,
                  .speedMax = 1.4f,
                  .sizeMin = 0.04f,
                  .sizeMax = 0.08f,
                  .gravity = 1.4f,
                  .burst = 18,
                  .angle = 40,
                  .radius = 0.3f};
  ParticleSystem* particles = lv::Particles("DipSplash", t, {0, kDipSurface + 0.02f, 0}, splash);
  // The second system has fewer and smaller bits, 10 of 0.02 to 0.04 against 18 of 0.04 to 0.08.
  // Lifetime, speed and gravity carry over, so changing them above changes both.
  splash.burst = 10;
  splash.sizeMin = 0.02f;
  splash.sizeMax = 0.04f;
  lv::Particles("DipDroplets", particles->transform(), Vec3(0), splash, Vec3(0));
  bowl->SetActive(false);
  flow->dippingBowl = bowl;
  flow->dippingLiquid = surface;
  flow->dippingParticles = particles;
  return bowl;
}

GameObject* Shaker(Transform* parent, game::IceCreamLevelManager* flow) {
  GameObject* go = GameObject::Create("ToppingShaker", parent);
  go->transform()->SetPosition(L::kWorkSpot + Vec3(0, kFillPosition.y + kCreamTop, 0));
  auto* shaker = go->AddComponent<game::IceCreamToppingController>();
  lv::KindShaker(shaker, {1.0f, 0.3f, 0.8f});
  go->SetActive(false);
  flow->toppingController = shaker;
  return go;
}

GameObject* BuildLevel() {
  GameObject* root = GameObject::Create("IceCreamLevel");
  Transform* t = root->transform();
  // Comes before the stations because each builder writes its pointers into it; without a
  // builder's call, nothing here sets those fields.
  auto* flow = GameObject::Create("Flow", t)->AddComponent<game::IceCreamLevelManager>();
  flow->dipSensitivity = 1;
  flow->coneRotateSpeed = 30;
  lv::CounterTop(t);
  LiquidMachine(t, flow);
  flow->rollingController = GameObject::Create("Rolling", t)->AddComponent<game::IceCreamRolling>();
  flow->rollingController->inputSensitivity = 0.5f;
  CreamMachine(t, flow);
  DipBowl(t, flow);
  Shaker(t, flow);
  return root;
}

GameObject* BuildDrop() {
  // Static, so repeated builds share one mesh holder. The radius equals the collider's 0.05;
  // change both together, or the drop will touch things away from its visible surface.
  static MadeAsset mesh([] { return Shapes::Sphere(0.05f, 12, 8); });
  GameObject* go = GameObject::Create("LiquidDrop");
  go->layer = 2;  // Ignore Raycast
  Part("Drop", go->transform(), mesh.Get(), Lit({1, 1, 1, 1}));
  auto* collider = go->AddComponent<SphereCollider>();
  collider->SetRadius(0.05f);
  collider->SetTrigger(true);
  go->AddComponent<Rigidbody>()->SetMass(0.05f);
  go->AddComponent<game::IceCreamLiquidDrop>();
  return go;
}

// Runs during static initialisation, when the order between source files is not fixed, so it only
// hands over the builder functions; the Prefabs::Load calls wait until BuildLevel runs.
const bool registered = [] {
  Prefabs::Register("IceCreamCones/LiquidDrop", BuildDrop);
  Prefabs::Register("Levels/IceCreamLevel", BuildLevel);
  return true;
}();

}  // namespace
}  // namespace content::cone
