// The scoop level's opening: a tub of ice cream at the work spot, a paper cup behind it and a
// scooper resting at the tub's far side. Each drag down pulls the scooper through the cream toward
// the player, the cream swelling under it and a scoop growing in its bowl; a full scoop flies onto
// the cup. After three, the tub leaves and the cup tips the scoops onto the counter.
#include <string>

#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/PieceFall.h"
#include "game/levels/regular/ScoopController.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr float kCreamHeight = 0.3f;
constexpr float kTubWidth = 2.6f, kTubDepth = 1.9f, kWall = 0.1f;
constexpr float kScoopRadius = 0.26f;
constexpr float kScooperHeight = kCreamHeight + 0.2f;
// A stroke runs from the tub's far side toward the player.
constexpr float kStrokeFrom = 0.6f, kStrokeTo = -0.6f;
const Vec3 kCupAt{0, 0, 1.55f};
constexpr float kCupRadius = 0.3f, kCupHeight = 0.55f;

GameObject* BuildScoopBall() {
  GameObject* go = GameObject::Create("Scoop");
  // White, so the flavour's colour and texture show as they are.
  MeshPart("Ball", go->transform(), Shapes::Sphere(kScoopRadius, 24, 16), LitMaterial(Colors::White), Vec3(0), Vec3(0),
           {1, 0.9f, 1});
  go->AddComponent<SphereCollider>()->SetRadius(kScoopRadius * 0.95f);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(0.5f);
  rb->SetAngularDrag(2);
  go->AddComponent<game::PieceFall>();
  return go;
}

GameObject* Tub(Transform* parent) {
  static auto plastic = LitMaterial(Rgb(0x9fd4f2));
  static auto label = LitMaterial(Rgb(0xff9ec4));
  GameObject* go = Pivot("Box", parent, Vec3(0));
  Transform* t = go->transform();
  const float h = kCreamHeight + 0.08f;
  MeshPart("Bottom", t, Shapes::Box({kTubWidth, 0.04f, kTubDepth}), plastic, {0, 0.02f, 0});
  for (float side : {-1.0f, 1.0f}) {
    MeshPart("Wall", t, Shapes::Box({kTubWidth, h, kWall}), side < 0 ? label : plastic,
             {0, h / 2, side * (kTubDepth - kWall) / 2});
    MeshPart("Wall", t, Shapes::Box({kWall, h, kTubDepth}), plastic, {side * (kTubWidth - kWall) / 2, h / 2, 0});
  }
  return go;
}

GameObject* Cup(Transform* parent) {
  static auto paper = LitMaterial(Rgb(0xfff4e0));
  static auto band = LitMaterial(Rgb(0xff7fa8));
  GameObject* go = Pivot("Cup", parent, kCupAt);
  MeshPart("Body", go->transform(), Shapes::Cylinder(kCupRadius, kCupHeight, 28), paper, {0, kCupHeight / 2, 0});
  MeshPart("Band", go->transform(), Shapes::Cylinder(kCupRadius + 0.01f, 0.12f, 28), band, {0, kCupHeight * 0.55f, 0});
  MeshPart("Rim", go->transform(), Shapes::Torus(kCupRadius, 0.025f, 28, 8), paper, {0, kCupHeight, 0});
  return go;
}

GameObject* Scooper(Transform* parent) {
  static auto steel = LitMaterial(Rgb(0xcfd3da));
  static auto grip = LitMaterial(Rgb(0xff6f91));
  GameObject* go = Pivot("Scooper", parent, {0, kScooperHeight, kStrokeFrom});
  // The bowl opens toward the player, the stick rises back and up from it.
  MeshPart("Bowl", go->transform(), Shapes::Sphere(0.16f, 20, 12), steel, Vec3(0), Vec3(0), {1, 0.7f, 1});
  MeshPart("Stick", go->transform(), Shapes::Cylinder(0.03f, 0.55f, 12), steel, {0, 0.24f, 0.2f}, {40, 0, 0});
  MeshPart("Grip", go->transform(), Shapes::Capsule(0.05f, 0.3f, 12, 4), grip, {0, 0.5f, 0.42f}, {40, 0, 0});
  return go;
}

GameObject* BuildScoopOpening() {
  GameObject* root = GameObject::Create("ScoopLevel");
  auto* stage = root->AddComponent<game::ScoopController>();
  GameObject* tub = Tub(root->transform());
  stage->box = tub;
  stage->cream =
      Instantiate(Prefabs::Load("Tools/CreamSurface"), Vec3(0, kCreamHeight, 0), QuatIdentity, tub->transform());
  GameObject* cup = Cup(root->transform());
  stage->cup = cup;
  // Three places on the cup: two side by side, one on top of them.
  GameObject* places = Pivot("ScoopsCupPositions", cup->transform(), Vec3(0));
  const Vec3 at[] = {{-0.14f, kCupHeight + 0.12f, 0}, {0.14f, kCupHeight + 0.12f, 0}, {0, kCupHeight + 0.38f, 0}};
  for (int i = 0; i < 3; ++i) Pivot("Place " + std::to_string(i), places->transform(), at[i]);
  stage->scoopsCupPositions = places->transform();

  GameObject* scooper = Scooper(root->transform());
  stage->scooper = scooper->transform();
  stage->scoopPosition = Pivot("ScoopPosition", scooper->transform(), {0, 0.08f, -0.12f})->transform();
  stage->scooperEndPos = Pivot("ScooperEndPos", root->transform(), {0, kScooperHeight, kStrokeTo})->transform();
  stage->scoopsParent = Pivot("Scoops", root->transform(), Vec3(0))->transform();
  // The cup tips over the work spot once the tub has gone.
  stage->cupPourPos = Pivot("CupPourPos", root->transform(), {0, 1.0f, 0.5f})->transform();
  stage->cupPourAngle = {-110, 0, 0};
  stage->scooperDefaultAngle = {0, 0, 0};
  stage->scooperCollectAngle = {-35, 0, 0};
  stage->scoopPrefab = Prefabs::Load("Levels/Regular/Openings/ScoopBall");
  stage->scoopToCupCurve = AnimationCurve::Smooth({{0, 0}, {0.5f, 0.7f}, {1, 0}});
  stage->scoopToCupTime = 0.5f;
  stage->minScale = 0.2f;
  stage->maxScale = 1;
  stage->inputMultiplier = 1;
  stage->maxScoops = 3;
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/ScoopBall", BuildScoopBall);
  Prefabs::Register("Levels/Regular/Openings/Scoop", BuildScoopOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
