// One topping piece template per ToppingType ("Toppings/ChocoChip", ...), each its own shape,
// a few centimetres across: a dynamic body with a collider no thinner than 5 cm (thinner ones slip
// through the dessert at ten times gravity), a Topping, and a main material that the shaker tints
// with the record's colours (details drawn in materials of their own keep theirs). Every root is
// unturned and lies as it would land, so the records' random turns read from zero.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "game/core/ItemTypes.h"
#include "game/levels/regular/Topping.h"

using namespace engine;
using content::regular::Bent;
using content::regular::Loop;
using content::regular::Tube;
using content::tools::Lit;
using content::tools::Part;

namespace {

using Material_ = std::shared_ptr<Material>;

struct Piece {
  GameObject* root;
  Material_ main;  // the tinted material
};

// The piece's root: body, collider and Topping; `make` adds the drawn parts, main ones first.
GameObject* NewPiece(const char* name, const Color& colour, const std::function<void(Piece&)>& make) {
  GameObject* go = GameObject::Create(name);
  go->layer = content::regular::kToppingLayer;
  Piece piece{go, Lit(colour)};
  make(piece);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(0.02f);
  body->SetDrag(0.2f);
  go->AddComponent<game::Topping>()->delay = 1;
  return go;
}

void Sphere(GameObject* go, float radius) { go->AddComponent<SphereCollider>()->SetRadius(radius); }
void Box(GameObject* go, const Vec3& size) { go->AddComponent<BoxCollider>()->SetSize(size); }

// A thin tube through points, for legs, stems and antennae.
std::shared_ptr<Mesh> Strand(std::vector<Vec3> path, float radius) {
  return Tube(path, std::vector<float>(path.size(), radius), 6);
}

GameObject* ChocoChip() {
  return NewPiece("ChocoChip", {0.29f, 0.17f, 0.1f, 1}, [](Piece& p) {
    // A drop with a flat base and a curled tip.
    static MadeAsset mesh([] {
      return Bent(*Shapes::Sphere(0.045f, 14, 10), [](Vec3 v) {
        float up = std::fmax(0.0f, v.y / 0.045f);
        float k = 1 - 0.8f * up;
        return Vec3(v.x * k, v.y < 0 ? v.y * 0.35f : v.y * 1.5f, v.z * k);
      });
    });
    Part("Body", p.root->transform(), mesh.Get(), p.main);
    Sphere(p.root, 0.04f);
  });
}

GameObject* Gem() {
  return NewPiece("Gem", {1, 0.31f, 0.55f, 1}, [](Piece& p) {
    // Six facets round a point above and below: a cut stone.
    static MadeAsset mesh([] { return Shapes::Sphere(0.05f, 6, 2); });
    Part("Body", p.root->transform(), mesh.Get(), p.main, Vec3(0), Vec3(0), {1, 0.75f, 1});
    Sphere(p.root, 0.042f);
  });
}

GameObject* Sprinkle() {
  return NewPiece("Sprinkle", {1, 0.35f, 0.35f, 1}, [](Piece& p) {
    static MadeAsset mesh([] { return Shapes::Capsule(0.014f, 0.085f, 8, 3); });
    Part("Body", p.root->transform(), mesh.Get(), p.main, Vec3(0), {0, 0, 90});
    Box(p.root, {0.085f, 0.05f, 0.05f});
  });
}

GameObject* Oreo() {
  return NewPiece("Oreo", {0.16f, 0.16f, 0.16f, 1}, [](Piece& p) {
    // A sandwich cookie: two dark wafers and the cream between them.
    static MadeAsset waferMade([] { return Shapes::Cylinder(0.055f, 0.016f, 20); });
    static MadeAsset cream([] { return Shapes::Cylinder(0.05f, 0.014f, 20); });
    auto wafer = waferMade.Get();
    Part("Top", p.root->transform(), wafer, p.main, {0, 0.014f, 0});
    Part("Bottom", p.root->transform(), wafer, p.main, {0, -0.014f, 0});
    Part("Cream", p.root->transform(), cream.Get(), Lit({0.97f, 0.95f, 0.9f, 1}));
    Box(p.root, {0.1f, 0.05f, 0.1f});
  });
}

GameObject* Marshmellow() {
  return NewPiece("Marshmellow", {1, 0.76f, 0.85f, 1}, [](Piece& p) {
    // A mini marshmallow: a squat cylinder with rounded edges.
    static MadeAsset mesh([] {
      return Bent(*Shapes::Cylinder(0.045f, 0.06f, 20), [](Vec3 v) {
        float r = std::sqrt(v.x * v.x + v.z * v.z);
        float edge = std::fabs(v.y) > 0.02f && r > 0.03f ? 0.85f : 1.0f;
        return Vec3(v.x * edge, v.y, v.z * edge);
      });
    });
    Part("Body", p.root->transform(), mesh.Get(), p.main);
    Box(p.root, {0.09f, 0.06f, 0.09f});
  });
}

GameObject* Nuts() {
  return NewPiece("Nuts", {0.69f, 0.48f, 0.26f, 1}, [](Piece& p) {
    // A chopped nut: a flattened, lumpy half.
    static MadeAsset mesh([] {
      return Bent(*Shapes::Sphere(0.04f, 10, 7), [](Vec3 v) {
        float lump = 1 + 0.15f * std::sin(v.x * 160) * std::cos(v.z * 140);
        return Vec3(v.x * 1.4f * lump, (v.y < 0 ? v.y * 0.4f : v.y * 0.75f) * lump, v.z * lump);
      });
    });
    Part("Body", p.root->transform(), mesh.Get(), p.main);
    Sphere(p.root, 0.04f);
  });
}

GameObject* Cherry() {
  return NewPiece("Cherry", {0.78f, 0.06f, 0.18f, 1}, [](Piece& p) {
    // Round, dimpled where the stem goes in.
    static MadeAsset fruit([] {
      return Bent(*Shapes::Sphere(0.06f, 16, 12), [](Vec3 v) {
        float top = std::fmax(0.0f, v.y / 0.06f);
        float centre = 1 - std::fmin(1.0f, std::sqrt(v.x * v.x + v.z * v.z) / 0.03f);
        return Vec3(v.x, v.y * 0.92f - 0.02f * top * centre, v.z);
      });
    });
    static MadeAsset stem([] {
      return Strand({{0, 0.035f, 0}, {0.005f, 0.08f, 0}, {0.02f, 0.12f, 0.005f}, {0.04f, 0.14f, 0.01f}}, 0.006f);
    });
    Part("Fruit", p.root->transform(), fruit.Get(), p.main);
    Part("Stem", p.root->transform(), stem.Get(), Lit({0.35f, 0.45f, 0.15f, 1}));
    Sphere(p.root, 0.055f);
  });
}

GameObject* Strawberry() {
  return NewPiece("Strawberry", {1, 0.23f, 0.34f, 1}, [](Piece& p) {
    // Wide at the top, tapering to a rounded point, seeds in rows, a green star of leaves.
    static MadeAsset fruit([] {
      return Bent(*Shapes::Sphere(0.055f, 16, 12), [](Vec3 v) {
        float down = std::fmax(0.0f, -v.y / 0.055f);
        float k = 1 - 0.55f * down;
        return Vec3(v.x * k, v.y < 0 ? v.y * 1.3f : v.y * 0.8f, v.z * k);
      });
    });
    static MadeAsset leaves([] { return Shapes::Extrude(Shapes::StarOutline(6, 0.05f, 0.02f), 0.01f); });
    static MadeAsset seedMade([] { return Shapes::Sphere(0.006f, 6, 4); });
    auto seed = seedMade.Get();
    Part("Fruit", p.root->transform(), fruit.Get(), p.main);
    Part("Leaves", p.root->transform(), leaves.Get(), Lit({0.3f, 0.65f, 0.25f, 1}), {0, 0.04f, 0});
    auto seeds = Lit({1, 0.88f, 0.4f, 1});
    for (int i = 0; i < 8; ++i) {
      float a = i * 2 * Mathf::PI / 8, y = (i % 2 == 0) ? 0.0f : -0.03f, r = (i % 2 == 0) ? 0.054f : 0.038f;
      Part("Seed", p.root->transform(), seed, seeds, {r * std::cos(a), y, r * std::sin(a)});
    }
    Sphere(p.root, 0.05f);
  });
}

GameObject* Blueberry() {
  return NewPiece("Blueberry", {0.23f, 0.3f, 0.75f, 1}, [](Piece& p) {
    static MadeAsset berry([] { return Shapes::Sphere(0.042f, 14, 10); });
    static MadeAsset crown([] { return Shapes::Torus(0.012f, 0.005f, 12, 6); });
    Part("Berry", p.root->transform(), berry.Get(), p.main);
    Part("Crown", p.root->transform(), crown.Get(), Lit({0.14f, 0.16f, 0.35f, 1}), {0, 0.04f, 0});
    Sphere(p.root, 0.042f);
  });
}

GameObject* WafferStick() {
  return NewPiece("WafferStick", {0.88f, 0.64f, 0.35f, 1}, [](Piece& p) {
    // A rolled wafer lying along x, with the roll's seams as darker rings.
    static MadeAsset roll([] { return Shapes::Cylinder(0.022f, 0.2f, 16); });
    static MadeAsset seamMade([] { return Shapes::Torus(0.022f, 0.0035f, 16, 4); });
    auto seam = seamMade.Get();
    Part("Roll", p.root->transform(), roll.Get(), p.main, Vec3(0), {0, 0, 90});
    auto dark = Lit({0.62f, 0.38f, 0.16f, 1});
    for (float x : {-0.06f, -0.02f, 0.02f, 0.06f}) Part("Seam", p.root->transform(), seam, dark, {x, 0, 0}, {0, 0, 90});
    Box(p.root, {0.2f, 0.05f, 0.05f});
  });
}

GameObject* Petals() {
  return NewPiece("Petals", {1, 0.49f, 0.71f, 1}, [](Piece& p) {
    // A thin petal, round at its tip and narrowing to its base, curled up a little.
    static MadeAsset petal([] {
      std::vector<Vec2> outline;
      for (int i = 0; i < 24; ++i) {
        float a = i * 2 * Mathf::PI / 24;
        float x = 0.045f * std::cos(a), z = 0.03f * std::sin(a) * (0.6f + 0.4f * (x / 0.045f + 1) / 2);
        outline.emplace_back(x, z);
      }
      return Bent(*Shapes::Extrude(outline, 0.006f), [](Vec3 v) { return Vec3(v.x, v.y + 6 * v.z * v.z, v.z); });
    });
    Part("Petal", p.root->transform(), petal.Get(), p.main, {0, -0.003f, 0});
    Box(p.root, {0.09f, 0.05f, 0.06f});
  });
}

GameObject* Pretzel() {
  return NewPiece("Pretzel", {0.61f, 0.35f, 0.13f, 1}, [](Piece& p) {
    // A pretzel is a trefoil knot pressed nearly flat; its crossings ride over each other.
    static MadeAsset knot([] {
      std::vector<Vec3> path;
      for (int i = 0; i < 60; ++i) {
        float t = i * 2 * Mathf::PI / 60;
        path.emplace_back(0.018f * (std::sin(t) + 2 * std::sin(2 * t)), -0.007f * std::sin(3 * t),
                          0.018f * (std::cos(t) - 2 * std::cos(2 * t)));
      }
      return Loop(path, 0.009f, 8);
    });
    static MadeAsset saltMade([] { return Shapes::Box(Vec3(0.006f)); });
    auto salt = saltMade.Get();
    Part("Knot", p.root->transform(), knot.Get(), p.main);
    auto white = Lit({1, 1, 1, 1});
    const Vec3 grains[] = {{0.02f, 0.012f, 0.03f},
                           {-0.03f, 0.012f, 0.01f},
                           {0.035f, 0.012f, -0.02f},
                           {-0.01f, 0.012f, -0.035f},
                           {0.0f, 0.012f, 0.045f}};
    for (const Vec3& g : grains) Part("Salt", p.root->transform(), salt, white, g, {20, 45, 10});
    Box(p.root, {0.11f, 0.05f, 0.11f});
  });
}

// Six legs from under a body of the given half length, bending out and down to the ground.
void Legs(Piece& p, float halfLength, float reach, float below, const Material_& material, float radius) {
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      float z = (i - 1) * halfLength * 0.6f;
      auto leg = Strand({{0, 0, z},
                         {side * reach * 0.6f, below * 0.2f, z + (i - 1) * 0.008f},
                         {side * reach, -below, z + (i - 1) * 0.02f}},
                        radius);
      Part("Leg", p.root->transform(), leg, material);
    }
}

GameObject* Cockroaches() {
  return NewPiece("Cockroaches", {0.35f, 0.18f, 0.07f, 1}, [](Piece& p) {
    // A shiny oval back, a small head, six legs and two long feelers.
    static MadeAsset back([] {
      return Bent(*Shapes::Sphere(0.05f, 16, 10),
                  [](Vec3 v) { return Vec3(v.x * 0.62f, v.y < 0 ? v.y * 0.2f : v.y * 0.42f, v.z * 1.05f); });
    });
    static MadeAsset head([] { return Shapes::Sphere(0.016f, 10, 8); });
    auto dark = Lit({0.17f, 0.09f, 0.04f, 1});
    Part("Back", p.root->transform(), back.Get(), p.main, {0, 0.005f, 0});
    Part("Head", p.root->transform(), head.Get(), dark, {0, 0.004f, 0.056f}, Vec3(0), {1, 0.7f, 1});
    Legs(p, 0.045f, 0.055f, 0.012f, dark, 0.0035f);
    for (int side = -1; side <= 1; side += 2)
      Part("Feeler", p.root->transform(),
           Strand({{side * 0.006f, 0.006f, 0.066f}, {side * 0.02f, 0.012f, 0.095f}, {side * 0.045f, 0.01f, 0.12f}},
                  0.002f),
           dark);
    Box(p.root, {0.07f, 0.05f, 0.11f});
  });
}

GameObject* Nails() {
  return NewPiece("Nails", {0.54f, 0.58f, 0.61f, 1}, [](Piece& p) {
    // A nail lying along x: flat head, shaft, point.
    static MadeAsset shaft([] { return Shapes::Cylinder(0.008f, 0.13f, 10); });
    static MadeAsset head([] { return Shapes::Cylinder(0.022f, 0.008f, 16); });
    static MadeAsset point([] { return Shapes::Cone(0.008f, 0.025f, 10); });
    Part("Shaft", p.root->transform(), shaft.Get(), p.main, Vec3(0), {0, 0, 90});
    Part("Head", p.root->transform(), head.Get(), p.main, {0.069f, 0, 0}, {0, 0, 90});
    Part("Point", p.root->transform(), point.Get(), p.main, {-0.0775f, 0, 0}, {0, 0, 90});
    Box(p.root, {0.17f, 0.05f, 0.05f});
  });
}

GameObject* Ants() {
  return NewPiece("Ants", {0.1f, 0.1f, 0.1f, 1}, [](Piece& p) {
    // Abdomen, waist and head in a row, six thin legs.
    static MadeAsset abdomen([] { return Shapes::Sphere(0.016f, 10, 8); });
    static MadeAsset thorax([] { return Shapes::Sphere(0.009f, 8, 6); });
    static MadeAsset head([] { return Shapes::Sphere(0.011f, 8, 6); });
    Part("Abdomen", p.root->transform(), abdomen.Get(), p.main, {0, 0, -0.022f}, Vec3(0), {0.85f, 0.8f, 1.25f});
    Part("Thorax", p.root->transform(), thorax.Get(), p.main, {0, 0, 0.002f}, Vec3(0), {0.8f, 0.8f, 1.3f});
    Part("Head", p.root->transform(), head.Get(), p.main, {0, 0.002f, 0.022f});
    Legs(p, 0.012f, 0.028f, 0.01f, p.main, 0.0018f);
    Sphere(p.root, 0.03f);
  });
}

GameObject* Worms() {
  return NewPiece("Worms", {0.85f, 0.54f, 0.54f, 1}, [](Piece& p) {
    // A wriggle along x, thickest in the middle, with a pale band near one end.
    static MadeAsset body([] {
      std::vector<Vec3> path;
      std::vector<float> radii;
      for (int i = 0; i <= 16; ++i) {
        float s = i / 16.0f;
        path.emplace_back(-0.07f + 0.14f * s, 0, 0.018f * std::sin(s * 2.5f * Mathf::PI));
        radii.push_back(0.006f + 0.007f * std::sin(s * Mathf::PI));
      }
      return Tube(path, radii, 10);
    });
    static MadeAsset band([] { return Shapes::Torus(0.012f, 0.004f, 12, 6); });
    Part("Body", p.root->transform(), body.Get(), p.main);
    Part("Band", p.root->transform(), band.Get(), Lit({0.93f, 0.7f, 0.68f, 1}), {0.035f, 0, -0.016f}, {0, 20, 90});
    Box(p.root, {0.15f, 0.05f, 0.05f});
  });
}

GameObject* HotPepper() {
  return NewPiece("HotPepper", {0.84f, 0.15f, 0.09f, 1}, [](Piece& p) {
    // A chilli curving to a point, with its green cap and stalk at the thick end.
    static MadeAsset pod([] {
      std::vector<Vec3> path;
      std::vector<float> radii;
      for (int i = 0; i <= 12; ++i) {
        float s = i / 12.0f;
        path.emplace_back(-0.055f + 0.12f * s, 0, 0.03f * s * s);
        radii.push_back(0.018f * (1 - s) + 0.002f);
      }
      return Tube(path, radii, 12);
    });
    static MadeAsset cap([] { return Shapes::Sphere(0.019f, 10, 6); });
    static MadeAsset stalk([] {
      return Strand({{-0.06f, 0, 0}, {-0.075f, 0.004f, 0}, {-0.085f, 0.012f, -0.006f}}, 0.004f);
    });
    auto green = Lit({0.25f, 0.55f, 0.2f, 1});
    Part("Pod", p.root->transform(), pod.Get(), p.main);
    Part("Cap", p.root->transform(), cap.Get(), green, {-0.056f, 0, 0}, Vec3(0), {0.5f, 1, 1});
    Part("Stalk", p.root->transform(), stalk.Get(), green);
    Box(p.root, {0.13f, 0.05f, 0.06f});
  });
}

struct Entry {
  game::ToppingType type;
  GameObject* (*build)();
};

// clang-format off
const Entry kPieces[] = {
    {game::ToppingType::ChocoChip, ChocoChip},     {game::ToppingType::Gem, Gem},
    {game::ToppingType::Sprinkle, Sprinkle},       {game::ToppingType::Oreo, Oreo},
    {game::ToppingType::Marshmellow, Marshmellow}, {game::ToppingType::Nuts, Nuts},
    {game::ToppingType::Cherry, Cherry},           {game::ToppingType::Strawberry, Strawberry},
    {game::ToppingType::Blueberry, Blueberry},     {game::ToppingType::WafferStick, WafferStick},
    {game::ToppingType::Petals, Petals},           {game::ToppingType::Pretzel, Pretzel},
    {game::ToppingType::Cockroaches, Cockroaches}, {game::ToppingType::Nails, Nails},
    {game::ToppingType::Ants, Ants},               {game::ToppingType::Worms, Worms},
    {game::ToppingType::HotPepper, HotPepper},
};
// clang-format on

const bool registered = [] {
  for (const Entry& e : kPieces)
    Prefabs::Register("Toppings/" + std::string(game::EnumNames<game::ToppingType>::names[static_cast<size_t>(e.type)]),
                      e.build);
  return true;
}();

}  // namespace
