// The watermelon opening: a striped melon lying across the counter and a big knife above it. The
// hand takes the knife; a swipe right scrubs "Watermelon Slicing": the knife cuts down at five
// places from left to right, and at each cut the slice it frees tips over (an event starts that
// slice's own "Fall"). "Watermelon_Exit" takes the knife away; the sliced melon stays.
#include <cmath>
#include <string>
#include <vector>

#include "content/levels/regular/openings/OpeningMeshes.h"
#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/WatermelonSliceAnim.h"
#include "game/levels/regular/WatermelonSlicing.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr float kHalfLength = 0.9f, kRadius = 0.5f;
constexpr int kSlices = 6;
constexpr float kDropFrom = 4.5f;
constexpr float kKnifeUp = 1.2f, kKnifeDown = 0.03f;  // heights of the blade's edge
constexpr float kKnifeYaw = -50;  // turned so its blade faces the player a little, handle to the right

float SliceEdge(int k) { return -kHalfLength + 2 * kHalfLength * k / kSlices; }

std::shared_ptr<Texture2D> Rind() {
  return Paint(128, [](float u, float v) {
    float wave = 0.04f * std::sin(v * 40);
    bool stripe = std::fmod(u * 10 + wave + 10, 1.0f) < 0.45f;
    return stripe ? Rgb(0x1f5e2a) : Rgb(0x4f9d3a);
  });
}

std::shared_ptr<Texture2D> Flesh() {
  return Paint(128, [](float u, float v) {
    float du = u - 0.5f, dv = v - 0.5f;
    float d = 2 * std::sqrt(du * du + dv * dv);
    if (d > 0.94f) return Rgb(0x2f7a32);
    if (d > 0.84f) return Rgb(0xe8f2c0);
    float a = std::atan2(dv, du);
    float seedRing = std::fabs(d - 0.55f);
    if (seedRing < 0.05f && std::fmod(a / (2 * Mathf::PI) * 9 + 9, 1.0f) < 0.18f) return Rgb(0x1a1410);
    return Rgb(0xf0424f);
  });
}

std::shared_ptr<const AnimatorController> SliceController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "WatermelonSlice";
    auto fall = NewClip("Watermelon_SliceFall", 0.45f);
    // Tips to the left about its bottom edge, with a little bounce.
    Key(*fall, "", CurveProperty::RotationX, {{0, 0}, {0.3f, -62}, {0.38f, -56}, {0.45f, -60}});
    c->AddState("Fall", fall);
    return c;
  });
  return controller.Get();
}

std::shared_ptr<const AnimatorController> SlicerController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("WatermelonSlicer");
    auto slicing = NewClip("Watermelon_Slicing", 1);
    AnimationCurve y, z;
    int cuts = kSlices - 1;
    for (int k = 1; k <= cuts; ++k) {
      float start = (k - 1) / static_cast<float>(cuts), span = 1.0f / cuts;
      float at = SliceEdge(k);
      y.AddKey(start, kKnifeUp);
      y.AddKey(start + span * 0.55f, kKnifeDown);
      y.AddKey(start + span * 0.8f, kKnifeUp);
      z.AddKey(start, at);
      z.AddKey(start + span * 0.8f, at);
      slicing->AddEvent(start + span * 0.55f, "PieceFall", k - 1);
    }
    y.AddKey(1, kKnifeUp);
    z.AddKey(1, kHalfLength + 0.3f);
    slicing->SetCurve("Knife", CurveProperty::PositionY, y);
    slicing->SetCurve("Knife", CurveProperty::PositionZ, z);
    auto exit = NewClip("Watermelon_Exit", 0.6f);
    // Well above the counter's view: nothing of the opening stays in sight at the serve.
    Key(*exit, "Knife", CurveProperty::PositionY, {{0, kKnifeUp}, {0.6f, 13.8f}});
    Key(*exit, "Knife", CurveProperty::PositionZ, {{0, kHalfLength + 0.3f}, {0.6f, 2.4f}});
    Idle(*c);
    Scrubbed(*c, "Watermelon Slicing", slicing);
    c->AddState("Watermelon_Exit", exit);
    return c;
  });
  return controller.Get();
}

std::shared_ptr<const AnimatorController> IntroController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "WatermelonIntro";
    auto intro = NewClip("Watermelon_Intro", 1.0f);
    Key(*intro, "Slicer/Watermelon", CurveProperty::PositionY,
        {{0, kDropFrom}, {0.45f, kRadius}, {0.6f, kRadius + 0.12f}, {0.75f, kRadius}, {1, kRadius}});
    Key(*intro, "Slicer/Knife", CurveProperty::PositionY, {{0, kDropFrom}, {0.5f, kDropFrom}, {1, kKnifeUp}});
    Key(*intro, "Slicer/Knife", CurveProperty::PositionZ, {{0, SliceEdge(1)}, {1, SliceEdge(1)}});
    c->AddState("Intro", intro);
    return c;
  });
  return controller.Get();
}

void Knife(Transform* parent, game::WatermelonSlicing* opening) {
  // The knife's origin is the middle of its cutting edge.
  GameObject* knife = Pivot("Knife", parent, {0, kDropFrom, SliceEdge(1)});
  GameObject* turned = Pivot("Turned", knife->transform(), Vec3(0), {0, kKnifeYaw, 0});
  Transform* t = turned->transform();
  MeshPart("Blade", t, Shapes::Box({1.3f, 0.4f, 0.02f}), LitMaterial(Rgb(0xd5dbe3)), {-0.15f, 0.2f, 0});
  MeshPart("Spine", t, Shapes::Box({1.3f, 0.04f, 0.04f}), LitMaterial(Rgb(0x9aa3ad)), {-0.15f, 0.4f, 0});
  MeshPart("Handle", t, Shapes::Box({0.55f, 0.12f, 0.08f}), LitMaterial(Rgb(0x3a2a22)), {0.78f, 0.33f, 0});
  opening->knifeHandPoint = Pivot("KnifeHandPoint", t, {0.8f, 0.42f, 0}, {0, -90, 0})->transform();
}

GameObject* BuildWatermelonOpening() {
  GameObject* root = GameObject::Create("WatermelonSlicing");
  auto* opening = root->AddComponent<game::WatermelonSlicing>();
  AddAnimator(root, IntroController(), false);

  GameObject* slicer = Pivot("Slicer", root->transform(), Vec3(0));
  opening->sliceAnim = AddAnimator(slicer, SlicerController(), true);
  auto* fall = slicer->AddComponent<game::WatermelonSliceAnim>();

  GameObject* melon = Pivot("Watermelon", slicer->transform(), {0, kDropFrom, 0});
  opening->watermelonPiece = melon;
  GameObject* slices = Pivot("Slices", melon->transform(), Vec3(0));
  fall->watermelonPieces = slices->transform();
  std::vector<std::shared_ptr<Material>> looks = {LitMaterial(Colors::White, Rind()),
                                                  LitMaterial(Colors::White, Flesh())};
  for (int k = 0; k < kSlices; ++k) {
    float z0 = SliceEdge(k), z1 = SliceEdge(k + 1);
    // Each slice turns about the bottom of its left face.
    GameObject* slice = Pivot("Slice " + std::to_string(k), slices->transform(), {0, -kRadius * 0.85f, z0});
    GameObject* model = MeshPart("Model", slice->transform(), EllipsoidSlice(kHalfLength, kRadius, z0, z1), looks[0],
                                 {0, kRadius * 0.85f, -z0});
    model->GetComponent<MeshRenderer>()->SetSharedMaterials(looks);
    AddAnimator(slice, SliceController(), false);
  }
  Knife(slicer->transform(), opening);
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/Watermelon", BuildWatermelonOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
