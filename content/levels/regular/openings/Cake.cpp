// The cake opening: a round layer cake on a cake board, right of the work spot, with a knife
// waiting beside it. It drops in; each swipe down makes one knife pass ("Index" 1 cuts it in
// halves, 2 in quarters), then the cake slides to the work spot, turns, and its four quarters drop
// onto the counter while the empty board goes off to the right.
#include <cmath>
#include <string>
#include <vector>

#include "content/levels/PipedCream.h"
#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/CakeCutting.h"
#include "game/levels/regular/PieceFall.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr float kDropFrom = 4.5f;
constexpr float kRadius = 0.46f;
constexpr float kPlate = 0.04f;  // the cake board's thickness
constexpr float kGap = 0.025f;   // how far a cut parts each side
// The holder's x runs along the counter to the right; the cake is cut at x = -3.1, right of the
// work spot, and slides to the flow's x = -4 above it.
constexpr float kHolderZ = -game::CakeCutting::kSlideX;
constexpr float kCutX = -3.1f;

struct Layer {
  float from, to;
  unsigned colour;
};
// Sponge, cream, sponge, then the pink icing.
const Layer kLayers[] = {
    {0, 0.15f, 0xf3d7a0}, {0.15f, 0.19f, 0xfffaf0}, {0.19f, 0.33f, 0xf3d7a0}, {0.33f, 0.38f, 0xff8fb8}};
constexpr float kTop = 0.38f;

std::vector<Vec2> Quarter(float radius, int q) {
  std::vector<Vec2> out{{0, 0}};
  for (int i = 0; i <= 12; ++i) {
    float a = (q * 90.0f + i * 90.0f / 12) * Mathf::Deg2Rad;
    out.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return out;
}

// A rosette piped from a star nozzle, a strawberry pressed into its peak.
std::shared_ptr<Mesh> Rosette() {
  static MadeAsset mesh([] {
    const levels::PipedSwirl s{.baseRadius = 0.034f,
                               .topRadius = 0.008f,
                               .baseHeight = 0.022f,
                               .topHeight = 0.055f,
                               .turns = 1.6f,
                               .thickness = 0.026f,
                               .topThickness = 0.019f,
                               .peak = 0.03f,
                               .groove = 0.2f,
                               .ringsPerTurn = 28,
                               .ringPoints = 32};
    return levels::PipedSwirlMesh(s, "Cake Rosette");
  });
  return mesh.Get();
}

// Which way quarter q parts at each cut: the first cut splits by x, the second by z.
Vec2 Parting(int q) { return {q == 0 || q == 3 ? 1.0f : -1.0f, q < 2 ? 1.0f : -1.0f}; }

GameObject* Slice(int q, Transform* parent) {
  GameObject* go = Pivot("Quarter " + std::to_string(q), parent, {0, kPlate, 0});
  for (const Layer& layer : kLayers) {
    auto mesh = Shapes::Extrude(Quarter(kRadius - (layer.colour == 0xff8fb8 ? 0 : 0.01f), q), layer.to - layer.from);
    MeshPart("Layer", go->transform(), mesh, LitMaterial(Rgb(layer.colour)), {0, layer.from, 0});
  }
  // A strawberry and a swirl of cream on each quarter.
  float a = (q * 90.0f + 45) * Mathf::Deg2Rad, r = kRadius * 0.62f;
  Vec3 top{r * std::cos(a), kTop, r * std::sin(a)};
  MeshPart("Cream", go->transform(), Rosette(), LitMaterial(Rgb(0xfffaf0)), top, Vec3(0, q * 90.0f, 0));
  MeshPart("Berry", go->transform(), Shapes::Sphere(0.045f, 12, 8), LitMaterial(Rgb(0xe02a3c)), top + Vec3(0, 0.08f, 0),
           Vec3(0), {1, 1.2f, 1});
  float c = kRadius * 0.42f;
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize({kRadius * 0.7f, kTop, kRadius * 0.7f});
  box->SetCenter({c * std::cos(a), kTop / 2, c * std::sin(a)});
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(0.6f);
  rb->SetKinematic(true);
  go->AddComponent<game::PieceFall>();
  return go;
}

GameObject* Knife(Transform* parent) {
  GameObject* go = Pivot("Knife", parent, {-0.8f, 1.0f, 0});
  MeshPart("Blade", go->transform(), Shapes::Box({0.012f, 0.16f, 0.95f}), LitMaterial(Rgb(0xd9dde3)), {0, -0.08f, 0});
  MeshPart("Handle", go->transform(), Shapes::Capsule(0.035f, 0.4f, 12, 4), LitMaterial(Rgb(0x2b2b33)), {0, 0, -0.65f},
           {90, 0, 0});
  return go;
}

// The knife waits left of the cake, its blade pointing back; each pass brings it over the cake, down
// through it and back, and the quarters part a little along the new cut.
std::shared_ptr<const AnimatorController> CakeController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("Cake");
    c->AddInt("Index", 0);
    auto intro = NewClip("Cake_Intro", 0.8f);
    Key(*intro, "", CurveProperty::PositionY, {{0, kDropFrom}, {0.45f, 0}, {0.6f, 0.08f}, {0.75f, 0}});

    const float rest = -0.8f, above = kTop + 0.35f, through = kPlate + 0.16f;
    auto cut1 = NewClip("Cake_Cut_1", 0.7f);
    // In from the left, the blade along z, down through the middle and back out.
    Key(*cut1, "Knife", CurveProperty::PositionX, {{0, rest}, {0.2f, 0}, {0.5f, 0}, {0.7f, rest}});
    Key(*cut1, "Knife", CurveProperty::PositionY,
        {{0, 1.0f}, {0.2f, above}, {0.35f, through}, {0.5f, above}, {0.7f, 1.0f}});
    Key(*cut1, "Knife", CurveProperty::RotationY, {{0, 0}, {0.7f, 0}});
    auto cut2 = NewClip("Cake_Cut_2", 0.7f);
    // The same, turned a quarter on the way, so the blade runs along x.
    Key(*cut2, "Knife", CurveProperty::PositionX, {{0, rest}, {0.2f, 0}, {0.5f, 0}, {0.7f, rest}});
    Key(*cut2, "Knife", CurveProperty::PositionY,
        {{0, 1.0f}, {0.2f, above}, {0.35f, through}, {0.5f, above}, {0.7f, 1.0f}});
    Key(*cut2, "Knife", CurveProperty::RotationY, {{0, 0}, {0.2f, 90}, {0.5f, 90}, {0.7f, 0}});
    for (int q = 0; q < 4; ++q) {
      std::string path = "Slices/Quarter " + std::to_string(q);
      Vec2 p = Parting(q);
      Key(*cut1, path, CurveProperty::PositionX, {{0, 0}, {0.35f, 0}, {0.5f, p.x * kGap}});
      Key(*cut2, path, CurveProperty::PositionX, {{0, p.x * kGap}, {0.7f, p.x * kGap}});
      Key(*cut2, path, CurveProperty::PositionZ, {{0, 0}, {0.35f, 0}, {0.5f, p.y * kGap}});
    }
    c->AddState("Intro", intro);
    c->AddState("Cut 1", cut1);
    c->AddState("Cut 2", cut2);
    c->AddTransition("Intro", "Cut 1").Equals("Index", 1);
    c->AddTransition("Cut 1", "Cut 2").Equals("Index", 2);
    return c;
  });
  return controller.Get();
}

GameObject* BuildCakeOpening() {
  GameObject* root = GameObject::Create("CakeCutting");
  auto* opening = root->AddComponent<game::CakeCutting>();
  // Its x along the counter to the right, so the flow's slide to x = -4 lands on the work spot.
  GameObject* holder = Pivot("Holder", root->transform(), {0, 0, kHolderZ}, {0, -90, 0});
  GameObject* cake = Pivot("Cake", holder->transform(), {kCutX, kDropFrom, 0});
  opening->anim = AddAnimator(cake, CakeController(), false);
  MeshPart("Board", cake->transform(), Shapes::Cylinder(kRadius + 0.12f, kPlate, 32), LitMaterial(Rgb(0xe8e2f0)),
           {0, kPlate / 2, 0});
  GameObject* slices = Pivot("Slices", cake->transform(), Vec3(0));
  for (int q = 0; q < 4; ++q) Slice(q, slices->transform());
  Knife(cake->transform());
  // A quarter of a turn more, so the quarters lie across the shot.
  opening->rotateAngle = {0, -45, 0};
  opening->piecesParent = Pivot("Slices", root->transform(), Vec3(0))->transform();
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/Cake", BuildCakeOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
