// The chip opening: a red bag with crimped ends, twenty tortilla chips spawned inside it. The bag
// drops in, a swipe down scrubs its top seal off ("Peel"), then "Pour" tips it to the right and
// its event lets the chips fly out onto the counter. Also the chip itself.
#include <cmath>
#include <string>
#include <utility>

#include "content/levels/regular/openings/OpeningMeshes.h"
#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/DoritoOpening.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr float kHeight = 1.2f, kWidth = 1.0f, kDepth = 0.42f, kWall = 0.04f;
constexpr float kDropFrom = 4.5f;

// The bag's print: red with an orange burst and a chip in the middle.
std::shared_ptr<Texture2D> BagLabel() {
  return Paint(128, [](float u, float v) {
    float du = u - 0.5f, dv = v - 0.5f;
    float d = std::sqrt(du * du + dv * dv), a = std::atan2(dv, du);
    // A rounded triangle: a chip.
    float tri = std::max({dv + 0.08f, -0.87f * du - 0.5f * dv, 0.87f * du - 0.5f * dv});
    if (tri < 0.1f) return Rgb(0xf2b13b);
    if (d < 0.3f + 0.04f * std::sin(a * 9)) return Rgb(0xff8a1e);
    if (std::fabs(v - 0.85f) < 0.05f) return Rgb(0xffe066);
    return Rgb(0xd7262c);
  });
}

// Silver with the zigzag of a heat seal.
std::shared_ptr<Texture2D> Crimp() {
  return Paint(64, [](float u, float v) {
    float zig = std::fabs(std::fmod(u * 16, 1.0f) - 0.5f);
    return std::fabs(v - 0.5f) < zig * 0.8f ? Rgb(0xb8bcc4) : Rgb(0xe6e8ec);
  });
}

GameObject* BuildChip() {
  static MadeAsset mesh([] { return Chip(0.14f, 0.035f, 0.025f); });
  static auto corn = LitMaterial(Rgb(0xf2a93b));
  GameObject* root = GameObject::Create("Chip");
  root->transform()->SetLocalEulerAngles({12, 0, 18});
  MeshPart("Model", root->transform(), mesh.Get(), corn, Vec3(0, -0.0125f, 0));
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize({0.22f, 0.05f, 0.2f});
  auto* rb = root->AddComponent<Rigidbody>();
  // Heavy enough that the pour's push sends the chips a short way, not off the counter.
  rb->SetMass(3);
  return root;
}

std::shared_ptr<const AnimatorController> BagController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("ChipBag");
    auto intro = NewClip("Chips_Intro", 0.8f);
    Key(*intro, "Bag", CurveProperty::PositionY, {{0, kDropFrom}, {0.45f, 0}, {0.8f, 0}});
    Key(*intro, "Bag", CurveProperty::ScaleY, {{0, 1}, {0.45f, 1}, {0.55f, 0.9f}, {0.8f, 1}});
    auto pour = NewClip("Chips_Pour", 1.8f);
    Key(*pour, "Bag", CurveProperty::PositionY, {{0, 0}, {0.5f, 1.0f}, {1.3f, 1.0f}, {1.8f, kDropFrom}});
    Key(*pour, "Bag", CurveProperty::PositionZ, {{0, 0}, {0.5f, -0.6f}, {1.3f, -0.6f}, {1.8f, -1.4f}});
    Key(*pour, "Bag", CurveProperty::RotationX, {{0, 0}, {0.5f, 115}, {1.3f, 125}, {1.8f, 140}});
    pour->AddEvent(0.45f, "EnablePhysics");
    c->AddState("Intro", intro);
    c->AddState("Pour", pour);
    return c;
  });
  return controller.Get();
}

std::shared_ptr<const AnimatorController> SealController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("ChipBagSeal");
    auto peel = NewClip("Chips_Peel", 1);
    // Torn off from the left end, the seal swings up and over its right end.
    KeyLinear(*peel, "", CurveProperty::RotationX, {{0, 0}, {0.2f, 25}, {1, 165}});
    KeyLinear(*peel, "", CurveProperty::PositionY, {{0, kHeight}, {1, kHeight + 0.15f}});
    Idle(*c, "Closed");
    Scrubbed(*c, "Peel", peel);
    return c;
  });
  return controller.Get();
}

GameObject* BuildChipOpening() {
  GameObject* root = GameObject::Create("DoritoOpening");
  auto* opening = root->AddComponent<game::DoritoOpening>();
  opening->doritoPrefab = Prefabs::Load("Levels/Regular/Openings/Chip");
  AddAnimator(root, BagController(), false);

  GameObject* bag = Pivot("Bag", root->transform(), {0, kDropFrom, 0});
  Transform* b = bag->transform();
  auto red = LitMaterial(Rgb(0xd7262c));
  auto label = LitMaterial(Colors::White, BagLabel());
  auto seal = LitMaterial(Colors::White, Crimp());
  struct Panel {
    const char* name;
    Vec3 size, at;
    std::shared_ptr<Material> material;
  };
  const Panel panels[] = {
      {"Front", {kWall, kHeight, kWidth}, {kDepth / 2 - kWall / 2, kHeight / 2, 0}, label},
      {"Back", {kWall, kHeight, kWidth}, {-kDepth / 2 + kWall / 2, kHeight / 2, 0}, label},
      {"Left Fold", {kDepth, kHeight, kWall}, {0, kHeight / 2, -kWidth / 2 + kWall / 2}, red},
      {"Right Fold", {kDepth, kHeight, kWall}, {0, kHeight / 2, kWidth / 2 - kWall / 2}, red},
      {"Bottom Seal", {kDepth + 0.04f, 0.12f, kWidth + 0.04f}, {0, 0.06f, 0}, seal},
  };
  for (const Panel& panel : panels) {
    MeshPart(panel.name, b, Shapes::Box(panel.size), panel.material, panel.at);
    // The bag holds the chips until it is tipped: walls and bottom, open at the top.
    auto* wall = bag->AddComponent<BoxCollider>();
    wall->SetSize(panel.size);
    wall->SetCenter(panel.at);
  }
  bag->AddComponent<Rigidbody>()->SetKinematic(true);

  GameObject* top = Pivot("Seal", b, {0, kHeight, kWidth / 2 + 0.02f});
  opening->openAnim = AddAnimator(top, SealController(), true);
  MeshPart("Crimp", top->transform(), Shapes::Box({kDepth + 0.04f, 0.14f, kWidth + 0.04f}), seal,
           {0, 0.02f, -kWidth / 2 - 0.02f});

  GameObject* spawn = Pivot("SpawnPoint", b, {0, 0.55f, 0});
  auto* box = spawn->AddComponent<BoxCollider>();
  box->SetSize({kDepth - 3 * kWall, 0.7f, kWidth - 0.3f});
  box->SetTrigger(true);
  opening->spawnPoint = spawn->transform();
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/Chip", BuildChip);
  Prefabs::Register("Levels/Regular/Openings/Doritos", BuildChipOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
