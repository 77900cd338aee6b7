// Every cone design's templates: "IceCreamCones/<design>/Cone", the finished cone (for a Regular
// design the dough sheet that rolls into it, holding it as an inactive child) with its three cream
// bodies, dip coats, drips and revenge effects; and "IceCreamCones/<design>/Mold", the press it is
// poured and pressed in (a flat iron for the rolled designs, a tray of the design's outline for the
// others). Also the dollops the cream nozzle lays and the stream it pours.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/levels/LevelKit.h"
#include "content/levels/cone/ConeShapes.h"
#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TexturePatterns.h"
#include "game/levels/kinds/IceCreamCone.h"
#include "game/levels/kinds/IceCreamConeMold.h"
#include "game/levels/kinds/IceCreamFilling.h"

using namespace engine;
using content::tools::Lit;
using content::tools::Part;
namespace lv = content::levels;

namespace content::cone {
namespace {

constexpr float H = kConeHeight, R = kConeRadius;
constexpr float kRollSeconds = 2.5f;
const Color kCream{0.98f, 0.96f, 0.9f, 1};
const Color kPoop{0.45f, 0.28f, 0.16f, 1};
const Color kFlame{1, 0.45f, 0.12f, 1};
const Color kIron{0.26f, 0.27f, 0.3f, 1};
const Color kSteel{0.76f, 0.78f, 0.82f, 1};

// What every copy of a design shares, made once while any copy is out.
struct DesignAssets {
  // The wall, floor and liquid are filled only for designs pressed in a tray; for a rolled design
  // they stay null.
  std::shared_ptr<Mesh> body, topCoat, bottomCoat, wall, floor, liquid;
  std::shared_ptr<Texture2D> pattern;
};
bool Held(const DesignAssets& a) {
  using AssetCaches::Held;
  // One part still held makes the whole set count as held, since the parts are cached together. A
  // mesh added to the struct has to be added to this list too.
  for (const auto* mesh : {&a.body, &a.topCoat, &a.bottomCoat, &a.wall, &a.floor, &a.liquid})
    if (Held(*mesh)) return true;
  return Held(a.pattern);
}

const DesignAssets& AssetsOf(const ConeDesign& d) {
  static AssetCache<std::string, DesignAssets> cache;
  // Keyed by folder, so two designs must not share a folder name. The cone and its mold ask for
  // the same entry, and whichever is built first makes the whole set.
  return cache.Get(d.folder, [&d] {
    DesignAssets a;
    a.body = ConeBody(d);
    a.topCoat = TopCoat(d);
    a.bottomCoat = BottomCoat(d);
    a.pattern = Pattern(d);
    if (!d.rolled) {
      auto outline = LyingOutline(d, 0.03f);
      // The wall's height and the liquid's 0.2 must equal kWall and kSlab in BuildTray, which
      // places these meshes by those numbers. The liquid's outline grows by 0.005 against the
      // cavity's 0.03, so it stays 0.025 clear of it.
      a.wall = tools::OutlineWall(outline, 0.07f, 0.24f);
      a.floor = Shapes::Extrude(outline, 0.004f);
      a.liquid = Shapes::Extrude(LyingOutline(d, 0.005f), 0.2f);
    }
    return a;
  });
}

std::shared_ptr<Material> Patterned(const ConeDesign& d) {
  auto m = Lit({0.95f, 0.78f, 0.55f, 1});
  m->SetMainTexture(AssetsOf(d).pattern);
  return m;
}

// ---- Dollops and the stream.

GameObject* BuildDollop(const char* name, std::shared_ptr<Mesh> mesh, Color colour) {
  GameObject* go = GameObject::Create(name);
  go->tag = "Cup";  // toppings stick to the cream as to the cone
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(Lit(colour));
  auto* collider = go->AddComponent<SphereCollider>();
  // In the dollop's own space; CreamBody scales its copies from 1.35 at the first stop down to 0.8
  // at the last.
  collider->SetRadius(0.13f);
  go->AddComponent<game::Cream>();
  return go;
}

// Carries the same Cream component as a dollop but has no collider and no tag.
GameObject* BuildStream() {
  static MadeAsset mesh([] { return Shapes::Capsule(0.045f, 0.16f, 10, 3); });
  GameObject* go = GameObject::Create("CreamStream");
  go->AddComponent<MeshFilter>(mesh.Get());
  go->AddComponent<MeshRenderer>(Lit(kCream));
  go->AddComponent<game::Cream>();
  return go;
}

// The cream object: one hidden piece of the piped rope at each stop, laid there by a copy the
// nozzle drops, smaller toward the peak. A stop keeps its sphere (what toppings land on), and its
// piece is shaped in the stop's own space so the laid copies join into one swirl.
GameObject* CreamBody(const char* name, const ConeDesign& d, Transform* cone, const char* dollop, CreamKind kind) {
  // The key below joins folder and name, so each kind needs its own name: a shared one would hand
  // the poop's pieces to the fire. The stops are instantiated for every cone, while the reshaped
  // pieces are made once and shared.
  static AssetCache<std::string, std::vector<std::shared_ptr<Mesh>>> cache;
  GameObject* body = GameObject::Create(name, cone);
  const Prefab* prefab = Prefabs::Load(dollop);
  const float lift = CreamLift(kind);
  std::vector<Mat4> stops;
  for (int i = 0; i < kCreamStops; ++i) {
    float t = static_cast<float>(i) / (kCreamStops - 1);
    float a = CreamStopAngle(i);
    const Vec3 at = CreamStop(i, lift);
    // The stops wind from x toward z, while a positive turn about y takes z toward x, hence the
    // minus. Each copy's x axis points out from the cone's axis.
    const Quat turn = Euler(0, -a, 0);
    const float scale = 1.35f - 0.55f * t;
    // Must be the same place, turn and scale as the copy gets below, because its inverse shapes
    // the piece. A change to only one of them would pull the laid pieces apart.
    stops.push_back(glm::translate(Mat4(1), at) * glm::mat4_cast(turn) * glm::scale(Mat4(1), Vec3(scale)));
    GameObject* go = Instantiate(prefab, at, turn, body->transform());
    go->name = std::string(name) + " " + std::to_string(i);
    go->transform()->SetLocalScale(Vec3(scale));
    go->SetActive(false);
  }
  const auto& pieces = cache.Get(d.folder + "/" + name, [&] {
    auto made = CreamPieces(d, kind);
    for (size_t i = 0; i < made.size() && i < stops.size(); ++i) {
      // Takes the rope from the cone's space into the stop's: a point at stop 0, (0.211, 1.16, 0),
      // becomes the origin, and the stop's own transform later puts it back.
      const Mat4 into = glm::inverse(stops[i]);
      const glm::mat3 turnBack = glm::inverse(glm::mat3_cast(Euler(0, -CreamStopAngle(static_cast<int>(i)), 0)));
      for (Vec3& v : made[i]->vertices) v = Vec3(into * Vec4(v, 1));
      // Only the turn is undone. The scale is the same on every axis, so it does not tilt normals,
      // and leaving it out keeps their length.
      for (Vec3& n : made[i]->normals) n = turnBack * n;
      made[i]->RecalculateBounds();
      made[i]->MarkChanged();
    }
    return made;
  });
  // Child i is stop i because the loop above created them in that order under a new body.
  // PipedSwirlPieces may leave out cuts and return fewer pieces, so both counts limit the loop; a
  // stop without a piece keeps the dollop's mesh.
  for (int i = 0; i < kCreamStops && i < static_cast<int>(pieces.size()); ++i)
    if (auto* filter = body->transform()->GetChild(i)->GetComponent<MeshFilter>()) filter->SetSharedMesh(pieces[i]);
  return body;
}

// ---- The finished cone.

// Details that make a design what it is, on top of its turned shape.
void Decorate(const ConeDesign& d, Transform* t) {
  using T = game::IceCreamConeType;
  auto white = Lit({1, 1, 1, 1}), black = Lit({0.08f, 0.08f, 0.1f, 1});
  switch (d.type) {
    case T::Fish: {
      static MadeAsset finMesh([] {
        return Shapes::Extrude({{0, 0}, {-0.2f, -0.24f}, {0, -0.12f}, {0.2f, -0.24f}}, 0.04f);
      });
      static MadeAsset eyeMesh([] { return Shapes::Sphere(0.055f, 14, 10); });
      static MadeAsset pupilMesh([] { return Shapes::Sphere(0.028f, 10, 8); });
      auto fin = finMesh.Get(), eye = eyeMesh.Get(), pupil = pupilMesh.Get();
      auto orange = Lit({1, 0.55f, 0.2f, 1});
      Part("Tail", t, fin, orange, {0, 0.06f, 0.02f}, {90, 0, 0});
      for (float side : {-1.0f, 1.0f}) {
        // On the front, -z. The fish's radius here is about 1.07 R, which at x = 0.16 puts the
        // surface near z = -0.33, so the eye's centre sits about on it and half the ball shows.
        Vec3 at(side * 0.16f, H * 0.82f, -R * 0.95f);
        Part("Eye", t, eye, white, at);
        // Reaches 0.04 + 0.028 = 0.068 from the eye's centre, just past the eye's radius of 0.055,
        // so the pupil shows.
        Part("Pupil", t, pupil, black, at + Vec3(0, 0, -0.04f));
        Part("Fin", t, fin, orange, {side * R * 0.95f, H * 0.55f, 0}, {0, 0, side * 70}, Vec3(0.6f));
      }
      break;
    }
    case T::XmasTree: {
      static MadeAsset ballMesh([] { return Shapes::Sphere(0.04f, 10, 8); });
      auto ball = ballMesh.Get();
      const Color colours[] = {{0.95f, 0.2f, 0.25f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.6f, 1, 1}};
      for (int i = 0; i < 9; ++i) {
        // i % 3 picks the level, with its height, radius and colour: 0.28, 0.52 or 0.76 H. Baubles
        // on one level are 3.9 radians apart, which spreads them round the tree.
        float y = H * (0.28f + 0.24f * static_cast<float>(i % 3)), a = static_cast<float>(i) * 1.3f + 0.5f;
        float r = R * (0.45f + 0.32f * static_cast<float>(i % 3));
        Part("Bauble", t, ball, Lit(colours[i % 3]), {r * std::cos(a), y, r * std::sin(a)});
      }
      static MadeAsset star([] { return Shapes::Extrude(Shapes::StarOutline(5, 0.1f, 0.045f), 0.03f); });
      Part("Star", t, star.Get(), Lit({1, 0.88f, 0.2f, 1}), {0, -0.06f, -0.015f}, {90, 0, 0});
      break;
    }
    case T::Hand: {
      static MadeAsset fingerMesh([] { return Shapes::Capsule(0.05f, 0.34f, 12, 4); });
      auto finger = fingerMesh.Get();
      auto skin = Lit({0.98f, 0.78f, 0.64f, 1});
      for (int i = 0; i < 4; ++i) {
        // Fingers lie 0.11 apart and are 0.1 thick, so they nearly touch. RadiusAt keeps each on
        // the hand's front surface as it narrows.
        float y = H * (0.88f - 0.1f * static_cast<float>(i));
        Part("Finger", t, finger, skin, {0.02f, y, -RadiusAt(d, y)}, {0, 0, 90});
      }
      Part("Thumb", t, finger, skin, {-R * 0.9f, H * 0.72f, -0.08f}, {0, 0, 25});
      break;
    }
    case T::Banana: {
      static MadeAsset peelMesh([] {
        return Shapes::Extrude({{-0.09f, 0}, {0.09f, 0}, {0.05f, -0.3f}, {0, -0.34f}, {-0.05f, -0.3f}}, 0.02f);
      });
      auto peel = peelMesh.Get();
      auto yellow = Lit({1, 0.88f, 0.3f, 1});
      for (int i = 0; i < 3; ++i) {
        // Peels at 30, 150 and 270 degrees; the yaw of 90 - a turns the z axis outward at each.
        float a = static_cast<float>(i) * 120 + 30;
        float x = R * std::cos(a * Mathf::Deg2Rad), z = R * std::sin(a * Mathf::Deg2Rad);
        Part("Peel", t, peel, yellow, {x, H, z}, {0, -a + 90, -30});
      }
      static MadeAsset stem([] { return Shapes::Cylinder(0.03f, 0.08f, 10); });
      // The bend takes the tip to x = 0.28, and the stem has to follow it there.
      Part("Stem", t, stem.Get(), Lit({0.35f, 0.25f, 0.12f, 1}), d.bend({0, 0.0f, 0}));
      break;
    }
    case T::EiffelTower: {
      static MadeAsset deckMesh([] { return Shapes::Box({1, 0.03f, 1}); });
      auto deck = deckMesh.Get();
      auto iron = Lit({0.55f, 0.42f, 0.32f, 1});
      for (float y : {H * 0.66f, H * 0.37f}) {
        // The tower is turned with four sides, so at radius r its square is about 1.41 r wide; 1.6
        // r makes the deck stick out on each side.
        float w = RadiusAt(d, y) * 1.6f;
        Part("Deck", t, deck, iron, {0, y, 0}, {0, 45, 0}, {w, 1, w});
      }
      static MadeAsset antenna([] { return Shapes::Cylinder(0.012f, 0.14f, 6); });
      Part("Antenna", t, antenna.Get(), iron, {0, -0.06f, 0});
      break;
    }
    // The straight cones get no extra parts; their pattern alone tells them apart.
    default: break;
  }
}

GameObject* BuildFinishedCone(const ConeDesign& d, const char* name) {
  GameObject* go = GameObject::Create(name);
  go->tag = "Cup";
  auto* cone = go->AddComponent<game::IceCreamCone>();
  const DesignAssets& assets = AssetsOf(d);
  auto body = assets.body;
  go->AddComponent<MeshFilter>(body);
  go->AddComponent<MeshRenderer>(Patterned(d));
  auto* collider = go->AddComponent<MeshCollider>();
  // A convex hull closes over the open end, so nothing can fall into the cone through this
  // collider.
  collider->SetConvex(true);
  collider->SetSharedMesh(body);
  go->AddComponent<Rigidbody>()->SetKinematic(true);
  Transform* t = go->transform();
  Decorate(d, t);

  // Has to agree with the mold built for the same design: BuildIron marks its mold Regular and
  // BuildTray marks its Filled.
  cone->moldType = d.rolled ? game::ConeMoldType::Regular : game::ConeMoldType::Filled;
  cone->coneType = d.type;
  cone->cream = CreamBody("Cream", d, t, "IceCreamCones/Dollop", CreamKind::Plain);
  cone->poopCream = CreamBody("PoopCream", d, t, "IceCreamCones/PoopDollop", CreamKind::Poop);
  cone->fireCream = CreamBody("FireCream", d, t, "IceCreamCones/FlameDollop", CreamKind::Fire);
  cone->stinkEffects = lv::NamedEffect("Poison", t, {0, H + 0.2f, 0}, 0.6f)->gameObject();
  cone->fireEffects = lv::NamedEffect("Fire", t, {0, H + 0.2f, 0}, 0.6f)->gameObject();

  // Makes a new material on each call, because the top and bottom coats of a cone are dipped
  // separately and need a _Height of their own. It starts at -1, below the range of either dip.
  auto coat = [] {
    auto m = std::make_shared<Material>("Bumped");
    m->SetColor({0.3f, 0.18f, 0.1f, 1});
    m->SetFloat("_Height", -1);
    return m;
  };
  auto top = assets.topCoat, bottom = assets.bottomCoat;
  // This pose undoes the turn in TopCoat: a mesh point at y lands at H - y, so the coat's rim at 0
  // returns to H and its inner end at 0.44 to 0.66.
  GameObject* dipTop = Part("DipTop", t, top, coat(), {0, H, 0}, {180, 0, 0});
  GameObject* dipBottom = Part("DipBottom", t, bottom, coat());
  dipTop->SetActive(false);
  dipBottom->SetActive(false);
  cone->dipTop = dipTop;
  cone->dipBottom = dipBottom;
  lv::Puff drip{.lifetime = 0.9f,
                .speedMin = 0.05f,
                .speedMax = 0.2f,
                .sizeMin = 0.035f,
                .sizeMax = 0.06f,
                .colour = {0.3f, 0.18f, 0.1f, 1},
                .gravity = 0.6f,
                .rate = 14,
                .angle = 10,
                .radius = R * 0.8f};
  cone->dripEffectTop = lv::Particles("DripTop", t, {0, H, 0}, drip, {90, 0, 0});
  // The same drops again for the tip, from a narrower source and fewer of them.
  drip.radius = 0.05f;
  drip.rate = 8;
  cone->dripEffectBottom = lv::Particles("DripBottom", t, {0, 0.02f, 0}, drip, {90, 0, 0});
  cone->dripEffectTop->main.duration = cone->dripEffectBottom->main.duration = 1.6f;
  cone->dripEffectTop->main.loop = cone->dripEffectBottom->main.loop = false;

  cone->fillPosition = kFillPosition;
  cone->fillRotation = Vec3(0);
  cone->dipPosition = kDipPosition;
  cone->dipRotation = kDipRotation;
  cone->flipRotation = kDipRotation;
  // For the top dip the cone hangs open end down, its origin at the tip, so the rim is H below the
  // origin. At 1.55 the rim touches the surface at 0.45, and at 1.21 it is kDipDepth under. For
  // the bottom dip the tip leads, so H drops out: 0.45 and 0.11.
  cone->topDipStartHeight = kDipSurface + H;
  cone->topDipLowerHeight = kDipSurface + H - kDipDepth;
  cone->bottomDipStartHeight = kDipSurface;
  cone->bottomDipLowerHeight = kDipSurface - kDipDepth;
  // Coat heights at the start and end of a dip. Both start below 0, so no coat shows before the
  // dip, and end at 0.4, short of the 0.44 the coat meshes cover.
  cone->topDipValues = {-0.05f, kCoatReach};
  cone->bottomDipValues = {-0.02f, kCoatReach};
  return go;
}

std::shared_ptr<const AnimatorController> RollController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    // Half rises to 100 at 1.25 s and falls back to 0 while Roll rises from 0 to 100 at 2.5 s.
    // Both shapes are offsets from the flat sheet, so in the second half one has to fade as the
    // other grows; together at full weight they would add up to neither shape.
    auto clip = std::make_shared<AnimationClip>("Roll", false);
    // Curled half-way by the middle of the roll, then closed into the cone.
    clip->SetCustomCurve(
        "", "blendShape.Half",
        AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(kRollSeconds / 2, 100, 0, 0), Keyframe(kRollSeconds, 0, 0, 0)}));
    clip->SetCustomCurve(
        "", "blendShape.Roll",
        AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(kRollSeconds / 2, 0, 0, 0), Keyframe(kRollSeconds, 100, 0, 0)}));
    clip->SetLength(kRollSeconds);
    auto c = std::make_shared<AnimatorController>();
    c->name = "ConeRoll";
    // Starts at 0, so the roll stands still until something raises Speed. The state below refers
    // to the parameter by this exact name.
    c->AddFloat("Speed", 0);
    AnimatorState& roll = c->AddState("Roll", clip);
    roll.speedParameter = "Speed";
    roll.loop = false;
    return c;
  });
  return controller.Get();
}

// A tray design returns the cone itself. A rolled one returns the sheet as the root, with the cone
// beneath it, so there the IceCreamCone component is on a child and not on the returned object.
GameObject* BuildCone(const ConeDesign& d) {
  if (!d.rolled) return BuildFinishedCone(d, "Cone");
  GameObject* sheet = GameObject::Create("ConeSheet");
  auto* skin = sheet->AddComponent<SkinnedMeshRenderer>(DoughSheet());
  skin->SetSharedMaterial(Patterned(d));
  auto* anim = sheet->AddComponent<Animator>();
  anim->controller = RollController();
  anim->SetEnabled(false);
  GameObject* cone = BuildFinishedCone(d, "Cone");
  cone->transform()->SetParent(sheet->transform(), false);
  // Both tips are at the sheet's origin, so this turn alone lays the cone over the fully rolled
  // sheet.
  cone->transform()->SetLocalRotation(RolledRotation());
  cone->SetActive(false);
  return sheet;
}

// ---- The press molds.

struct MoldParts {
  GameObject* root;
  game::IceCreamConeMold* mold;
};

MoldParts MoldBase(game::ConeMoldType type) {
  GameObject* go = GameObject::Create("ConeMold");
  auto* mold = go->AddComponent<game::IceCreamConeMold>();
  mold->moldType = type;
  return {go, mold};
}

// Splash, steam and the revenge effects over the liquid at `surface`.
void MoldEffects(game::IceCreamConeMold* mold, float surface, float spread) {
  Transform* t = mold->transform();
  lv::Puff splash{.lifetime = 0.45f,
                  .speedMin = 0.8f,
                  .speedMax = 1.6f,
                  .sizeMin = 0.04f,
                  .sizeMax = 0.08f,
                  .gravity = 1.2f,
                  .rate = 40,
                  .angle = 35,
                  .radius = 0.06f,
                  .loop = true};
  mold->splashEffects = lv::Particles("Splash", t, {0, surface + 0.02f, 0}, splash);
  splash.rate = 16;
  splash.sizeMin = 0.02f;
  splash.sizeMax = 0.035f;
  splash.angle = 60;
  // Smaller, slower-flowing drops over a wider angle, parented to the splash so they share its
  // place.
  lv::Particles("Droplets", mold->splashEffects->transform(), Vec3(0), splash, Vec3(0));
  lv::Puff steam{.lifetime = 1.6f,
                 .speedMin = 0.3f,
                 .speedMax = 0.7f,
                 .sizeMin = 0.2f,
                 .sizeMax = 0.42f,
                 .colour = {1, 1, 1, 0.55f},
                 .gravity = -0.04f,
                 .rate = 26,
                 .angle = 15,
                 .radius = spread,
                 .loop = true};
  mold->steamEffects = lv::Particles("Steam", t, {0, surface + 0.3f, 0}, steam);
  // Off at the start, unlike the splash, which is left active here.
  mold->steamEffects->gameObject()->SetActive(false);
  for (float x : {-0.45f, 0.45f}) {
    mold->poisonEffects.emplace_back(lv::NamedEffect("Poison", t, {x, surface + 0.05f, 0}, 0.8f));
    mold->fireEffects.emplace_back(lv::NamedEffect("Fire", t, {x, surface + 0.05f, 0}, 0.8f));
  }
}

// A lid hinged at the back edge (z = hingeZ), open at the start.
GameObject* Lid(Transform* parent, float hingeY, float hingeZ, std::shared_ptr<Mesh> mesh, const Vec3& meshAt,
                const Color& colour) {
  // The returned object is the hinge, not the plate, so turning it swings the plate about the back
  // edge. meshAt must bring the plate forward by hingeZ for it to lie centred on the mold when
  // closed.
  GameObject* hinge = GameObject::Create("Lid", parent);
  hinge->transform()->SetLocalPosition({0, hingeY, hingeZ});
  Part("Lid Plate", hinge->transform(), std::move(mesh), Lit(colour), meshAt);
  static MadeAsset knob([] { return Shapes::Capsule(0.06f, 0.36f, 12, 4); });
  Part("Handle", hinge->transform(), knob.Get(), Lit({0.25f, 0.2f, 0.2f, 1}), meshAt + Vec3(0, 0.1f, -0.55f),
       {0, 0, 90});
  // The plate reaches toward -z from the hinge, so this lifts it upright and 15 degrees past
  // vertical. The builders give 0 as the angle the lid turns to.
  hinge->transform()->SetLocalEulerAngles({105, 0, 0});
  return hinge;
}

// The iron's pressing faces: a fine diamond grid of ribs, the pattern a rolled cone takes.
std::shared_ptr<Material> GridFace() {
  // One material shared by the plate and lid of every iron, so a change made to it through one
  // shows on the rest.
  static MadeAsset face([] {
    auto grid = TexturePatterns::Painted(128, [](float u, float v) {
      float d = std::min(TexturePatterns::LineDistance(u + v, 7), TexturePatterns::LineDistance(u - v, 7));
      // Full brightness up to a distance of 0.07 from a line, 0.55 from 0.13 on, and an even ramp
      // between: 0.1 gives 0.775.
      float shade = 0.55f + 0.45f * (1 - std::clamp((d - 0.07f) / 0.06f, 0.0f, 1.0f));
      return Color(kSteel.r * shade, kSteel.g * shade, kSteel.b * shade, 1);
    });
    grid->name = "Iron Grid";
    auto m = Lit({1, 1, 1, 1});
    m->SetMainTexture(grid);
    m->SetTextureScale("_MainTex", {3, 3});
    return m;
  });
  return face.Get();
}

// The hinge at the back of a round iron: two knuckles on a bracket, the lid's pin between them.
void Hinge(Transform* t, const Vec3& at, float spread) {
  static MadeAsset knuckle([] { return Shapes::Cylinder(0.09f, 0.3f, 16); });
  static MadeAsset pin([] { return Shapes::Cylinder(0.045f, 1, 12); });
  static MadeAsset bracket([] { return Shapes::Box({0.26f, 0.16f, 0.22f}); });
  auto dark = Lit({0.18f, 0.18f, 0.2f, 1}), steel = Lit(kSteel);
  for (float x : {-spread, spread}) {
    Part("Hinge Knuckle", t, knuckle.Get(), steel, at + Vec3(x, 0, 0), {0, 0, 90});
    Part("Hinge Bracket", t, bracket.Get(), dark, at + Vec3(x, -0.08f, -0.06f));
  }
  // A pin of length 1 stretched along its own axis. With spread 0.45 it is 1.2 long and ends at
  // 0.6, flush with the outer ends of the 0.3 long knuckles.
  Part("Hinge Pin", t, pin.Get(), steel, at, {0, 0, 90}, {1, spread * 2 + 0.3f, 1});
}

// The same iron serves every rolled design; the design's own pattern shows on the dough and the
// cone only.
GameObject* BuildIron(const ConeDesign& d) {
  (void)d;
  MoldParts p = MoldBase(game::ConeMoldType::Regular);
  Transform* t = p.root->transform();
  constexpr float kTop = 0.2f;
  const float slant = std::sqrt(H * H + R * R);
  static MadeAsset base([] { return Shapes::Cylinder(1.42f, kTop, 48); });
  static MadeAsset plate([] { return Shapes::Disc(1.32f, 48); });
  static MadeAsset grip([] { return Shapes::Capsule(0.07f, 0.7f, 12, 4); });
  Part("Iron", t, base.Get(), Lit(kIron), {0, kTop / 2, 0});
  Part("Plate", t, plate.Get(), GridFace(), {0, kTop + 0.002f, 0});
  Part("Grip", t, grip.Get(), Lit({0.2f, 0.16f, 0.16f, 1}), {-1.7f, kTop / 2, 0}, {0, 0, 90});
  // The slant, about 1.15, is also the dough sheet's radius, so the spread liquid covers what the
  // sheet will and stays inside the plate's 1.32. It is captured by value because the static maker
  // outlives this call.
  static MadeAsset liquidMesh([slant] { return Shapes::Cylinder(slant, 0.025f, 48); });
  GameObject* liquid =
      Part("Liquid", t, liquidMesh.Get(), Lit({1, 1, 1, 1}), {0, kTop + 0.014f, 0}, Vec3(0), {0.06f, 1, 0.06f});
  liquid->SetActive(false);
  p.mold->liquid = liquid;
  // The liquid is placed at 0.06 of its width, a puddle of radius 0.07; at scale 1 it has the full
  // radius.
  p.mold->liquidSpreadScale = Vec3(1);
  GameObject* spawn = GameObject::Create("ConeSpawn", t);
  spawn->transform()->SetLocalPosition({0, kTop + 0.004f, 0});
  p.mold->coneSpawnPosition = spawn->transform();
  static MadeAsset lidMesh([] { return Shapes::Cylinder(1.42f, 0.14f, 48); });
  // The hinge is at the base's back edge, z = 1.42, and the plate's centre is the same distance
  // forward, so the closed lid covers the base. Raising it by half its 0.14 thickness puts its
  // underside at the hinge.
  p.mold->moldTop = Lid(t, kTop + 0.02f, 1.42f, lidMesh.Get(), {0, 0.07f, -1.42f}, kIron);
  p.mold->topRotateAngle = Vec3(0);
  lv::Area("Cavity", t, {0, kTop + 0.15f, 0}, {2.5f, 0.25f, 2.5f}, "Ground");
  MoldEffects(p.mold, kTop, 1.0f);
  // Looks only, after the parts the mold names: the lid's gridded face, steel rims and the hinge.
  static MadeAsset rim([] { return Shapes::Torus(1.4f, 0.05f, 48, 8); });
  Part("Rim", t, rim.Get(), Lit(kSteel), {0, kTop, 0});
  Transform* lid = p.mold->moldTop->transform();
  // Turned over to face down and set just under the plate, so the two surfaces do not flicker. As
  // a child of the hinge it swings with the lid.
  Part("Lid Grid", lid, plate.Get(), GridFace(), {0, -0.004f, -1.42f}, {180, 0, 0});
  Part("Lid Rim", lid, rim.Get(), Lit(kSteel), {0, 0.14f, -1.42f});
  Hinge(t, {0, kTop + 0.02f, 1.48f}, 0.45f);
  return p.root;
}

GameObject* BuildTray(const ConeDesign& d) {
  MoldParts p = MoldBase(game::ConeMoldType::Filled);
  Transform* t = p.root->transform();
  // kWall and kSlab repeat the heights that AssetsOf gives the wall and liquid meshes; change them
  // together.
  constexpr float kFloor = 0.14f, kWall = 0.24f, kSlab = 0.2f;
  const DesignAssets& assets = AssetsOf(d);
  static MadeAsset tray([] { return Shapes::Box({2.3f, kFloor, 1.5f}); });
  Part("Tray", t, tray.Get(), Lit({0.55f, 0.78f, 0.95f, 1}), {0, kFloor / 2, 0});
  Part("Cavity Wall", t, assets.wall, Lit({0.45f, 0.68f, 0.9f, 1}), {0, kFloor, 0});
  Part("Cavity Floor", t, assets.floor, Lit({0.3f, 0.45f, 0.62f, 1}), {0, kFloor, 0});
  // The slab begins sunk in the tray with its top only 0.01 above the cavity floor, so filling
  // needs no change of shape, only a rise.
  GameObject* liquid = Part("Liquid", t, assets.liquid, Lit({1, 1, 1, 1}), {0, kFloor - kSlab + 0.01f, 0});
  liquid->SetActive(false);
  p.mold->liquid = liquid;
  GameObject* full = GameObject::Create("LiquidFull", t);
  // Puts the slab's top at 0.365, just 0.015 under the wall's edge at 0.38, a rise of 0.215 from
  // where it began.
  full->transform()->SetLocalPosition({0, kFloor + kWall - kSlab - 0.015f, 0});
  p.mold->liquidFillPos = full->transform();
  GameObject* spawn = GameObject::Create("ConeSpawn", t);
  // The tip goes to the outline's tip at -H / 2. The turn below takes the cone's y to x and its x
  // to -z, the same mapping as LyingOutline, so a bent banana lies in its own cavity.
  spawn->transform()->SetLocalPosition({-H / 2, kFloor + 0.12f, 0});
  // Lying along x, its front (-z) up.
  spawn->transform()->SetLocalRotation(glm::quat_cast(glm::mat3(Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, -1, 0))));
  p.mold->coneSpawnPosition = spawn->transform();
  static MadeAsset lidMesh([] { return Shapes::Box({2.3f, 0.1f, 1.5f}); });
  // Hinged at the wall's top and the tray's back edge, half of its 1.5 depth, so the closed lid
  // rests on the wall.
  p.mold->moldTop = Lid(t, kFloor + kWall, 0.75f, lidMesh.Get(), {0, 0.05f, -0.75f}, {0.45f, 0.68f, 0.9f, 1});
  p.mold->topRotateAngle = Vec3(0);
  lv::Area("Cavity", t, {0, kFloor + 0.15f, 0}, {1.2f, 0.3f, 0.7f}, "Ground");
  MoldEffects(p.mold, kFloor + 0.1f, 0.6f);
  return p.root;
}

const bool registered = [] {
  // CreamBody loads the dollops by these exact names. It does so when a cone is built, not while
  // the prefabs are being registered.
  Prefabs::Register("IceCreamCones/Dollop", [] { return BuildDollop("Dollop", Dollop(CreamKind::Plain), kCream); });
  Prefabs::Register("IceCreamCones/PoopDollop",
                    [] { return BuildDollop("PoopDollop", Dollop(CreamKind::Poop), kPoop); });
  Prefabs::Register("IceCreamCones/FlameDollop",
                    [] { return BuildDollop("FlameDollop", Dollop(CreamKind::Fire), kFlame); });
  Prefabs::Register("IceCreamCones/CreamStream", BuildStream);
  // The builders capture d by reference and run long after this loop. That holds because Designs()
  // returns a static list whose elements stay in place; a copy made in the loop would leave them
  // dangling.
  for (const ConeDesign& d : Designs()) {
    const std::string folder = "IceCreamCones/" + d.folder;
    // A cone and its mold come fresh for every level: they record their start when first shown.
    PoolManager::SetFreshEachSpawn(Prefabs::Register(folder + "/Cone", [&d] { return BuildCone(d); }));
    PoolManager::SetFreshEachSpawn(
        Prefabs::Register(folder + "/Mold", [&d] { return d.rolled ? BuildIron(d) : BuildTray(d); }));
  }
  return true;
}();

}  // namespace
}  // namespace content::cone
