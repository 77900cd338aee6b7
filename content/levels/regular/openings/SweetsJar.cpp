// The sweets opening: a glass jar with a red screw lid, twenty sugar-coated chocolate sweets in six
// colours spawned inside it. The jar drops in; a swipe up unscrews the lid ("Open"), then "Pour"
// lifts the jar and tips it to the left, and its event lets the sweets roll out onto the counter.
// Also the sweet itself.
#include <cmath>
#include <string>

#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/MnMOpening.h"
#include "game/levels/regular/PieceFall.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr float kRadius = 0.32f, kHeight = 0.8f, kWall = 0.03f;
constexpr float kDropFrom = 4.5f;
constexpr int kWallPanels = 10;

GameObject* BuildSweet() {
  static MadeAsset lentil([] { return Shapes::Sphere(0.09f, 16, 10); });
  GameObject* root = GameObject::Create("Sweet");
  // Its colour is set per copy: the material is the copy's own.
  MeshPart("Model", root->transform(), lentil.Get(), LitMaterial(Rgb(0x7a4a2a)), Vec3(0), Vec3(0), {1, 0.5f, 1});
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize({0.16f, 0.09f, 0.16f});
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(0.2f);
  // Rolled out of the jar, they come to rest rather than rolling off the counter.
  rb->SetDrag(1.5f);
  rb->SetAngularDrag(2);
  root->AddComponent<game::PieceFall>();
  return root;
}

std::shared_ptr<const AnimatorController> JarController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("SweetsJar");
    auto intro = NewClip("Jar_Intro", 0.8f);
    Key(*intro, "Jar", CurveProperty::PositionY, {{0, kDropFrom}, {0.45f, 0}, {0.6f, 0.1f}, {0.75f, 0}});
    Key(*intro, "Jar", CurveProperty::ScaleY, {{0, 1}, {0.45f, 1}, {0.52f, 0.93f}, {0.65f, 1}});
    // Two turns counter-clockwise as it rises off the thread, then away up and to the right.
    auto open = NewClip("Jar_Open", 1.2f);
    Key(*open, "Jar/Lid", CurveProperty::RotationY, {{0, 0}, {0.7f, -720}});
    Key(*open, "Jar/Lid", CurveProperty::PositionY, {{0, kHeight}, {0.7f, kHeight + 0.12f}, {1.2f, kHeight + 1.6f}});
    Key(*open, "Jar/Lid", CurveProperty::PositionZ, {{0, 0}, {0.7f, 0}, {1.2f, 1.4f}});
    // Lifted and tipped over to the left with its mouth down; the sweets go at the tip.
    auto pour = NewClip("Jar_Pour", 2.0f);
    Key(*pour, "Jar", CurveProperty::PositionY, {{0, 0}, {0.5f, 0.7f}, {1.4f, 0.75f}, {2.0f, kDropFrom}});
    Key(*pour, "Jar", CurveProperty::PositionZ, {{0, 0}, {0.5f, 0.35f}, {1.4f, 0.4f}, {2.0f, 1.2f}});
    Key(*pour, "Jar", CurveProperty::RotationX, {{0, 0}, {0.5f, -95}, {1.0f, -130}, {1.4f, -135}, {2.0f, -150}});
    pour->AddEvent(0.5f, "EnablePhysics");
    c->AddState("Intro", intro);
    c->AddState("Open", open);
    c->AddState("Pour", pour);
    return c;
  });
  return controller.Get();
}

GameObject* BuildJarOpening() {
  GameObject* root = GameObject::Create("MnMOpening");
  auto* opening = root->AddComponent<game::MnMOpening>();
  opening->chocolatePrefab = Prefabs::Load("Levels/Regular/Openings/Sweet");
  // Red, orange, yellow, green, blue and brown.
  for (unsigned hex : {0xe23b3bu, 0xff8c1aU, 0xffd83aU, 0x3fb54aU, 0x2f7fe0U, 0x7a4a2aU})
    opening->chocolateColours.push_back(Rgb(hex));
  AddAnimator(root, JarController(), false);

  GameObject* jar = Pivot("Jar", root->transform(), {0, kDropFrom, 0});
  opening->jar = jar->transform();
  Transform* j = jar->transform();
  auto glass = Transparent(Rgb(0xbfe4ff, 0.22f));
  auto rim = Transparent(Rgb(0x9fd0ee, 0.7f));
  MeshPart("Glass", j, Shapes::Cylinder(kRadius, kHeight, 32), glass, {0, kHeight / 2, 0});
  MeshPart("Rim", j, Shapes::Torus(kRadius, 0.025f, 32, 8), rim, {0, kHeight - 0.04f, 0});
  MeshPart("Base", j, Shapes::Cylinder(kRadius + 0.01f, 0.04f, 32), rim, {0, 0.02f, 0});
  // The walls and the bottom hold the sweets until it is tipped; the mouth is open.
  const float width = 2 * kRadius * std::tan(Mathf::PI / kWallPanels) + 0.02f;
  for (int i = 0; i < kWallPanels; ++i) {
    float a = i * 2 * Mathf::PI / kWallPanels;
    // Turned so its thin side runs along the radius.
    GameObject* panel = Pivot("Wall", j, {(kRadius - kWall / 2) * std::cos(a), kHeight / 2,
                                          (kRadius - kWall / 2) * std::sin(a)},
                              {0, -a * Mathf::Rad2Deg, 0});
    panel->AddComponent<BoxCollider>()->SetSize({kWall, kHeight, width});
  }
  auto* bottom = jar->AddComponent<BoxCollider>();
  bottom->SetSize({2 * kRadius, kWall, 2 * kRadius});
  bottom->SetCenter({0, kWall / 2, 0});
  jar->AddComponent<Rigidbody>()->SetKinematic(true);

  GameObject* lid = Pivot("Lid", j, {0, kHeight, 0});
  opening->lid = lid->transform();
  auto red = LitMaterial(Rgb(0xd8322f));
  MeshPart("Cap", lid->transform(), Shapes::Cylinder(kRadius + 0.04f, 0.14f, 32), red, {0, 0.05f, 0});
  for (int i = 0; i < 24; ++i) {
    float a = i * 2 * Mathf::PI / 24;
    MeshPart("Ridge", lid->transform(), Shapes::Box({0.02f, 0.12f, 0.03f}), LitMaterial(Rgb(0xb8221f)),
             {(kRadius + 0.045f) * std::cos(a), 0.05f, (kRadius + 0.045f) * std::sin(a)}, {0, -a * Mathf::Rad2Deg, 0});
  }
  MeshPart("Top", lid->transform(), Shapes::Disc(kRadius * 0.7f, 32), LitMaterial(Rgb(0xf3f0e8)), {0, 0.122f, 0});

  GameObject* spawn = Pivot("SpawnPoint", j, {0, 0.4f, 0});
  auto* box = spawn->AddComponent<BoxCollider>();
  box->SetSize({kRadius * 1.1f, 0.6f, kRadius * 1.1f});
  box->SetTrigger(true);
  opening->spawnPoint = spawn->transform();
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/Sweet", BuildSweet);
  Prefabs::Register("Levels/Regular/Openings/MNM", BuildJarOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
