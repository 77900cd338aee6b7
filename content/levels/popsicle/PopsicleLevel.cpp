// "Levels/PopsicleLevel": the popsicle level at the work spot, seen by shots 12 (the mold, the
// syrup and the freezer) and 14 (the toppings, from above). The level manager sits on a child of
// the template, so what it spawns goes under the template. Behind the mold stands the syrup
// machine (child 0 its body, child 1 its window showing the syrup) with an arm reaching over the
// mold to the spout the drops fall from; the freezer, a frosted cabinet, drops over the mold and
// frost swirls inside it; the topping shaker hovers where the popsicle is shown for the toppings.
// The counter top is the ground: toppings that miss the popsicle are gone when they reach it.
#include <cmath>

#include "content/cameras/LevelLayout.h"
#include "content/levels/LevelKit.h"
#include "content/levels/kinds/KindParts.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "game/levels/kinds/PopsicleLevelManager.h"

using namespace engine;
namespace L = content::layout;
using content::kinds::Effect;
using content::kinds::SeeThrough;
using content::levels::Area;
using content::tools::Lit;
using content::tools::Part;

namespace {

// Where the mold rests (its bottom on the counter) and where it is shown for the toppings.
constexpr Vec3 kMoldRest = L::kWorkSpot + Vec3(0, 0.21f, 0);
constexpr Vec3 kToppingSpot = L::kWorkSpot + Vec3(0, 0.45f, 0);
// The spout over the mold's heart.
constexpr float kSpoutHeight = 1.25f;

GameObject* SyrupMachine(Transform* parent) {
  GameObject* machine = GameObject::Create("SyrupMachine", parent);
  machine->transform()->SetPosition(L::kWorkSpot + Vec3(0, 0, 1.35f));
  Transform* t = machine->transform();
  static MadeAsset body([] { return Shapes::Box({1.1f, 1.7f, 0.7f}); });
  Part("Body", t, body.Get(), Lit({0.96f, 0.96f, 0.98f, 1}), {0, 0.85f, 0});
  // The window onto the syrup tank, facing the player: it takes the syrup's colour.
  static MadeAsset window([] { return Shapes::Box({0.7f, 0.7f, 0.04f}); });
  Part("Window", t, window.Get(), Lit({0.9f, 0.9f, 0.9f, 1}), {0, 1.05f, -0.36f});
  static MadeAsset frame([] { return Shapes::Torus(0.42f, 0.035f, 4, 4); });
  Part("Frame", t, frame.Get(), Lit({0.95f, 0.45f, 0.6f, 1}), {0, 1.05f, -0.38f}, {90, 45, 0}, {1.2f, 1, 1.2f});
  static MadeAsset top([] { return Shapes::Cylinder(0.5f, 0.12f, 24); });
  Part("Cap", t, top.Get(), Lit({0.95f, 0.45f, 0.6f, 1}), {0, 1.75f, 0}, Vec3(0), {2.2f, 1, 1.4f});
  // The arm over the mold and the nozzle at its end.
  static MadeAsset arm([] { return Shapes::Cylinder(0.06f, 1.35f, 16); });
  Part("Arm", t, arm.Get(), Lit({0.75f, 0.77f, 0.8f, 1}), {0, kSpoutHeight + 0.12f, -0.675f}, {90, 0, 0});
  static MadeAsset nozzle([] { return content::regular::Tapered(0.09f, 0.04f, 0.16f, 16); });
  Part("Nozzle", t, nozzle.Get(), Lit({0.95f, 0.45f, 0.6f, 1}), {0, kSpoutHeight + 0.04f, -1.35f});
  GameObject* spout = GameObject::Create("Spout", t);
  spout->transform()->SetLocalPosition({0, kSpoutHeight - 0.05f, -1.35f});
  machine->SetActive(false);
  return machine;
}

GameObject* Freezer(Transform* parent) {
  GameObject* freezer = GameObject::Create("Freezer", parent);
  freezer->transform()->SetPosition(L::kWorkSpot);
  Transform* t = freezer->transform();
  // A frosted cabinet open below: four walls and a roof, with the cooler on top.
  auto frost = SeeThrough({0.75f, 0.9f, 1, 0.35f});
  static MadeAsset sideMesh([] { return Shapes::Box({0.05f, 1.1f, 2.0f}); });
  static MadeAsset faceMesh([] { return Shapes::Box({1.5f, 1.1f, 0.05f}); });
  static MadeAsset roof([] { return Shapes::Box({1.6f, 0.08f, 2.1f}); });
  auto side = sideMesh.Get(), face = faceMesh.Get();
  Part("Left", t, side, frost, {-0.78f, 0.55f, 0});
  Part("Right", t, side, frost, {0.78f, 0.55f, 0});
  Part("Back", t, face, frost, {0, 0.55f, 1.0f});
  Part("Front", t, face, frost, {0, 0.55f, -1.0f});
  Part("Roof", t, roof.Get(), Lit({0.85f, 0.95f, 1, 1}), {0, 1.12f, 0});
  static MadeAsset cooler([] { return Shapes::Box({0.9f, 0.3f, 0.7f}); });
  Part("Cooler", t, cooler.Get(), Lit({0.55f, 0.75f, 0.95f, 1}), {0, 1.3f, 0.3f});
  freezer->SetActive(false);
  return freezer;
}

ParticleSystem* Frost(Transform* parent) {
  GameObject* go = GameObject::Create("FreezeEffects", parent);
  go->transform()->SetPosition(L::kWorkSpot + Vec3(0, 0.95f, 0));
  go->transform()->SetEulerAngles({90, 0, 0});  // blowing down over the mold
  return Effect(go, {{1, 1, 1, 0.9f}, {0.7f, 0.88f, 1, 0.9f}, 0.3f, 0.9f, 0.04f, 0.1f, 1.1f, 80, 0.05f, 40, 0.5f});
}

// A tin shaker held lid down: the label shows the topping, the lid's holes face the popsicle.
GameObject* Shaker(Transform* parent) {
  GameObject* root = GameObject::Create("ToppingShaker", parent);
  auto* shaker = root->AddComponent<game::PopsicleToppingController>();
  GameObject* container = GameObject::Create("Container", root->transform());
  container->transform()->SetPosition(kToppingSpot + Vec3(0, 1.25f, 0));
  GameObject* shaking = GameObject::Create("Shaking", container->transform());
  Transform* s = shaking->transform();
  static MadeAsset tin([] { return Shapes::Cylinder(0.2f, 0.42f, 28); });
  static MadeAsset lid([] { return Shapes::Cylinder(0.215f, 0.08f, 28); });
  static MadeAsset bottom([] { return Shapes::Torus(0.2f, 0.02f, 28, 6); });
  static MadeAsset holeMesh([] { return Shapes::Disc(0.022f, 10); });
  Part("Label", s, tin.Get(), Lit({1, 1, 1, 1}), {0, 0.18f, 0});
  auto metal = Lit({0.8f, 0.82f, 0.86f, 1});
  Part("Lid", s, lid.Get(), metal, {0, -0.07f, 0});
  Part("Base Ring", s, bottom.Get(), metal, {0, 0.39f, 0});
  auto dark = Lit({0.15f, 0.15f, 0.17f, 1});
  content::levels::LidHoles(s, holeMesh.Get(), dark, 0.1f, -0.112f);
  content::regular::Cursor(container->transform(), Vec3(0), 0.16f, {1, 1, 1, 0.9f});

  BoxCollider* spawnBox = Area("SpawnPoint", container->transform(), {0, -0.3f, 0}, {0.3f, 0.12f, 0.3f});
  // Over the popsicle and a little beyond it (the shaker's root stands at the template's origin).
  BoxCollider* areaBox = Area("Boundry", root->transform(), kToppingSpot + Vec3(0, 1.25f, 0.05f), {1.1f, 0.4f, 1.5f});

  shaker->toppingContainer = container->transform();
  shaker->toppingSpawnPoint = spawnBox;
  shaker->boundry = areaBox;
  shaker->delay = 0.35f;
  shaker->inputMultiplier = 1.2f;
  shaker->maxToppingCount = 10;
  shaker->finishToppingCount = 16;
  root->SetActive(false);
  return root;
}

GameObject* BuildLevel() {
  GameObject* root = GameObject::Create("PopsicleLevel");
  Transform* t = root->transform();
  GameObject* managerObject = GameObject::Create("PopsicleLevelManager", t);
  auto* level = managerObject->AddComponent<game::PopsicleLevelManager>();

  GameObject* ground = GameObject::Create("Ground", t);
  ground->tag = "Ground";
  ground->transform()->SetPosition({0, L::kCounterTop - 0.05f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({12, 0.1f, 5});

  GameObject* rest = GameObject::Create("MoldPosition", t);
  rest->transform()->SetPosition(kMoldRest);
  GameObject* show = GameObject::Create("PopsicleToppingPosition", t);
  show->transform()->SetPosition(kToppingSpot);

  GameObject* machine = SyrupMachine(t);
  GameObject* pourerObject = GameObject::Create("SyrupPourer", t);
  auto* pourer = pourerObject->AddComponent<game::PopsicleSyrupController>();
  pourer->PourPosition = machine->transform()->Find("Spout");
  pourer->liquidDropPrefab = Prefabs::Load("Regular/LiquidDrop");
  pourer->liquidPourSpeed = 0.04f;
  pourer->liquidFillTime = 5;
  pourerObject->SetActive(false);

  level->moldPosition = rest->transform();
  level->moldEnterTime = 0.5f;
  level->ingredientCount = 3;
  level->syrupController = pourer;
  level->syrupMachine = machine;
  level->freezer = Freezer(t);
  level->freezeEffects = Frost(t);
  auto* shaker = Shaker(t)->GetComponent<game::PopsicleToppingController>();
  level->popsicleToppingController = shaker;
  level->popsicleToppingPosition = show->transform();
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/PopsicleLevel", BuildLevel);
  return true;
}();

}  // namespace
