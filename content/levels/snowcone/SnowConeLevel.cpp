// "Levels/SnowConeLevel": the snow-cone level, seen by shots 25 (the tray and the scooper), 26
// (the scooper taken to the blender), 27 (the blend) and 28 (the syrup, looking along -x like the
// regular pouring shot). The level manager sits on a child of the template. Left of the work spot
// lies a tray of twelve ice cubes; the scooper, a shallow dish (an open box of five colliders on a
// kinematic body), hovers over it and dips under the tray's floor to lift the cubes out. Right of
// it stands the blender: its own collider is the box that tells which cubes went in, its jar walls
// hold them and its blade spins at "Speed"; beside it the paper cup, whose clip grows the snow dome
// (on the "Ice Cream" layer, painted by the syrup) over four seconds at "Speed", with snow blowing
// from the blender into it. The syrup bottle enters from the player's side for the syrup stage.
#include <cmath>

#include "content/cameras/LevelLayout.h"
#include "content/levels/LevelKit.h"
#include "content/levels/kinds/KindParts.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshPaint.h"
#include "engine/render/Shapes.h"
#include "game/levels/kinds/SnowConeLevelManager.h"

using namespace engine;
namespace L = content::layout;
using content::kinds::Effect;
using content::kinds::SeeThrough;
using content::tools::Lit;
using content::tools::Part;

namespace {

constexpr Vec3 kTraySpot = L::kWorkSpot + Vec3(-0.45f, 0, 0);
constexpr float kTrayFloor = 0.05f;  // top of the tray's floor
constexpr float kCube = 0.17f;
constexpr Vec3 kCupSpot = L::kBlenderSpot + Vec3(0.8f, 0, -0.1f);
constexpr float kCupHeight = 0.42f;
constexpr float kSnowSeconds = 4;

// A static box collider on a child of its own.
void Wall(Transform* parent, const char* name, const Vec3& at, const Vec3& size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->AddComponent<BoxCollider>()->SetSize(size);
}

GameObject* Tray(Transform* parent) {
  GameObject* tray = GameObject::Create("Tray", parent);
  tray->transform()->SetPosition(kTraySpot);
  Transform* t = tray->transform();
  // A shallow blue tray: the floor and four low walls.
  auto plastic = Lit({0.45f, 0.7f, 0.95f, 1});
  static MadeAsset floor([] { return Shapes::Box({1.0f, kTrayFloor, 0.8f}); });
  Part("Floor", t, floor.Get(), plastic, {0, kTrayFloor / 2, 0});
  static MadeAsset sideMesh([] { return Shapes::Box({0.05f, 0.16f, 0.8f}); });
  static MadeAsset endMesh([] { return Shapes::Box({1.1f, 0.16f, 0.05f}); });
  auto side = sideMesh.Get(), end = endMesh.Get();
  Part("Left", t, side, plastic, {-0.525f, 0.08f, 0});
  Part("Right", t, side, plastic, {0.525f, 0.08f, 0});
  Part("Back", t, end, plastic, {0, 0.08f, 0.425f});
  Part("Front", t, end, plastic, {0, 0.08f, -0.425f});
  Wall(t, "FloorCollider", {0, kTrayFloor / 2, 0}, {1.0f, kTrayFloor, 0.8f});
  Wall(t, "LeftCollider", {-0.525f, 0.12f, 0}, {0.05f, 0.24f, 0.8f});
  Wall(t, "RightCollider", {0.525f, 0.12f, 0}, {0.05f, 0.24f, 0.8f});
  Wall(t, "BackCollider", {0, 0.12f, 0.425f}, {1.1f, 0.24f, 0.05f});
  Wall(t, "FrontCollider", {0, 0.12f, -0.425f}, {1.1f, 0.24f, 0.05f});
  // Twelve cubes, four by three, a little apart.
  static MadeAsset cubeMesh([] { return Shapes::Box(Vec3(kCube)); });
  auto cube = cubeMesh.Get();
  auto ice = SeeThrough({0.85f, 0.95f, 1, 0.8f});
  for (int i = 0; i < 12; ++i) {
    const float x = -0.33f + (i % 4) * 0.22f, z = -0.22f + (i / 4) * 0.22f;
    GameObject* go = Part("IceCube", t, cube, ice, {x, kTrayFloor + kCube / 2, z}, {0, (i * 17) % 30 - 15.0f, 0});
    go->AddComponent<BoxCollider>()->SetSize(Vec3(kCube));
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(0.05f);
    go->AddComponent<game::SnowConeCube>();
  }
  return tray;
}

// The scooper: a shallow dish, open on top, carried by a kinematic body.
GameObject* Scooper(Transform* parent) {
  GameObject* go = GameObject::Create("Scooper", parent);
  go->transform()->SetPosition(kTraySpot + Vec3(0, 0.75f, 0));
  Transform* t = go->transform();
  auto steel = Lit({0.82f, 0.84f, 0.88f, 1});
  static MadeAsset floor([] { return Shapes::Box({0.6f, 0.03f, 0.5f}); });
  // Walls deeper than a cube's half, so a lifted cube sits inside the dish's box.
  static MadeAsset sideMesh([] { return Shapes::Box({0.03f, 0.2f, 0.5f}); });
  static MadeAsset endMesh([] { return Shapes::Box({0.63f, 0.2f, 0.03f}); });
  auto side = sideMesh.Get(), end = endMesh.Get();
  Part("Dish", t, floor.Get(), steel, {0, -0.03f, 0});
  Part("Left", t, side, steel, {-0.315f, 0.07f, 0});
  Part("Right", t, side, steel, {0.315f, 0.07f, 0});
  Part("Back", t, end, steel, {0, 0.07f, 0.265f});
  Part("Front", t, end, steel, {0, 0.07f, -0.265f});
  static MadeAsset handle([] { return Shapes::Cylinder(0.035f, 0.5f, 12); });
  Part("Handle", t, handle.Get(), Lit({0.95f, 0.45f, 0.55f, 1}), {-0.52f, 0.05f, 0}, {0, 0, 80});
  Wall(t, "DishCollider", {0, -0.03f, 0}, {0.6f, 0.03f, 0.5f});
  Wall(t, "LeftCollider", {-0.315f, 0.07f, 0}, {0.03f, 0.2f, 0.5f});
  Wall(t, "RightCollider", {0.315f, 0.07f, 0}, {0.03f, 0.2f, 0.5f});
  Wall(t, "BackCollider", {0, 0.07f, 0.265f}, {0.63f, 0.2f, 0.03f});
  Wall(t, "FrontCollider", {0, 0.07f, -0.265f}, {0.63f, 0.2f, 0.03f});
  go->AddComponent<Rigidbody>()->SetKinematic(true);
  return go;
}

std::shared_ptr<AnimatorController> SpinController() {
  static MadeAsset controller([] {
    auto clip = std::make_shared<AnimationClip>("Blade Spin", true);
    auto turn = AnimationCurve::Linear(0, 0, 0.25f, 360);
    clip->SetRotation("Blade", nullptr, &turn, nullptr);
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed", 0);
    c->AddState("Spin", clip).speedParameter = "Speed";
    return c;
  });
  return controller.Get();
}

GameObject* Blender(Transform* parent, Transform*& bottom, Animator*& anim) {
  GameObject* go = GameObject::Create("Blender", parent);
  go->transform()->SetPosition(L::kBlenderSpot);
  Transform* t = go->transform();
  // First of its colliders: the box inside the jar that holds what went in.
  auto* inside = go->AddComponent<BoxCollider>();
  inside->SetCenter({0, 0.85f, 0});
  inside->SetSize({0.5f, 0.8f, 0.5f});
  inside->SetTrigger(true);
  static MadeAsset base([] { return content::regular::Tapered(0.38f, 0.3f, 0.4f, 28); });
  Part("Base", t, base.Get(), Lit({0.95f, 0.4f, 0.5f, 1}), {0, 0.2f, 0});
  static MadeAsset button([] { return Shapes::Cylinder(0.05f, 0.03f, 12); });
  Part("Button", t, button.Get(), Lit({1, 1, 1, 1}), {0, 0.22f, -0.34f}, {90, 0, 0});
  static MadeAsset jar([] { return content::regular::Tapered(0.28f, 0.33f, 0.85f, 28); });
  Part("Jar", t, jar.Get(), SeeThrough({0.85f, 0.93f, 1, 0.35f}), {0, 0.83f, 0});
  static MadeAsset rim([] { return Shapes::Torus(0.33f, 0.02f, 28, 6); });
  Part("Rim", t, rim.Get(), Lit({0.9f, 0.92f, 0.95f, 1}), {0, 1.255f, 0});
  GameObject* blade = GameObject::Create("Blade", t);
  blade->transform()->SetLocalPosition({0, 0.46f, 0});
  static MadeAsset wingMesh([] { return Shapes::Box({0.36f, 0.012f, 0.06f}); });
  auto wing = wingMesh.Get();
  Part("Wing", blade->transform(), wing, Lit({0.75f, 0.77f, 0.8f, 1}), Vec3(0), {0, 0, 12});
  Part("Wing", blade->transform(), wing, Lit({0.75f, 0.77f, 0.8f, 1}), Vec3(0), {0, 90, -12});
  Wall(t, "JarFloor", {0, 0.42f, 0}, {0.6f, 0.04f, 0.6f});
  Wall(t, "JarLeft", {-0.3f, 0.85f, 0}, {0.04f, 0.85f, 0.6f});
  Wall(t, "JarRight", {0.3f, 0.85f, 0}, {0.04f, 0.85f, 0.6f});
  Wall(t, "JarBack", {0, 0.85f, 0.3f}, {0.6f, 0.85f, 0.04f});
  Wall(t, "JarFront", {0, 0.85f, -0.3f}, {0.6f, 0.85f, 0.04f});
  GameObject* low = GameObject::Create("MixerBottom", t);
  low->transform()->SetLocalPosition({0, 0.5f, 0});
  bottom = low->transform();
  anim = go->AddComponent<Animator>();
  anim->controller = SpinController();
  anim->SetEnabled(false);
  return go;
}

std::shared_ptr<AnimatorController> SnowController() {
  static MadeAsset controller([] {
    auto clip = std::make_shared<AnimationClip>("Snow Grows", false);
    auto grow = AnimationCurve::EaseInOut(0, 0.02f, kSnowSeconds, 1);
    auto wide = AnimationCurve::EaseInOut(0, 0.6f, kSnowSeconds, 1);
    clip->SetScale("Snow", &wide, &grow, &wide);
    clip->SetLength(kSnowSeconds);
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Speed", 0);
    c->AddState("Grow", clip).speedParameter = "Speed";
    return c;
  });
  return controller.Get();
}

GameObject* Cup(Transform* parent, Animator*& anim) {
  GameObject* cup = GameObject::Create("SnowConeCup", parent);
  cup->transform()->SetPosition(kCupSpot);
  Transform* t = cup->transform();
  // Striped paper; its first child lies on the cup's axis, for the end screen's turn.
  static MadeAsset paperMesh([] { return content::regular::Tapered(0.17f, 0.26f, kCupHeight, 32); });
  auto paperLook = Lit({1, 1, 1, 1});
  paperLook->SetMainTexture(Texture2D::Create(
      64, 16, [](int x, int) { return (x / 8) % 2 == 0 ? Color(1, 0.55f, 0.7f, 1) : Color(1, 1, 1, 1); }));
  GameObject* paper = Part("Paper", t, paperMesh.Get(), paperLook, {0, kCupHeight / 2, 0});
  GameObject::Create("Axis", paper->transform());
  static MadeAsset rimMesh([] { return Shapes::Torus(0.26f, 0.015f, 32, 6); });
  Part("Rim", paper->transform(), rimMesh.Get(), Lit({1, 1, 1, 1}), {0, kCupHeight / 2, 0});
  // The snow dome over the rim, grown by the clip.
  static MadeAsset domeMesh([] { return content::tools::Dome(0.29f, 0.32f, 12, 32); });
  auto dome = domeMesh.Get();
  GameObject* snow =
      Part("Snow", t, dome, Lit({0.96f, 0.98f, 1, 1}), {0, kCupHeight - 0.02f, 0}, Vec3(0), {0.6f, 0.02f, 0.6f});
  snow->layer = content::kinds::kIceCreamLayer;
  snow->AddComponent<MeshCollider>()->SetSharedMesh(dome);
  snow->AddComponent<Paintable>()->textureSize = 128;
  anim = cup->AddComponent<Animator>();
  anim->controller = SnowController();
  anim->SetEnabled(false);
  return cup;
}

// Snow blown from the jar's top over into the cup while the blade spins.
GameObject* SnowFlurry(Transform* parent) {
  GameObject* go = GameObject::Create("SnowFlurry", parent);
  go->transform()->SetPosition(L::kBlenderSpot + Vec3(0.2f, 1.3f, -0.05f));
  go->transform()->SetEulerAngles({-30, 90, 0});  // up and out toward the cup
  Effect(go, {{1, 1, 1, 1}, {0.85f, 0.93f, 1, 1}, 1.2f, 1.8f, 0.03f, 0.08f, 0.9f, 90, 0.6f, 12, 0.08f})->Play();
  go->SetActive(false);
  return go;
}

GameObject* Bottle(Transform* parent) {
  GameObject* root = GameObject::Create("SyrupBottle", parent);
  root->transform()->SetPosition({0, 1.7f, -3.5f});
  auto* bottle = root->AddComponent<game::SnowConeSyrupController>();
  GameObject* tilt = GameObject::Create("Tilt", root->transform());
  // The label first: it takes the syrup's bottle texture.
  static MadeAsset body([] { return Shapes::Cylinder(0.22f, 0.6f, 28); });
  static MadeAsset shoulder([] { return content::regular::Tapered(0.22f, 0.07f, 0.14f, 28); });
  static MadeAsset nozzle([] { return Shapes::Cone(0.06f, 0.22f, 16); });
  Part("Label", tilt->transform(), body.Get(), Lit({1, 1, 1, 1}));
  Part("Shoulder", tilt->transform(), shoulder.Get(), Lit({0.97f, 0.97f, 1, 1}), {0, 0.37f, 0});
  Part("Nozzle", tilt->transform(), nozzle.Get(), Lit({0.95f, 0.35f, 0.45f, 1}), {0, 0.55f, 0});
  GameObject* spout = GameObject::Create("PourPoint", tilt->transform());
  spout->transform()->SetLocalPosition({0, 0.66f, 0});
  spout->transform()->SetLocalEulerAngles({-90, 0, 0});
  ParticleSystem* stream =
      Effect(spout, {{1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, 0.5f, 0.6f, 0.07f, 0.1f, 0.45f, 200, 1.6f, 1, 0.02f});
  content::regular::Cursor(root->transform(), {0, -0.95f, 0.9f}, 0.14f, {1, 1, 1, 0.85f});

  // The bottle's clamps are the pourer family's: its x from 0.1 past the box's least x to 1.5
  // inside its greatest, its cursor 0.4 inside the box in z.
  BoxCollider* box = content::levels::Area("Boundry", parent, L::kWorkSpot + Vec3(0.8f, 1.7f, 0), {2.0f, 0.4f, 1.4f});

  auto* paint = root->AddComponent<PaintSphere>();
  paint->radius = 0.11f;
  paint->hardness = 0.6f;

  bottle->PourPosition = spout->transform();
  bottle->TargetPosition = L::kWorkSpot + Vec3(0, 1.7f, -0.9f);
  bottle->TiltRotation = {120, 0, 0};
  bottle->inputMultiplier = 1;
  bottle->startMoveTime = 1;
  bottle->bottleRotateTime = 0.2f;
  bottle->liquidParticles = stream;
  bottle->boundry = box;
  bottle->paintSphere = paint;
  root->SetActive(false);
  return root;
}

GameObject* BuildLevel() {
  GameObject* root = GameObject::Create("SnowConeLevel");
  Transform* t = root->transform();
  GameObject* managerObject = GameObject::Create("SnowConeLevelManager", t);
  auto* level = managerObject->AddComponent<game::SnowConeLevelManager>();

  GameObject* tray = Tray(t);
  GameObject* scooper = Scooper(t);
  auto* scoop = managerObject->AddComponent<game::SnowConeScoopController>();
  scoop->scooper = scooper->transform();
  auto marker = [t](const char* name, const Vec3& at, const Vec3& euler = Vec3(0)) {
    GameObject* go = GameObject::Create(name, t);
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(euler);
    return go->transform();
  };
  // Down to under the tray's floor, full tilt half-way up, taken away once high above the tray.
  scoop->scoopBottomPosition = marker("ScoopBottom", kTraySpot + Vec3(0, -0.03f, 0));
  scoop->scoopTopPosition = marker("ScoopTop", kTraySpot + Vec3(0, 0.45f, 0));
  scoop->scoopEndPosition = marker("ScoopEnd", kTraySpot + Vec3(0, 0.7f, 0));
  // Over the jar, tipped toward the blender's side.
  scoop->scoopPourPosition = marker("ScoopPour", L::kBlenderSpot + Vec3(-0.15f, 1.55f, 0), {0, 0, -125});
  scoop->scoopMinAngle = 0;
  scoop->scoopMaxAngle = -8;
  scoop->pourRotateTime = 0.6f;
  scoop->inputMultiplier = 1.2f;
  scoop->cubesToComplete = 3;

  Transform* bottom = nullptr;
  Animator* mixerAnim = nullptr;
  GameObject* blender = Blender(t, bottom, mixerAnim);
  Animator* cupAnim = nullptr;
  GameObject* cup = Cup(t, cupAnim);

  level->scoopController = scoop;
  level->tray = tray;
  level->mixer = blender;
  level->mixerAnim = mixerAnim;
  level->cupAnim = cupAnim;
  level->mixingEffects = {SnowFlurry(t)};
  level->mixerBottom = bottom;
  level->syrupController = Bottle(t)->GetComponent<game::SnowConeSyrupController>();
  level->cup = cup;
  level->cupSyrupPosition = marker("CupSyrupPosition", L::kWorkSpot);
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/SnowConeLevel", BuildLevel);
  return true;
}();

}  // namespace
