// The jelly opening: a clear tub of six red jelly cubes under a printed film lid. The tub drops in
// (intro); once tapped, a swipe down scrubs the lid off toward the player ("JellyBox_Wrapper");
// then the tub lifts and turns over ("2"), its cubes drop out one by one as loose jelly cubes, and
// it leaves ("3"). Also the loose jelly cube.
#include <cmath>
#include <string>

#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/JellyPeeling.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr float kDepth = 0.95f, kHeight = 0.48f, kLength = 1.3f, kWall = 0.03f;
constexpr float kCube = 0.34f;
constexpr float kDropFrom = 4.5f;
constexpr float kTurnHeight = 1.4f;  // where the tub turns over

Color JellyRed() { return Rgb(0xe8343f); }

std::shared_ptr<Texture2D> LidPrint() {
  return Paint(128, [](float u, float v) {
    float du = u - 0.5f, dv = v - 0.5f;
    // A strawberry on a pink film.
    float berry = du * du * 1.3f + (dv + 0.05f) * (dv + 0.05f) * (dv < -0.05f ? 1.6f : 1.0f);
    if (berry < 0.04f) {
      bool seed = std::fmod(u * 14, 1.0f) < 0.18f &&
                  std::fmod(v * 14 + (std::fmod(u * 7, 1.0f) < 0.5f ? 0.5f : 0), 1.0f) < 0.18f;
      return seed ? Rgb(0xffe7a0) : Rgb(0xd41f33);
    }
    if (std::fabs(du) < 0.12f && dv > 0.15f && dv < 0.24f) return Rgb(0x3f9b3a);
    if (std::fabs(dv) > 0.42f || std::fabs(du) > 0.42f) return Colors::White;
    return Rgb(0xff9fb6);
  });
}

GameObject* BuildJellyCube() {
  static MadeAsset mesh([] { return Shapes::Box(Vec3(kCube)); });
  static auto jelly = LitMaterial(JellyRed());
  GameObject* go = GameObject::Create("JellyCube");
  MeshPart("Model", go->transform(), mesh.Get(), jelly, Vec3(0));
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(Vec3(kCube));
  go->AddComponent<Rigidbody>()->SetMass(0.5f);
  return go;
}

std::shared_ptr<const AnimatorController> TubController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("JellyTub");
    auto intro = NewClip("Jelly_Intro", 0.8f);
    Key(*intro, "Box", CurveProperty::PositionY, {{0, kDropFrom}, {0.45f, 0}, {0.6f, 0.1f}, {0.8f, 0}});
    auto turn = NewClip("Jelly_TurnOver", 0.6f);
    Key(*turn, "Box", CurveProperty::PositionY, {{0, 0}, {0.3f, kTurnHeight}, {0.6f, kTurnHeight}});
    Key(*turn, "Box", CurveProperty::RotationX, {{0, 0}, {0.35f, 180}, {0.6f, 180}});
    auto leave = NewClip("Jelly_Leave", 0.6f);
    Key(*leave, "Box", CurveProperty::PositionY, {{0, kTurnHeight}, {0.6f, kDropFrom + 1}});
    Key(*leave, "Box", CurveProperty::PositionZ, {{0, 0}, {0.6f, -1.5f}});
    Key(*leave, "Box", CurveProperty::RotationX, {{0, 180}, {0.6f, 200}});
    c->AddState("Intro", intro);
    c->AddState("2", turn);
    c->AddState("3", leave);
    return c;
  });
  return controller.Get();
}

std::shared_ptr<const AnimatorController> LidController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("JellyLid");
    // The first level's hint: the tab lifts and settles, over and over.
    auto hint = NewClip("Jelly_LidHint", 1, true);
    Key(*hint, "", CurveProperty::RotationZ, {{0, 0}, {0.4f, -12}, {0.8f, 0}, {1, 0}});
    auto peel = NewClip("Jelly_Peel", 1);
    // The film folds about the tub's front edge, over toward the player.
    KeyLinear(*peel, "", CurveProperty::RotationZ, {{0, 0}, {0.2f, -25}, {1, -178}});
    Idle(*c, "Closed");
    c->AddState("JellyBox_Wrapper_Start", hint);
    Scrubbed(*c, "JellyBox_Wrapper", peel);
    return c;
  });
  return controller.Get();
}

GameObject* BuildJellyOpening() {
  GameObject* root = GameObject::Create("JellyPeeling");
  auto* opening = root->AddComponent<game::JellyPeeling>();
  opening->JellyPrefab = Prefabs::Load("Levels/Regular/Openings/JellyCube");
  AddAnimator(root, TubController(), false);

  GameObject* box = Pivot("Box", root->transform(), {0, kDropFrom, 0});
  Transform* b = box->transform();
  auto plastic = Transparent({0.95f, 0.97f, 1, 0.3f});
  auto rim = LitMaterial(Rgb(0xff6f91));
  MeshPart("Bottom", b, Shapes::Box({kDepth, kWall, kLength}), plastic, {0, kWall / 2, 0});
  MeshPart("Front", b, Shapes::Box({kWall, kHeight, kLength}), plastic, {kDepth / 2, kHeight / 2, 0});
  MeshPart("Back", b, Shapes::Box({kWall, kHeight, kLength}), plastic, {-kDepth / 2, kHeight / 2, 0});
  MeshPart("Left", b, Shapes::Box({kDepth, kHeight, kWall}), plastic, {0, kHeight / 2, -kLength / 2});
  MeshPart("Right", b, Shapes::Box({kDepth, kHeight, kWall}), plastic, {0, kHeight / 2, kLength / 2});
  MeshPart("Rim Front", b, Shapes::Box({0.06f, 0.03f, kLength + 0.06f}), rim, {kDepth / 2, kHeight, 0});
  MeshPart("Rim Back", b, Shapes::Box({0.06f, 0.03f, kLength + 0.06f}), rim, {-kDepth / 2, kHeight, 0});
  MeshPart("Rim Left", b, Shapes::Box({kDepth + 0.06f, 0.03f, 0.06f}), rim, {0, kHeight, -kLength / 2});
  MeshPart("Rim Right", b, Shapes::Box({kDepth + 0.06f, 0.03f, 0.06f}), rim, {0, kHeight, kLength / 2});

  // The cubes: bodies only, so the opening finds them; the loose copies are what fall.
  static MadeAsset cubes([] { return Shapes::Box(Vec3(kCube)); });
  auto cubeMesh = cubes.Get();
  auto jelly = LitMaterial(JellyRed());
  for (int i = 0; i < 6; ++i) {
    float x = (i % 2 ? -1 : 1) * (kCube / 2 + 0.04f), z = (i / 2 - 1) * (kCube + 0.06f);
    GameObject* cube = MeshPart("Cube " + std::to_string(i), b, cubeMesh, jelly, {x, kWall + kCube / 2 + 0.005f, z});
    cube->AddComponent<Rigidbody>()->SetKinematic(true);
  }

  GameObject* lid = Pivot("Lid", b, {kDepth / 2 + 0.03f, kHeight + 0.02f, 0});
  opening->PeelAnim = AddAnimator(lid, LidController(), false);
  MeshPart("Film", lid->transform(), Shapes::Box({kDepth + 0.06f, 0.01f, kLength + 0.06f}),
           LitMaterial(Colors::White, LidPrint()), {-kDepth / 2 - 0.03f, 0.005f, 0});
  MeshPart("Tab", lid->transform(), Shapes::Box({0.14f, 0.008f, 0.22f}), LitMaterial(Rgb(0xff6f91)),
           {-kDepth - 0.12f, 0.005f, 0});

  // Where the hand takes the tab; not under the tub, so the hand stays when the tub turns over.
  opening->JellyPeelPoint =
      Pivot("JellyPeelPoint", root->transform(), {-kDepth / 2 - 0.2f, kHeight + 0.15f, 0.2f})->transform();
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/JellyCube", BuildJellyCube);
  Prefabs::Register("Levels/Regular/Openings/Jelly", BuildJellyOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
