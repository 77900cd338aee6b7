// The banana opening: two bananas, peeled one after another. Each drops in upright; a swipe down
// scrubs "Peel", which splays its four peel strips outward from the bottom; then the strips are
// thrown off and the fruit lies down in its place on the counter.
// A banana is modelled in hundredths of a unit (its object is scaled by 0.01): the peel strips
// fly off toward a far local point, which at that scale lands well behind the counter.
#include <cmath>
#include <string>

#include "content/levels/regular/openings/OpeningMeshes.h"
#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/BananaPeeling.h"
#include "game/levels/regular/Peel.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr int kBananas = 2;
constexpr float kScale = 0.01f;
// In the banana's own units: length, thickness and bend of the fruit; the peel around it.
constexpr float kLength = 150, kRadius = 17, kBend = 22, kPeelGap = 1.2f, kPeelThickness = 2.5f;
constexpr float kDropFrom = 4.5f;
constexpr float kStandAt = 0.5f;  // the upright banana's bottom while it is peeled
constexpr float kSplay = 110;     // degrees each strip turns out

TubeShape FruitShape(float extra) {
  return {[](float s) { return Vec3(0, kLength * s, kBend * std::sin(Mathf::PI * s)); },
          [extra](float s) { return kRadius * std::pow(std::sin(Mathf::PI * s), 0.45f) + extra; }, 28, 20};
}

std::shared_ptr<Texture2D> PeelColours() {
  return Paint(64, [](float, float v) {
    if (v < 0.04f || v > 0.97f) return Rgb(0x5a3d1e);
    if (v > 0.85f) return Rgb(0xc9d04a) * (1 - (v - 0.85f) * 2) + Rgb(0xf4d03f) * ((v - 0.85f) * 2);
    return Rgb(0xf4d03f);
  });
}

std::shared_ptr<const AnimatorController> BananaController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("Banana");
    auto intro = NewClip("Banana_Intro", 0.7f);
    Key(*intro, "", CurveProperty::PositionY,
        {{0, kDropFrom}, {0.4f, kStandAt}, {0.55f, kStandAt + 0.12f}, {0.7f, kStandAt}});
    // Peeled by t = 0.5, where the opening ends; the rest of the clip holds.
    auto peel = NewClip("Banana_Peel", 1);
    const char* strips[] = {"Strip 0", "Strip 1", "Strip 2", "Strip 3"};
    KeyLinear(*peel, strips[0], CurveProperty::RotationZ, {{0, 0}, {0.5f, -kSplay}, {1, -kSplay - 5}});
    KeyLinear(*peel, strips[1], CurveProperty::RotationX, {{0, 0}, {0.5f, kSplay}, {1, kSplay + 5}});
    KeyLinear(*peel, strips[2], CurveProperty::RotationZ, {{0, 0}, {0.5f, kSplay}, {1, kSplay + 5}});
    KeyLinear(*peel, strips[3], CurveProperty::RotationX, {{0, 0}, {0.5f, -kSplay}, {1, -kSplay - 5}});
    peel->AddEvent(0.1f, "PlayHaptics");
    peel->AddEvent(0.3f, "PlayHaptics");
    c->AddState("Intro", intro);
    Scrubbed(*c, "Peel", peel);
    return c;
  });
  return controller.Get();
}

GameObject* Banana(int i, Transform* parent) {
  static MadeAsset fruit([] { return Tube(FruitShape(0)); });
  static MadeAsset peelLook([] { return LitMaterial(Colors::White, PeelColours()); });
  static auto flesh = LitMaterial(Rgb(0xf5ebc8));
  static MadeAsset stemMesh([] { return Shapes::Cylinder(4, 16, 10); });
  static auto stem = LitMaterial(Rgb(0x6b5a2a));
  auto peel = peelLook.Get();
  GameObject* go = Pivot("Banana " + std::to_string(i), parent, {0.1f, kDropFrom, 0});
  go->transform()->SetLocalScale(Vec3(kScale));
  for (int k = 0; k < 4; ++k) {
    // Each strip hinges at the banana's bottom, its origin; quarter k faces +x, +z, -x, -z.
    GameObject* strip = Pivot("Strip " + std::to_string(k), go->transform(), Vec3(0));
    float mid = Mathf::PI / 2 * k;
    MeshPart("Peel", strip->transform(),
             TubeShell(FruitShape(kPeelGap), mid - Mathf::PI / 4, mid + Mathf::PI / 4, kPeelThickness), peel, Vec3(0));
    if (k == 0) MeshPart("Stem", strip->transform(), stemMesh.Get(), stem, {0, kLength + 4, 0});
  }
  MeshPart("Fruit", go->transform(), fruit.Get(), flesh, Vec3(0));
  AddAnimator(go, BananaController(), false);
  go->AddComponent<game::Peel>();
  return go;
}

GameObject* BuildBananaOpening() {
  GameObject* root = GameObject::Create("BananaPeeling");
  auto* opening = root->AddComponent<game::BananaPeeling>();
  for (int i = 0; i < kBananas; ++i)
    opening->peelAnims.emplace_back(Banana(i, root->transform())->GetComponent<Animator>());
  // Where the peeled fruit lie, side by side along the counter; a fruit lies along -z from its
  // place with its bend up.
  GameObject* places = Pivot("BananaPieces", root->transform(), Vec3(0));
  for (int i = 0; i < kBananas; ++i)
    Pivot("Place " + std::to_string(i), places->transform(), {0.45f - 0.55f * i, kRadius * kScale, 0.75f}, {-90, 0, 0});
  opening->bananaPiecesParent = places->transform();
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/Banana", BuildBananaOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
