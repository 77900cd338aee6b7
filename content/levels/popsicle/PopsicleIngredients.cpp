// One piece template per popsicle ingredient ("PopsicleIngredients/Kiwi", ...), each its own
// shape, about a fifth of the mold across: a dynamic body on the ingredient layer with a collider
// that lets it lie as it lands, a PopsicleIngredient, and see-through materials (opaque until the
// syrup covers them) whose first one takes the record's colours; details keep their own.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/levels/kinds/KindParts.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "game/core/ItemTypes.h"
#include "game/levels/kinds/PopsicleIngredient.h"

using namespace engine;
using content::kinds::SeeThrough;
using content::regular::Bent;
using content::regular::Tube;
using content::tools::Part;
using game::PopsicleIngredientType;

namespace {

using Material_ = std::shared_ptr<Material>;

// What a maker gets from NewPiece: the object to hang its parts and collider on, and the one
// material that all parts drawn in the ingredient's own colour share.
struct Piece {
  GameObject* root;
  Material_ main;
};

// Builds one template in a fixed order: object, layer and scale first, then make, then the body
// and the ingredient component, which find the parts already in place. NewPiece adds no collider
// itself, so each make has to add one through Box or Ball. Sizes inside a maker are in the root's
// space, before the scale: Kiwi's radius of 0.11 comes out as 0.143.
GameObject* NewPiece(const char* name, const Color& colour, const std::function<void(Piece&)>& make) {
  GameObject* go = GameObject::Create(name);
  go->layer = content::kinds::kIngredientLayer;
  // Drawn at a fifth of the smaller molds; the molds are larger.
  go->transform()->SetLocalScale(Vec3(1.3f));
  Piece piece{go, SeeThrough(colour)};
  // Runs at once, before NewPiece returns, so a maker may use whatever its caller still holds.
  make(piece);
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(0.05f);
  // Slows the spin of a piece, so that it comes to rest soon after it lands.
  body->SetAngularDrag(2);
  go->AddComponent<game::PopsicleIngredient>();
  return go;
}

// The size is the full edge length and the box stays centred on the root, so makers place their
// parts evenly about the origin.
void Box(GameObject* go, const Vec3& size) { go->AddComponent<BoxCollider>()->SetSize(size); }
void Ball(GameObject* go, float radius) { go->AddComponent<SphereCollider>()->SetRadius(radius); }
Material_ Detail(const Color& c) { return SeeThrough(c); }

// A round slice lying flat: the flesh, its rim, and what is drawn on its face.
GameObject* Slice(const char* name, const Color& flesh, const Color& rimColour, float radius,
                  const std::function<void(Piece&)>& face) {
  // The meshes inside are statics, made once and shared by Kiwi, Banana and Orange. They are
  // therefore drawn with radius 1 and sized by the part's scale; a mesh made from radius itself
  // would keep the first slice's size for the others.
  return NewPiece(name, flesh, [=](Piece& p) {
    static MadeAsset disc([] { return Shapes::Cylinder(1, 1, 28); });
    // The flesh reaches from -0.0175 to 0.0175, so details on its face have to rise above 0.0175
    // to be seen.
    Part("Flesh", p.root->transform(), disc.Get(), p.main, Vec3(0), Vec3(0), {radius, 0.035f, radius});
    static MadeAsset rim([] { return Shapes::Torus(1, 0.04f, 28, 6); });
    // The height scale is fixed while the other two follow the radius: the rim's half height is
    // 0.04 * 0.4 = 0.016 for every slice, just under the flesh's face.
    Part("Rim", p.root->transform(), rim.Get(), Detail(rimColour), Vec3(0), Vec3(0), {radius, 0.4f, radius});
    face(p);
    // Thicker than the flesh so that the details stay inside: Banana's dots reach 0.018 + 0.007 =
    // 0.025, exactly half of 0.05.
    Box(p.root, {radius * 1.8f, 0.05f, radius * 1.8f});
  });
}

GameObject* Kiwi() {
  return Slice("Kiwi", {0.55f, 0.78f, 0.25f, 1}, {0.45f, 0.32f, 0.18f, 1}, 0.11f, [](Piece& p) {
    static MadeAsset heart([] { return Shapes::Cylinder(0.035f, 0.038f, 16); });
    // At 0.038 thick against the flesh's 0.035, the heart stands 0.0015 out of both faces and does
    // not flicker against them.
    Part("Heart", p.root->transform(), heart.Get(), Detail({0.93f, 0.95f, 0.8f, 1}));
    static MadeAsset seedMesh([] { return Shapes::Sphere(0.008f, 6, 4); });
    auto seed = seedMesh.Get();
    auto black = Detail({0.08f, 0.06f, 0.05f, 1});
    for (int i = 0; i < 12; ++i) {
      float a = i * 2 * Mathf::PI / 12;
      // Twelve seeds, 30 degrees apart, on a circle between the heart (0.035) and the rim (0.11).
      // The centres lie at the height of the upper face, so half of each flattened seed shows.
      Part("Seed", p.root->transform(), seed, black, {0.05f * std::cos(a), 0.018f, 0.05f * std::sin(a)}, Vec3(0),
           {1, 0.5f, 1.6f});
    }
  });
}

GameObject* Banana() {
  return Slice("Banana", {1, 0.93f, 0.66f, 1}, {0.93f, 0.85f, 0.5f, 1}, 0.095f, [](Piece& p) {
    static MadeAsset dotMesh([] { return Shapes::Sphere(0.007f, 6, 4); });
    auto dot = dotMesh.Get();
    auto brown = Detail({0.55f, 0.42f, 0.25f, 1});
    for (int i = 0; i < 3; ++i) {
      // Three dots 120 degrees apart; the added 0.5 radians only turns the group off the axes.
      float a = i * 2 * Mathf::PI / 3 + 0.5f;
      Part("Seed", p.root->transform(), dot, brown, {0.015f * std::cos(a), 0.018f, 0.015f * std::sin(a)});
    }
  });
}

GameObject* Orange() {
  return Slice("Orange", {1, 0.55f, 0.1f, 1}, {1, 0.62f, 0.2f, 1}, 0.12f, [](Piece& p) {
    // The pith between the segments.
    static MadeAsset lineMesh([] { return Shapes::Box({0.2f, 0.039f, 0.008f}); });
    auto line = lineMesh.Get();
    auto pith = Detail({1, 0.93f, 0.8f, 1});
    // Each bar runs through the centre and makes two spokes, so four bars at 0, 45, 90 and 135
    // degrees divide the slice into eight segments. A bar 0.2 long ends 0.02 short of the edge on
    // either side.
    for (int i = 0; i < 4; ++i) Part("Pith", p.root->transform(), line, pith, Vec3(0), {0, i * 45.0f, 0});
  });
}

GameObject* Strawberry() {
  return NewPiece("Strawberry", {1, 0.23f, 0.34f, 1}, [](Piece& p) {
    // A half berry lying cut face up: a heart-shaped slab with a pale heart and seeds.
    static MadeAsset half([] { return Shapes::Extrude(Shapes::HeartOutline(0.2f), 0.05f); });
    static MadeAsset core([] { return Shapes::Extrude(Shapes::HeartOutline(0.11f), 0.053f); });
    // Lowered by half its thickness, so that the slab is centred on the root like the collider.
    Part("Berry", p.root->transform(), half.Get(), p.main, {0, -0.025f, 0}, {0, 180, 0});
    // Slightly thicker than the berry: it spans -0.026 to 0.027 against the berry's -0.025 to
    // 0.025, so it shows on both faces.
    Part("Core", p.root->transform(), core.Get(), Detail({1, 0.8f, 0.78f, 1}), {0, -0.026f, 0.01f}, {0, 180, 0});
    static MadeAsset seedMesh([] { return Shapes::Sphere(0.006f, 6, 4); });
    auto seed = seedMesh.Get();
    auto yellow = Detail({1, 0.9f, 0.4f, 1});
    // These are places in the root's space, x and z; the half turn given to the berry and its core
    // does not apply to them.
    const Vec2 seeds[] = {{-0.06f, 0.02f}, {0.06f, 0.02f}, {-0.03f, -0.04f},
                          {0.03f, -0.04f}, {0, -0.07f},    {-0.07f, 0.06f}};
    for (const Vec2& s : seeds) Part("Seed", p.root->transform(), seed, yellow, {s.x, 0.028f, s.y});
    Box(p.root, {0.2f, 0.05f, 0.2f});
  });
}

GameObject* Blackberry() {
  return NewPiece("Blackberry", {0.25f, 0.1f, 0.32f, 1}, [](Piece& p) {
    // Drupelets round a core.
    static MadeAsset core([] { return Shapes::Sphere(0.05f, 12, 8); });
    static MadeAsset drupeMesh([] { return Shapes::Sphere(0.026f, 8, 6); });
    Part("Core", p.root->transform(), core.Get(), p.main);
    auto drupe = drupeMesh.Get();
    for (int ring = -1; ring <= 1; ++ring)
      for (int i = 0; i < 7; ++i) {
        // The outer rings are turned half a step, about 26 degrees, one each way, so their
        // drupelets sit over the gaps of the middle ring. Their smaller radius rounds the berry
        // off: at height 0.038 the centres are about 0.055 from the middle, close to the middle
        // ring's 0.052.
        float a = (i + ring * 0.5f) * 2 * Mathf::PI / 7, r = ring == 0 ? 0.052f : 0.04f;
        Part("Drupelet", p.root->transform(), drupe, p.main, {r * std::cos(a), ring * 0.038f, r * std::sin(a)});
      }
    // A ball, so the berry can roll where the other pieces lie on a flat side. It is a little
    // smaller than the drawn berry, whose middle ring reaches 0.052 + 0.026 = 0.078.
    Ball(p.root, 0.07f);
  });
}

GameObject* Mango() {
  return NewPiece("Mango", {1, 0.7f, 0.18f, 1}, [](Piece& p) {
    // A cube of flesh with a darker skin side underneath.
    static MadeAsset cube([] { return Shapes::Box(Vec3(0.13f)); });
    static MadeAsset skin([] { return Shapes::Box({0.13f, 0.015f, 0.13f}); });
    // Centred on the cube's bottom face at -0.065, so half of the skin's 0.015 shows below the
    // cube.
    Part("Skin", p.root->transform(), skin.Get(), Detail({0.85f, 0.45f, 0.1f, 1}), {0, -0.065f, 0});
    Part("Cube", p.root->transform(), cube.Get(), p.main);
    Box(p.root, Vec3(0.14f));
  });
}

GameObject* PumpkinCandy() {
  return NewPiece("PumpkinCandy", {1, 0.5f, 0.07f, 1}, [](Piece& p) {
    static MadeAsset body([] {
      return Bent(*Shapes::Sphere(0.08f, 20, 10), [](Vec3 v) {
        float a = std::atan2(v.z, v.x);
        // The absolute sine peaks eight times round the circle, which gives eight grooves. In a
        // groove the radius falls by 12 percent, from 0.08 to 0.0704 at the equator; at angle 0 it
        // stays full. At the poles x and z are zero, so the angle there does not matter.
        float ridge = 1 - 0.12f * std::fabs(std::sin(4 * a));
        return Vec3(v.x * ridge, v.y * 0.7f, v.z * ridge);
      });
    });
    static MadeAsset stem([] { return Shapes::Cylinder(0.015f, 0.04f, 8); });
    Part("Body", p.root->transform(), body.Get(), p.main);
    // The stem spans 0.045 to 0.085 and so starts inside the body, whose flattened top is at
    // 0.056.
    Part("Stem", p.root->transform(), stem.Get(), Detail({0.25f, 0.55f, 0.18f, 1}), {0, 0.065f, 0});
    Box(p.root, {0.15f, 0.11f, 0.15f});
  });
}

GameObject* RainbowCandy() {
  return NewPiece("RainbowCandy", {1, 0.35f, 0.35f, 1}, [](Piece& p) {
    // A flat round candy with rings of colour.
    static MadeAsset disc([] { return Shapes::Cylinder(0.1f, 0.04f, 28); });
    Part("Candy", p.root->transform(), disc.Get(), p.main);
    const Color rings[] = {{1, 0.85f, 0.25f, 1}, {0.4f, 0.85f, 0.4f, 1}, {0.35f, 0.6f, 1, 1}, {0.75f, 0.45f, 1, 1}};
    static MadeAsset ringMesh([] { return Shapes::Torus(1, 0.12f, 28, 6); });
    auto ring = ringMesh.Get();
    for (int i = 0; i < 4; ++i) {
      // The radii are 0.085, 0.065, 0.045 and 0.025, one for each entry of rings, so a fifth
      // colour needs a smaller step. The unit ring's thickness shrinks with the radius, but its
      // height stays 0.12 * 0.06 = 0.0072, half of it sunk in the candy.
      float r = 0.085f - i * 0.02f;
      Part("Ring", p.root->transform(), ring, Detail(rings[i]), {0, 0.02f, 0}, Vec3(0), {r, 0.06f, r});
    }
    Box(p.root, {0.19f, 0.05f, 0.19f});
  });
}

GameObject* GummyBear() {
  return NewPiece("GummyBear", {1, 0.3f, 0.3f, 1}, [](Piece& p) {
    // Lying on its back: body, head, ears, paws.
    static MadeAsset ballMesh([] { return Shapes::Sphere(0.5f, 14, 10); });
    // The ball is 1 across, so the scales below read directly as each part's full width, height
    // and length.
    auto ball = ballMesh.Get();
    Transform* t = p.root->transform();
    Part("Body", t, ball, p.main, {0, 0, -0.02f}, Vec3(0), {0.11f, 0.07f, 0.13f});
    // Overlaps the body: the head starts at z = 0.03 and the body ends at 0.045, so no gap shows
    // at the neck.
    Part("Head", t, ball, p.main, {0, 0, 0.07f}, Vec3(0), {0.09f, 0.065f, 0.08f});
    for (int side = -1; side <= 1; side += 2) {
      Part("Ear", t, ball, p.main, {side * 0.035f, 0, 0.11f}, Vec3(0), Vec3(0.035f));
      Part("Arm", t, ball, p.main, {side * 0.06f, 0, 0.01f}, Vec3(0), {0.04f, 0.04f, 0.05f});
      Part("Leg", t, ball, p.main, {side * 0.04f, 0, -0.08f}, Vec3(0), {0.05f, 0.045f, 0.05f});
    }
    Box(p.root, {0.14f, 0.07f, 0.22f});
  });
}

GameObject* CandyCorn() {
  return NewPiece("CandyCorn", {1, 0.55f, 0.05f, 1}, [](Piece& p) {
    // Lying flat: a rounded triangle in three bands, yellow base, orange middle, white tip.
    static MadeAsset middle([] {
      // The bands meet at shared edges, half width 0.07 at -0.02 and 0.04 at 0.04. Moving a corner
      // here means moving the same corner in the base or the tip, or the outline breaks.
      return Shapes::Extrude({{-0.07f, -0.02f}, {0.07f, -0.02f}, {0.04f, 0.04f}, {-0.04f, 0.04f}}, 0.04f);
    });
    static MadeAsset base([] {
      return Shapes::Extrude({{-0.09f, -0.08f}, {0.09f, -0.08f}, {0.07f, -0.02f}, {-0.07f, -0.02f}}, 0.04f);
    });
    static MadeAsset tip([] { return Shapes::Extrude({{-0.04f, 0.04f}, {0.04f, 0.04f}, {0, 0.11f}}, 0.04f); });
    Part("Middle", p.root->transform(), middle.Get(), p.main, {0, -0.02f, 0});
    Part("Base", p.root->transform(), base.Get(), Detail({1, 0.85f, 0.2f, 1}), {0, -0.02f, 0});
    Part("Tip", p.root->transform(), tip.Get(), Detail({1, 1, 0.97f, 1}), {0, -0.02f, 0});
    Box(p.root, {0.18f, 0.05f, 0.19f});
  });
}

GameObject* Poop() {
  return NewPiece("Poop", {0.42f, 0.25f, 0.13f, 1}, [](Piece& p) {
    // A swirl of three shrinking coils and a curl on top.
    static MadeAsset coilMesh([] { return Shapes::Torus(1, 0.45f, 24, 10); });
    static MadeAsset curl([] { return Shapes::Cone(0.03f, 0.05f, 12); });
    auto coil = coilMesh.Get();
    for (int i = 0; i < 3; ++i) {
      // The coils have radii 0.07, 0.052 and 0.034, and their tubes thin in proportion because the
      // scale is uniform. They rise 0.03 at a time, less than the tubes need to part, so each coil
      // sinks into the one below.
      float r = 0.07f - i * 0.018f;
      Part("Coil", p.root->transform(), coil, p.main, {0, -0.03f + i * 0.03f, 0}, {0, i * 40.0f, 0}, {r, r, r});
    }
    // Closes the swirl: the top coil's hole is 0.034 * 0.55, about 0.019 in radius, and the curl
    // is 0.03 wide at its base.
    Part("Curl", p.root->transform(), curl.Get(), p.main, {0, 0.06f, 0});
    Box(p.root, {0.17f, 0.12f, 0.17f});
  });
}

GameObject* HotPepper() {
  return NewPiece("HotPepper", {0.85f, 0.12f, 0.08f, 1}, [](Piece& p) {
    static MadeAsset pod([] {
      std::vector<Vec3> path;
      std::vector<float> radii;
      for (int i = 0; i <= 12; ++i) {
        // s runs from 0 at the cap to 1 at the tip, and each step adds one point and one radius,
        // so the two lists stay equally long. Squaring s keeps the pod straight near the cap and
        // bends it toward the tip: halfway, z is 0.011 of the final 0.045.
        float s = i / 12.0f;
        path.emplace_back(-0.09f + 0.19f * s, 0, 0.045f * s * s);
        // Thins from 0.034 to 0.004; the constant keeps the tip from shrinking to nothing.
        radii.push_back(0.03f * (1 - s) + 0.004f);
      }
      return Tube(path, radii, 12);
    });
    static MadeAsset cap([] { return Shapes::Sphere(0.032f, 10, 6); });
    Part("Pod", p.root->transform(), pod.Get(), p.main);
    Part("Cap", p.root->transform(), cap.Get(), Detail({0.25f, 0.55f, 0.2f, 1}), {-0.092f, 0, 0}, Vec3(0),
         {0.5f, 1, 1});
    Box(p.root, {0.21f, 0.06f, 0.09f});
  });
}

struct Entry {
  PopsicleIngredientType type;
  // A plain function pointer, so a builder takes no arguments and captures nothing.
  GameObject* (*build)();
};

// clang-format off
const Entry kPieces[] = {
    {PopsicleIngredientType::Kiwi, Kiwi},                 {PopsicleIngredientType::Strawberry, Strawberry},
    {PopsicleIngredientType::Blackberry, Blackberry},     {PopsicleIngredientType::Banana, Banana},
    {PopsicleIngredientType::Orange, Orange},             {PopsicleIngredientType::Mango, Mango},
    {PopsicleIngredientType::PumpkinCandy, PumpkinCandy}, {PopsicleIngredientType::RainbowCandy, RainbowCandy},
    {PopsicleIngredientType::GummyBear, GummyBear},       {PopsicleIngredientType::CandyCorn, CandyCorn},
    {PopsicleIngredientType::Poop, Poop},                 {PopsicleIngredientType::HotPepper, HotPepper},
};
// clang-format on

const bool registered = [] {
  // Runs while the program's statics are set up. The path's last part comes from the enum's name
  // table, indexed by the type's value, not from the name given to NewPiece; the order of kPieces
  // is free, but a type without an entry gets no template here.
  for (const Entry& e : kPieces)
    Prefabs::Register("PopsicleIngredients/" +
                          std::string(game::EnumNames<PopsicleIngredientType>::names[static_cast<size_t>(e.type)]),
                      e.build);
  return true;
}();

}  // namespace
