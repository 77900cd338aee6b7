// The chocolate opening: three wrapped bars standing on the counter, front to back, their faces to
// the player. Each in turn rises; a swipe right scrubs "Chocolate_Wrapper": the paper sleeve slides
// off to the right and the foil folds down; then the bar drops out and the empty wrapper leaves.
#include <cmath>
#include <string>

#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/ChocolateOpening.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr int kBars = 3;
constexpr float kBarDepth = 0.1f, kBarHeight = 0.6f, kBarLength = 1.0f;
constexpr float kRow = 0.55f;  // between the bars, front to back

std::shared_ptr<Texture2D> BarSquares() {
  return Paint(64, [](float u, float v) {
    float gu = std::fmod(u * 6, 1.0f), gv = std::fmod(v * 3, 1.0f);
    bool groove = gu < 0.06f || gu > 0.94f || gv < 0.06f || gv > 0.94f;
    return groove ? Rgb(0x3b1f12) : Rgb(0x5a3220);
  });
}

std::shared_ptr<Texture2D> SleevePrint() {
  return Paint(64, [](float u, float v) {
    if (std::fabs(v - 0.62f) < 0.1f) return Rgb(0xf2c94c);
    if (std::fabs(v - 0.62f) < 0.14f) return Colors::White;
    float du = u - 0.5f, dv = v - 0.3f;
    if (du * du * 3 + dv * dv < 0.012f) return Rgb(0x5a3220);
    return Rgb(0x6b2d8c);
  });
}

std::shared_ptr<const AnimatorController> WrapperController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("ChocolateWrapper");
    auto open = NewClip("Chocolate_Wrapper", 1);
    KeyLinear(*open, "Sleeve", CurveProperty::PositionZ, {{0, 0}, {0.6f, kBarLength + 0.6f}, {1, kBarLength + 0.8f}});
    // The foil folds down toward the player about its bottom edge once the sleeve is off.
    KeyLinear(*open, "Foil Hinge", CurveProperty::RotationZ, {{0, 0}, {0.5f, 0}, {1, -150}});
    Idle(*c, "Closed");
    Scrubbed(*c, "Chocolate_Wrapper", open);
    return c;
  });
  return controller.Get();
}

GameObject* Wrapper(int i, Transform* parent) {
  // The bar's own up is its face, turned toward the player while it stands: tipped over
  // backward it lies as the smash bar that takes its rotation lies.
  static MadeAsset bar([] { return Shapes::Box({kBarHeight, kBarDepth, kBarLength}); });
  static MadeAsset chocolate([] { return LitMaterial(Colors::White, BarSquares()); });
  static auto foil = LitMaterial(Rgb(0xa9afb8));
  static MadeAsset sleeve([] { return LitMaterial(Colors::White, SleevePrint()); });
  GameObject* go = Pivot("Wrapper " + std::to_string(i), parent, {kRow * (1 - i), kBarHeight / 2 + 0.025f, 0});
  GameObject* barObject = MeshPart("Bar", go->transform(), bar.Get(), chocolate.Get(), Vec3(0), {0, 0, -90});
  auto* rb = KinematicBox(barObject, {kBarHeight, kBarDepth, kBarLength});
  // Heavy, so the turn it is given on release tips it over rather than spins it away.
  rb->SetMass(4);
  MeshPart("Foil Back", go->transform(), Shapes::Box({0.01f, kBarHeight + 0.03f, kBarLength + 0.04f}), foil,
           {-kBarDepth / 2 - 0.006f, 0, 0});
  GameObject* hinge = Pivot("Foil Hinge", go->transform(), {kBarDepth / 2 + 0.006f, -kBarHeight / 2 - 0.015f, 0});
  MeshPart("Foil Front", hinge->transform(), Shapes::Box({0.01f, kBarHeight + 0.03f, kBarLength + 0.04f}), foil,
           {0, kBarHeight / 2 + 0.015f, 0});
  MeshPart("Sleeve", go->transform(), Shapes::Box({kBarDepth + 0.05f, kBarHeight + 0.06f, 0.6f}), sleeve.Get(),
           Vec3(0));
  AddAnimator(go, WrapperController(), false);
  return go;
}

GameObject* BuildChocolateOpening() {
  GameObject* root = GameObject::Create("ChocolateOpening");
  auto* opening = root->AddComponent<game::ChocolateOpening>();
  // Within the opening shot, above the bars left on the counter.
  opening->wrapperHeight = 1.5f;
  for (int i = 0; i < kBars; ++i)
    opening->openAnims.emplace_back(Wrapper(i, root->transform())->GetComponent<Animator>());
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/Chocolate", BuildChocolateOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
