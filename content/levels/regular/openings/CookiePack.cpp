// The cookie opening: a blue tray pack of four chocolate-chip cookies under a foil lid. The pack
// drops in (intro), the lid folds toward the player as the swipe scrubs "Peel", then "Pour" lifts
// and tips the pack to the right; its event lets the cookies fall onto the counter.
#include <string>

#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/CookieOpening.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr float kLength = 1.3f, kDepth = 0.55f, kWall = 0.04f;
// The ends stand as high as the lid; the sides are lower, so the opened cookies show.
constexpr float kHeight = 0.48f, kSideHeight = 0.3f;
constexpr float kCookieRadius = 0.21f, kCookieThickness = 0.07f;
constexpr int kCookies = 4;
constexpr float kDropFrom = 4.5f;  // above the shot, where the intro starts

std::shared_ptr<Texture2D> PackLabel() {
  return Paint(128, [](float u, float v) {
    Color blue = Rgb(0x2f5fc8), light = Rgb(0x7fb2ff), cookie = Rgb(0xd9a35b), chip = Rgb(0x4a2a16);
    float du = (u - 0.5f) * 2.2f, dv = (v - 0.55f) * 1.0f;
    float d = std::sqrt(du * du + dv * dv);
    if (d < 0.32f) {
      // A cookie in the middle of the label, with its chips.
      for (auto [x, y] : {std::pair{0.45f, 0.62f}, {0.56f, 0.5f}, {0.5f, 0.43f}, {0.4f, 0.52f}, {0.6f, 0.64f}})
        if ((u - x) * (u - x) * 4 + (v - y) * (v - y) < 0.0016f) return chip;
      return cookie;
    }
    if (std::fabs(v - 0.2f) < 0.05f || std::fabs(v - 0.9f) < 0.03f) return Colors::White;
    return std::fmod(u * 8 + v * 2, 1.0f) < 0.5f ? blue : light * 0.3f + blue * 0.7f;
  });
}

GameObject* Cookie(const std::string& name, Transform* parent, const Vec3& position) {
  static MadeAsset disc([] { return Shapes::Cylinder(kCookieRadius, kCookieThickness, 20); });
  static MadeAsset hull([] { return Shapes::Cylinder(kCookieRadius, kCookieThickness, 10); });
  static MadeAsset dots([] { return Shapes::Sphere(0.035f, 8, 6); });
  static auto dough = LitMaterial(Rgb(0xd9a35b));
  static auto chip = LitMaterial(Rgb(0x4a2a16));
  // The disc stands on its edge, faces toward the pack's ends. The turn is the piece's own (its
  // up is the disc's axis), so the smash cookie that takes its rotation lies as it lies.
  GameObject* go = Pivot(name, parent, position, {90, 0, 0});
  GameObject* body = MeshPart("Dough", go->transform(), disc.Get(), dough, Vec3(0));
  auto dot = dots.Get();
  for (int i = 0; i < 6; ++i) {
    float a = i * 1.047f + 0.3f, r = i % 2 ? 0.12f : 0.07f;
    float side = i < 3 ? 1.0f : -1.0f;
    MeshPart("Chip", body->transform(), dot, chip, {r * std::cos(a), side * kCookieThickness / 2, r * std::sin(a)},
             Vec3(0), {1, 0.45f, 1});
  }
  auto* collider = body->AddComponent<MeshCollider>();
  collider->SetSharedMesh(hull.Get());
  collider->SetConvex(true);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(0.5f);
  rb->SetKinematic(true);
  return go;
}

std::shared_ptr<const AnimatorController> PackController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("CookiePack");
    auto intro = NewClip("Cookie_Intro", 0.8f);
    Key(*intro, "Pack", CurveProperty::PositionY, {{0, kDropFrom}, {0.45f, 0}, {0.6f, 0.12f}, {0.75f, 0}});
    Key(*intro, "Pack", CurveProperty::RotationX, {{0, 0}, {0.45f, 0}, {0.6f, -4}, {0.75f, 0}});
    auto pour = NewClip("Cookie_Pour", 1.8f);
    Key(*pour, "Pack", CurveProperty::PositionY, {{0, 0}, {0.5f, 1.1f}, {1.3f, 1.1f}, {1.8f, kDropFrom}});
    Key(*pour, "Pack", CurveProperty::PositionZ, {{0, 0}, {0.5f, -0.35f}, {1.3f, -0.35f}, {1.8f, -1.2f}});
    Key(*pour, "Pack", CurveProperty::RotationX, {{0, 0}, {0.5f, 125}, {1.3f, 130}, {1.8f, 150}});
    pour->AddEvent(0.45f, "EnablePhysics");
    c->AddState("Intro", intro);
    c->AddState("Pour", pour);
    return c;
  });
  return controller.Get();
}

std::shared_ptr<const AnimatorController> LidController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("CookieLid");
    auto peel = NewClip("Cookie_Peel", 1);
    // The lid folds about its front edge, over toward the player.
    KeyLinear(*peel, "", CurveProperty::RotationZ, {{0, 0}, {0.15f, -20}, {1, -178}});
    Idle(*c, "Closed");
    Scrubbed(*c, "Peel", peel);
    return c;
  });
  return controller.Get();
}

GameObject* BuildCookieOpening() {
  GameObject* root = GameObject::Create("CookieOpening");
  auto* opening = root->AddComponent<game::CookieOpening>();
  AddAnimator(root, PackController(), false);

  GameObject* pack = Pivot("Pack", root->transform(), {0, kDropFrom, 0});
  Transform* p = pack->transform();
  auto paper = LitMaterial(Rgb(0x2f5fc8));
  auto label = LitMaterial(Colors::White, PackLabel());
  auto box = [&](const char* name, const Vec3& size, const Vec3& at, const std::shared_ptr<Material>& m) {
    MeshPart(name, p, Shapes::Box(size), m, at);
  };
  box("Bottom", {kDepth, kWall, kLength}, {0, kWall / 2, 0}, paper);
  box("Front", {kWall, kSideHeight, kLength}, {kDepth / 2 - kWall / 2, kSideHeight / 2, 0}, label);
  box("Back", {kWall, kSideHeight, kLength}, {-kDepth / 2 + kWall / 2, kSideHeight / 2, 0}, paper);
  box("Left End", {kDepth, kHeight, kWall}, {0, kHeight / 2, -kLength / 2 + kWall / 2}, paper);
  box("Right End", {kDepth, kHeight, kWall}, {0, kHeight / 2, kLength / 2 - kWall / 2}, paper);
  // The tray's walls hold the cookies until the pack is tipped far enough.
  for (auto [size, at] : {std::pair{Vec3(kDepth, kWall, kLength), Vec3(0, kWall / 2, 0)},
                          {Vec3(kWall, kSideHeight, kLength), Vec3(kDepth / 2 - kWall / 2, kSideHeight / 2, 0)},
                          {Vec3(kWall, kSideHeight, kLength), Vec3(-kDepth / 2 + kWall / 2, kSideHeight / 2, 0)},
                          {Vec3(kDepth, kHeight, kWall), Vec3(0, kHeight / 2, -kLength / 2 + kWall / 2)},
                          {Vec3(kDepth, kHeight, kWall), Vec3(0, kHeight / 2, kLength / 2 - kWall / 2)}}) {
    auto* wall = p->gameObject()->AddComponent<BoxCollider>();
    wall->SetSize(size);
    wall->SetCenter(at);
  }
  p->gameObject()->AddComponent<Rigidbody>()->SetKinematic(true);

  GameObject* lid = Pivot("Lid", p, {kDepth / 2, kHeight, 0});
  opening->openAnim = AddAnimator(lid, LidController(), true);
  auto foil = LitMaterial(Rgb(0xd8dde6));
  MeshPart("Foil", lid->transform(), Shapes::Box({kDepth + 0.02f, 0.015f, kLength + 0.03f}), foil,
           {-kDepth / 2, 0.008f, 0});
  MeshPart("Tab", lid->transform(), Shapes::Box({0.12f, 0.012f, 0.3f}), LitMaterial(Rgb(0xe0403a)),
           {-kDepth - 0.04f, 0.01f, 0});

  GameObject* cookies = Pivot("Cookies", p, {0, kWall, 0});
  opening->cookies = cookies->transform();
  float step = (kLength - 2 * kWall) / kCookies;
  for (int i = 0; i < kCookies; ++i)
    Cookie("Cookie " + std::to_string(i), cookies->transform(),
           {0, kCookieRadius + 0.005f, -kLength / 2 + kWall + step * (i + 0.5f)});
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/Cookie", BuildCookieOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
