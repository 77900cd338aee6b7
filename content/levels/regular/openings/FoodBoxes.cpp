// The pizza and donut openings: a flat box behind the work spot with a lid hinged at its back. The
// box drops in; a swipe up opens the lid, then "Fall" lifts the box and tips it toward the player,
// and the pizza's eight wedges (or six donuts) slide out onto the counter at the work spot, while
// the empty box goes up and away.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/PizzaOpening.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr float kSize = 1.4f, kBoxHeight = 0.16f, kWall = 0.02f;
constexpr float kDropFrom = 4.5f;
// The box's front edge, where it tips; the pieces land round the work spot, in front of it.
constexpr float kFrontX = -0.25f;
constexpr float kInsideX = kFrontX - kSize / 2;  // the middle of the box

std::vector<Vec2> Sector(float inner, float outer, float a0, float a1, int samples = 8) {
  std::vector<Vec2> out;
  for (int i = 0; i <= samples; ++i) {
    float a = (a0 + (a1 - a0) * i / samples) * Mathf::Deg2Rad;
    out.emplace_back(outer * std::cos(a), outer * std::sin(a));
  }
  if (inner <= 0) {
    out.emplace_back(0, 0);
    return out;
  }
  for (int i = samples; i >= 0; --i) {
    float a = (a0 + (a1 - a0) * i / samples) * Mathf::Deg2Rad;
    out.emplace_back(inner * std::cos(a), inner * std::sin(a));
  }
  return out;
}

// ---- The pieces

constexpr int kWedges = 8;
constexpr float kPizzaRadius = 0.58f;

// A wedge of cheese and sauce inside its crust, two slices of sausage on top; it lies with its
// tip at its own origin.
GameObject* Wedge(int i, Transform* parent) {
  static auto cheese = LitMaterial(Rgb(0xf6c445));
  static auto crust = LitMaterial(Rgb(0xd99a4e));
  static auto sausage = LitMaterial(Rgb(0xb8322a));
  static MadeAsset sausageSlice([] { return Shapes::Cylinder(0.055f, 0.015f, 16); });
  const float a0 = i * 360.0f / kWedges + 1.2f, a1 = (i + 1) * 360.0f / kWedges - 1.2f;
  GameObject* go = Pivot("Wedge " + std::to_string(i), parent, {0, 0, 0});
  MeshPart("Cheese", go->transform(), Shapes::Extrude(Sector(0, kPizzaRadius - 0.06f, a0, a1), 0.05f), cheese,
           Vec3(0));
  MeshPart("Crust", go->transform(), Shapes::Extrude(Sector(kPizzaRadius - 0.07f, kPizzaRadius, a0, a1), 0.08f),
           crust, Vec3(0));
  auto slice = sausageSlice.Get();
  for (float r : {0.2f, 0.38f}) {
    float a = (a0 + a1) / 2 * Mathf::Deg2Rad + (r > 0.3f ? 0.12f : -0.1f);
    MeshPart("Sausage", go->transform(), slice, sausage, {r * std::cos(a), 0.055f, r * std::sin(a)});
  }
  return go;
}

constexpr float kDonutRadius = 0.17f, kDonutThickness = 0.075f;

GameObject* Donut(int i, Transform* parent, const Vec3& at) {
  static auto dough = LitMaterial(Rgb(0xe3a25a));
  static const unsigned icings[] = {0xff8fc4, 0x6b3e22, 0xfff1f6, 0xff8fc4, 0x8fd3ff, 0x6b3e22};
  static const unsigned sprinkles[] = {0xffe14d, 0x5ad1ff, 0xff5a7a, 0x7be36b, 0xffffff};
  static MadeAsset rings([] { return Shapes::Torus(kDonutRadius, kDonutThickness, 28, 14); });
  static MadeAsset bits([] { return Shapes::Box({0.035f, 0.012f, 0.012f}); });
  GameObject* go = Pivot("Donut " + std::to_string(i), parent, at);
  auto ring = rings.Get();
  MeshPart("Dough", go->transform(), ring, dough, {0, kDonutThickness, 0});
  MeshPart("Icing", go->transform(), ring, LitMaterial(Rgb(icings[i % 6])), {0, kDonutThickness + 0.03f, 0},
           Vec3(0), {1.02f, 0.55f, 1.02f});
  auto bit = bits.Get();
  for (int k = 0; k < 9; ++k) {
    float a = k * 2.39996f + i;
    float r = kDonutRadius + ((k % 3) - 1) * 0.035f;
    MeshPart("Sprinkle", go->transform(), bit, LitMaterial(Rgb(sprinkles[(k + i) % 5])),
             {r * std::cos(a), kDonutThickness * 1.85f, r * std::sin(a)}, {0, a * 57.3f + 40, 0});
  }
  return go;
}

// ---- The box

struct BoxLook {
  const char* name;
  unsigned base, print, inside;
};
const BoxLook kPizzaBox{"PizzaBox", 0xcf9f63, 0xc8352b, 0xe7c999};
const BoxLook kDonutBox{"DonutBox", 0xf7a9c8, 0xffffff, 0xfff0f5};

// The lid's top: a pizza box gets a ring of red round a plate, a donut box white dots.
std::shared_ptr<Texture2D> LidPrint(const BoxLook& look, bool dots) {
  return Paint(128, [look, dots](float u, float v) {
    float du = u - 0.5f, dv = v - 0.5f, d = std::sqrt(du * du + dv * dv);
    if (dots) {
      float gu = std::fmod(u * 6 + (std::fmod(v * 6, 2.0f) < 1 ? 0.5f : 0), 1.0f) - 0.5f;
      float gv = std::fmod(v * 6, 1.0f) - 0.5f;
      return gu * gu + gv * gv < 0.05f ? Rgb(look.print) : Rgb(look.base);
    }
    if (d > 0.28f && d < 0.36f) return Rgb(look.print);
    if (d < 0.22f) return Colors::White;
    return Rgb(look.base);
  });
}

std::shared_ptr<const AnimatorController> LidController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = NewController("BoxLid");
    auto open = NewClip("Box_Lid_Open", 0.45f);
    // The lid swings up and back about its hinge and rests leaning back.
    Key(*open, "", CurveProperty::RotationZ, {{0, 0}, {0.35f, 118}, {0.45f, 112}});
    c->AddState("Open", open);
    return c;
  });
  return controller.Get();
}

// The box's own clips, keyed on "Box" and on the pieces' holder "Pieces".
std::shared_ptr<const AnimatorController> BoxController(const std::string& name) {
  auto c = NewController(name);
  auto intro = NewClip(name + "_Intro", 0.8f);
  for (const char* path : {"Box", "Pieces"}) {
    float base = std::string(path) == "Box" ? 0 : kWall;
    Key(*intro, path, CurveProperty::PositionY,
        {{0, kDropFrom + base}, {0.45f, base}, {0.6f, base + 0.08f}, {0.75f, base}});
  }
  auto fall = NewClip(name + "_Fall", 1.6f);
  // The box lifts and tips over its front edge toward the player...
  Key(*fall, "Box", CurveProperty::PositionY, {{0, 0}, {0.35f, 0.35f}, {0.7f, 0.4f}, {1.6f, kDropFrom + 1}});
  Key(*fall, "Box", CurveProperty::PositionX, {{0, kFrontX}, {0.7f, kFrontX}, {1.6f, kFrontX - 2.5f}});
  Key(*fall, "Box", CurveProperty::RotationZ, {{0, 0}, {0.35f, -32}, {0.7f, -38}, {1.6f, -10}});
  // ...and the pieces slide out over it and drop onto the counter round the work spot.
  Key(*fall, "Pieces", CurveProperty::PositionX,
      {{0, kInsideX}, {0.35f, kInsideX + 0.3f}, {0.6f, -0.35f}, {0.85f, 0}, {1.6f, 0}});
  Key(*fall, "Pieces", CurveProperty::PositionY,
      {{0, kWall}, {0.35f, 0.35f + 0.55f * 0.6f}, {0.6f, 0.3f}, {0.85f, 0}, {0.95f, 0.04f}, {1.05f, 0}, {1.6f, 0}});
  Key(*fall, "Pieces", CurveProperty::RotationZ, {{0, 0}, {0.35f, -32}, {0.6f, -22}, {0.85f, 0}, {1.6f, 0}});
  // The empty box is switched off as it leaves: the camera that turns to the customer at the
  // serve must not find it hanging in the sky.
  KeyLinear(*fall, "Box", CurveProperty::Active, {{0, 1}, {1.55f, 1}, {1.6f, 0}});
  c->AddState("Intro", intro);
  c->AddState("Fall", fall);
  return c;
}

GameObject* BuildBox(const BoxLook& look, bool dots, const std::shared_ptr<const AnimatorController>& controller,
                     const std::function<void(Transform* pieces, game::PizzaOpening&)>& fill) {
  GameObject* root = GameObject::Create(look.name);
  auto* opening = root->AddComponent<game::PizzaOpening>();
  opening->anim = AddAnimator(root, controller, false);

  // The tray, its origin on its front bottom edge, where it tips.
  GameObject* box = Pivot("Box", root->transform(), {kFrontX, kDropFrom, 0});
  Transform* b = box->transform();
  auto card = LitMaterial(Rgb(look.base));
  auto inside = LitMaterial(Rgb(look.inside));
  const float cx = -kSize / 2;
  MeshPart("Bottom", b, Shapes::Box({kSize, kWall, kSize}), inside, {cx, kWall / 2, 0});
  MeshPart("Back", b, Shapes::Box({kWall, kBoxHeight, kSize}), card, {cx - kSize / 2 + kWall / 2, kBoxHeight / 2, 0});
  for (float side : {-1.0f, 1.0f})
    MeshPart("Side", b, Shapes::Box({kSize, kBoxHeight, kWall}), card, {cx, kBoxHeight / 2, side * (kSize / 2 - kWall / 2)});

  GameObject* hinge = Pivot("Lid Hinge", b, {cx - kSize / 2, kBoxHeight, 0});
  opening->boxAnim = AddAnimator(hinge, LidController(), false);
  MeshPart("Lid", hinge->transform(), Shapes::Box({kSize, kWall, kSize}), LitMaterial(Colors::White, LidPrint(look, dots)),
           {kSize / 2, kWall / 2, 0});
  MeshPart("Flap", hinge->transform(), Shapes::Box({kWall, kBoxHeight, kSize}), card,
           {kSize - kWall / 2, -kBoxHeight / 2 + kWall, 0});

  GameObject* pieces = Pivot("Pieces", root->transform(), {kInsideX, kDropFrom + kWall, 0});
  fill(pieces->transform(), *opening);
  opening->piecesParent = Pivot("Opened", root->transform(), Vec3(0))->transform();
  return root;
}

GameObject* BuildPizzaOpening() {
  static MadeAsset controller([] { return BoxController("PizzaBox"); });
  return BuildBox(kPizzaBox, false, controller.Get(), [](Transform* pieces, game::PizzaOpening& opening) {
    for (int i = 0; i < kWedges; ++i) opening.pizzaPieces.emplace_back(Wedge(i, pieces));
  });
}

GameObject* BuildDonutOpening() {
  static MadeAsset controller([] { return BoxController("DonutBox"); });
  return BuildBox(kDonutBox, true, controller.Get(), [](Transform* pieces, game::PizzaOpening& opening) {
    for (int i = 0; i < 6; ++i) {
      Vec3 at{(i / 3 - 0.5f) * 0.46f, 0, ((i % 3) - 1) * 0.44f};
      opening.pizzaPieces.emplace_back(Donut(i, pieces, at));
    }
  });
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/Pizza", BuildPizzaOpening);
  Prefabs::Register("Levels/Regular/Openings/Donut", BuildDonutOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
