// Every waffle mold's templates: "WaffleMolds/<type>/Mold", the iron (base, hinged lid, the dough
// that shows while it presses, the spawn point, steam); "WaffleMolds/<type>/Waffle", the waffle of
// the mold's outline in four quarter pieces (dynamic bodies tagged "Waffle"), each with its
// finished spread, the four stack poses and the whipped cream with its piping clip; and
// "WaffleMolds/<type>/Spread", the spreading tools' blob sized to a quarter.
#include <memory>
#include <string>

#include "content/levels/LevelKit.h"
#include "content/levels/PipedCream.h"
#include "content/levels/waffle/WaffleShapes.h"
#include "content/tools/ToolParts.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TexturePatterns.h"
#include "game/levels/kinds/Waffle.h"
#include "game/levels/kinds/WaffleAnim.h"
#include "game/levels/kinds/WaffleMold.h"

using namespace engine;
using content::tools::Lit;
using content::tools::Part;
namespace lv = content::levels;

namespace content::waffle {
namespace {

const char* const kTypes[] = {"Pie", "Heart", "Square", "Mickey", "Smiley", "Cat"};
const Color kIron{0.24f, 0.25f, 0.28f, 1};
const Color kBatter{0.96f, 0.8f, 0.5f, 1};
constexpr float kBaseHeight = 0.16f;
constexpr float kLidOpen = 100;  // degrees about x, the hinge at the far side
constexpr float kPipeSeconds = 2.2f;

// The waffle's grid of pockets, on the top of each piece (the caps' UVs span the piece).
std::shared_ptr<Texture2D> Grid() {
  static MadeAsset grid([] {
    return lv::Painted(64, [](float u, float v) {
      auto line = [](float t) {
        float f = t * 6 - std::floor(t * 6);
        return f < 0.18f;
      };
      float shade = line(u) || line(v) ? 1.0f : 0.8f;
      return Color{shade, shade, shade, 1};
    });
  });
  return grid.Get();
}

// The iron's pressing faces: a square grid of ribs round the pockets the waffle takes.
std::shared_ptr<Material> IronFace() {
  static MadeAsset face([] {
    auto t = lv::Painted(64, [](float u, float v) {
      float d = std::min(TexturePatterns::LineDistance(u, 6), TexturePatterns::LineDistance(v, 6));
      float shade = d < 0.1f ? 1.0f : 0.55f + 0.25f * d;
      return Color{0.42f * shade, 0.43f * shade, 0.46f * shade, 1};
    });
    auto m = Lit(Colors::White);
    m->SetMainTexture(t);
    return m;
  });
  return face.Get();
}

// Looks only: the gridded faces of base and lid, and the hinge the lid turns on.
void DressIron(Transform* t, Transform* lid, const std::vector<Vec2>& outline, GameObject* cavity) {
  if (auto* r = cavity->GetComponent<MeshRenderer>()) r->SetSharedMaterial(IronFace());
  Part("LidFace", lid, Shapes::Extrude(outline, 0.01f), IronFace(), {0, -0.005f, -(kWaffleRadius + 0.18f)},
       {180, 0, 0});
  static MadeAsset knuckle([] { return Shapes::Cylinder(0.07f, 0.22f, 16); });
  static MadeAsset pin([] { return Shapes::Cylinder(0.035f, 1.1f, 12); });
  auto steel = Lit({0.7f, 0.72f, 0.76f, 1});
  const Vec3 at{0, kBaseHeight, kWaffleRadius + 0.22f};
  for (float x : {-0.32f, 0.32f}) Part("HingeKnuckle", t, knuckle.Get(), steel, at + Vec3(x, 0, 0), {0, 0, 90});
  Part("HingePin", t, pin.Get(), steel, at, {0, 0, 90});
  // The lid's own handle, over the base's when closed: two handles and a hinge make an iron, not a pan.
  Part("LidHandle", lid, Shapes::Box({0.16f, 0.08f, 0.6f}), Lit({0.15f, 0.12f, 0.1f, 1}),
       {0, 0.06f, -2 * (kWaffleRadius + 0.18f) - 0.27f});
}

GameObject* BuildMold(const std::string& type) {
  GameObject* go = GameObject::Create("WaffleMold");
  Transform* t = go->transform();
  auto* mold = go->AddComponent<game::WaffleMold>();
  const auto outline = Outline(type);
  Part("Base", t, Shapes::Cylinder(kWaffleRadius + 0.18f, kBaseHeight, 40), Lit(kIron), {0, kBaseHeight / 2, 0});
  GameObject* cavity =
      Part("Cavity", t, Shapes::Extrude(outline, 0.01f), Lit({0.34f, 0.35f, 0.38f, 1}), {0, kBaseHeight, 0});
  Part("Handle", t, Shapes::Box({0.16f, 0.08f, 0.6f}), Lit({0.15f, 0.12f, 0.1f, 1}),
       {0, kBaseHeight / 2, -(kWaffleRadius + 0.45f)});
  // The lid turns about its hinge at the far side; closed it lies on the base.
  GameObject* hinge = GameObject::Create("Lid", t);
  hinge->transform()->SetLocalPosition({0, kBaseHeight, kWaffleRadius + 0.18f});
  Part("LidPlate", hinge->transform(), Shapes::Cylinder(kWaffleRadius + 0.18f, 0.1f, 40), Lit(kIron),
       {0, 0.05f, -(kWaffleRadius + 0.18f)});
  Part("LidKnob", hinge->transform(), Shapes::Sphere(0.09f, 12, 8), Lit({0.15f, 0.12f, 0.1f, 1}),
       {0, 0.13f, -(kWaffleRadius + 0.18f)});
  hinge->transform()->SetLocalEulerAngles({kLidOpen, 0, 0});
  mold->moldTop = hinge;
  mold->topRotateAngle = Vec3(0);
  // The dough poured into it, shown from the pour's spreading event.
  GameObject* dough = GameObject::Create("Dough", t);
  dough->transform()->SetLocalPosition({0, kBaseHeight + 0.01f, 0});
  auto* skin = dough->AddComponent<SkinnedMeshRenderer>(Shapes::Extrude(outline, 0.05f));
  skin->SetSharedMaterial(Lit(kBatter));
  dough->SetActive(false);
  mold->dough = dough;
  GameObject* spawn = GameObject::Create("WaffleSpawnPoint", t);
  spawn->transform()->SetLocalPosition({0, kBaseHeight + 0.01f, 0});
  mold->waffleSpawnPosition = spawn->transform();
  mold->steamEffects = lv::Particles("Steam", t, {0, kBaseHeight + 0.15f, 0},
                                     lv::Puff{.lifetime = 1.2f,
                                              .speedMin = 0.3f,
                                              .speedMax = 0.6f,
                                              .sizeMin = 0.12f,
                                              .sizeMax = 0.25f,
                                              .colour = {1, 1, 1, 0.5f},
                                              .rate = 18,
                                              .angle = 20,
                                              .radius = kWaffleRadius * 0.8f,
                                              .loop = true});
  mold->steamEffects->gameObject()->SetActive(false);
  DressIron(t, hinge->transform(), outline, cavity);
  return go;
}

// The piping bag's clip: down onto the stack, three rounds of a shrinking spiral, up; the cream
// grows under it; its last frame ends the stage.
std::shared_ptr<const AnimatorController> PipingController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto clip = std::make_shared<AnimationClip>("Pipe", false);
    std::vector<Keyframe> x, z, y;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
      float f = static_cast<float>(i) / kSteps, time = f * kPipeSeconds * 0.9f;
      float a = f * 6 * 3.14159265f, r = 0.3f * (1 - f);
      x.emplace_back(time, r * std::cos(a), 0, 0);
      z.emplace_back(time, r * std::sin(a), 0, 0);
      y.emplace_back(time, 0.35f + 0.3f * f, 0, 0);
    }
    y.emplace_back(kPipeSeconds, 0.9f, 0, 0);
    clip->SetCurve("Bag", CurveProperty::PositionX, AnimationCurve(x));
    clip->SetCurve("Bag", CurveProperty::PositionZ, AnimationCurve(z));
    clip->SetCurve("Bag", CurveProperty::PositionY, AnimationCurve(y));
    for (CurveProperty p : {CurveProperty::ScaleX, CurveProperty::ScaleY, CurveProperty::ScaleZ})
      clip->SetCurve("Cream", p, AnimationCurve({Keyframe(0, 0.05f, 0, 0), Keyframe(kPipeSeconds * 0.9f, 1, 0, 0)}));
    clip->SetLength(kPipeSeconds);
    clip->AddEvent(kPipeSeconds, "FinishWhippedCream");
    auto c = std::make_shared<AnimatorController>();
    c->name = "WafflePiping";
    AnimatorState& pipe = c->AddState("Pipe", clip);
    pipe.loop = false;
    return c;
  });
  return controller.Get();
}

// Whipped cream piped from a star nozzle along the bag's three shrinking rounds, to a peak; one
// mesh (it takes one material) that the clip grows.
std::shared_ptr<Mesh> CreamSwirl() {
  static MadeAsset swirl([] {
    const lv::PipedSwirl s{.baseRadius = 0.25f,
                           .topRadius = 0.03f,
                           .baseHeight = 0.085f,
                           .topHeight = 0.36f,
                           .turns = 3,
                           .thickness = 0.085f,
                           .topThickness = 0.055f,
                           .tail = 0.04f,
                           .peakLength = 0.05f,
                           .peak = 0.13f,
                           .twist = 1.5f};
    return lv::PipedSwirlMesh(s, "Cream Swirl");
  });
  return swirl.Get();
}

GameObject* BuildWaffle(const std::string& type) {
  GameObject* go = GameObject::Create("Waffle");
  Transform* t = go->transform();
  auto* waffle = go->AddComponent<game::Waffle>();
  GameObject* poses = GameObject::Create("StackPoses", t);
  waffle->stackPositions = poses->transform();
  for (int q = 0; q < kQuarters; ++q) {
    const Vec2 c = QuarterCentre(type, q);
    auto look = Lit(kBatter);
    look->SetMainTexture(Grid());
    GameObject* piece = Part("WafflePiece" + std::to_string(q), t, Shapes::Extrude(Quarter(type, q), kWaffleThickness),
                             look, {c.x, 0, c.y});
    // Not in the level's own layer, which ignores itself: stacked, each quarter lands on the
    // last one rather than falling through it to the plate.
    piece->tag = "Waffle";
    auto* body = piece->AddComponent<Rigidbody>();
    body->SetMass(0.3f);
    body->SetKinematic(true);
    // Dropped onto the stack it falls straight down and lands flat: a quarter landing off centre
    // at ten times gravity would tip over and slide off the stack.
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                         RigidbodyConstraints::FreezeRotation);
    auto* box = piece->AddComponent<BoxCollider>();
    box->SetSize({kWaffleRadius * 0.75f, kWaffleThickness, kWaffleRadius * 0.75f});
    box->SetCenter({0, kWaffleThickness / 2, 0});
    piece->AddComponent<game::WafflePiece>();
    waffle->wafflePieces.emplace_back(piece);
    GameObject* spread = Part("FinishedSpread", piece->transform(), Shapes::Extrude(Quarter(type, q, 0.07f), 0.015f),
                              Lit({0.45f, 0.26f, 0.16f, 1}), {0, kWaffleThickness + 0.002f, 0});
    spread->SetActive(false);
    waffle->finishedSpreads.emplace_back(spread);
    // Stacked: each quarter on the last, turned a quarter more, centred over the plate.
    GameObject* pose = GameObject::Create("Pose" + std::to_string(q), poses->transform());
    pose->transform()->SetLocalPosition({0, 0.04f + (kWaffleThickness + 0.02f) * static_cast<float>(q), 0});
    pose->transform()->SetLocalEulerAngles({0, 90.0f * static_cast<float>(q), 0});
  }
  // The piping bag over the stack, and the cream it leaves on the top quarter.
  GameObject* piping = GameObject::Create("Piping", t);
  piping->transform()->SetLocalPosition({0, kQuarters * kWaffleThickness + 0.01f, 0});
  GameObject* bag = GameObject::Create("Bag", piping->transform());
  bag->transform()->SetLocalPosition({0, 0.9f, 0});
  Part("Cone", bag->transform(),
       lv::Lathe({{0.0f, 0.0f}, {0.04f, 0.02f}, {0.2f, 0.5f}, {0.22f, 0.55f}, {0.0f, 0.56f}}, 24),
       Lit({0.95f, 0.95f, 1, 1}));
  Part("Tip", bag->transform(), Shapes::Cylinder(0.035f, 0.06f, 10), Lit({0.8f, 0.8f, 0.85f, 1}), {0, 0.01f, 0});
  GameObject* cream = Part("Cream", piping->transform(), CreamSwirl(), Lit({1, 0.98f, 0.94f, 1}));
  cream->SetActive(false);
  auto* anim = piping->AddComponent<Animator>();
  anim->controller = PipingController();
  anim->SetEnabled(false);
  piping->AddComponent<game::WaffleAnim>();
  piping->SetActive(false);
  waffle->whippedCreamAnim = anim;
  waffle->cream = cream;
  return go;
}

// The spreading tools' blob, sized to a quarter piece.
GameObject* BuildSpread() {
  const Prefab* blob = Prefabs::Load("Tools/WaffleSpread");
  GameObject* go = blob ? blob->Build() : nullptr;
  if (!go) return GameObject::Create("WaffleSpread");
  go->transform()->SetLocalScale(Vec3(kWaffleRadius * 0.75f / 0.42f * 0.55f));
  return go;
}

const bool registered = [] {
  for (const char* type : kTypes) {
    const std::string folder = std::string("WaffleMolds/") + type;
    const std::string name = type;
    Prefabs::Register(folder + "/Mold", [name] { return BuildMold(name); });
    PoolManager::SetFreshEachSpawn(Prefabs::Register(folder + "/Waffle", [name] { return BuildWaffle(name); }));
    PoolManager::SetFreshEachSpawn(Prefabs::Register(folder + "/Spread", BuildSpread));
  }
  return true;
}();

}  // namespace
}  // namespace content::waffle
