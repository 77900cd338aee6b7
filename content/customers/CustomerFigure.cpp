/*
 * Builds a customer figure as a tree of scene objects from the colours and options in a Look.
 * Unscaled joint nodes carry the pose, and scaled mesh parts hang on them as leaves, so turning a
 * joint swings all that is below it. BuildCustomer starts at the hips, hangs legs and spine there,
 * then head and arms on the spine, and last hands the mounts, effects and extras to the Customer
 * component. Figures share their meshes and have one material per colour. The clips reach the
 * joints by path, so node names and nesting must agree with CustomerRig.h.
 */
#include "content/customers/CustomerFigure.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "content/customers/CustomerRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/core/Customer.h"

using namespace engine;

namespace content::customers {
namespace {

// Few segments: the customers are meant to look faceted.
struct Meshes {
  std::shared_ptr<Mesh> sphere = Shapes::Sphere(0.5f, 12, 8);
  // The capsules are made at their final size. Limbs use them unscaled and the torso is only
  // flattened in depth, while the other solids get their size from the scale given to Part.
  std::shared_ptr<Mesh> torso = Shapes::Capsule(0.58f, 1.9f, 12, 4);
  std::shared_ptr<Mesh> leg = Shapes::Capsule(0.2f, 2.0f, 10, 3);
  std::shared_ptr<Mesh> upperArm = Shapes::Capsule(0.16f, 0.95f, 10, 3);
  std::shared_ptr<Mesh> forearm = Shapes::Capsule(0.14f, 0.85f, 10, 3);
  std::shared_ptr<Mesh> box = Shapes::Box();
  std::shared_ptr<Mesh> cylinder = Shapes::Cylinder(0.5f, 1, 12);
  std::shared_ptr<Mesh> cone = Shapes::Cone(0.5f, 1, 12);
  std::shared_ptr<Mesh> ring = Shapes::Torus(0.15f, 0.025f, 16, 6);
};
// The set stays made while any figure shows one of its meshes.
bool Held(const Meshes& m) {
  using AssetCaches::Held;
  // A mesh added to the set must be added to this list too, or a figure showing only that mesh
  // would not count as holding the set.
  for (const auto* mesh : {&m.sphere, &m.torso, &m.leg, &m.upperArm, &m.forearm, &m.box, &m.cylinder, &m.cone, &m.ring})
    if (Held(*mesh)) return true;
  return false;
}
// Returns a copy of the set, so each caller shares ownership of the meshes. In a call such as
// Part(..., Shape().box, ...) the temporary set lives until the call has returned, which keeps the
// reference parameter valid.
Meshes Shape() {
  static MadeAsset meshes([] { return Meshes(); });
  return meshes.Get();
}

// Looks the material up by its exact colour components and makes it on first use. The map keeps
// each one for the rest of the run, and figures with the same colour share it, so changing a
// returned material would recolour them all.
std::shared_ptr<Material> Paint(const Color& color) {
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> cache;
  auto& material = cache[{color.r, color.g, color.b, color.a}];
  if (!material) {
    material = std::make_shared<Material>("Lit");
    material->SetColor(color);
  }
  return material;
}

const Color kBlack{0.08f, 0.07f, 0.08f, 1};
const Color kMouth{0.6f, 0.15f, 0.2f, 1};
const Color kGold{1.0f, 0.8f, 0.2f, 1};
const Color kShirt{0.95f, 0.95f, 0.93f, 1};

GameObject* Node(const char* name, Transform* parent, const Vec3& position, const Vec3& euler = Vec3(0)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  return go;
}

// The scale goes on the part's own object and would be passed on to children, so joints and mounts
// are made with Node instead and nothing is parented to a part.
GameObject* Part(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh, const Color& color,
                 const Vec3& position, const Vec3& scale = Vec3(1), const Vec3& euler = Vec3(0)) {
  GameObject* go = Node(name, parent, position, euler);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshFilter>(mesh);
  go->AddComponent<MeshRenderer>(Paint(color));
  return go;
}

// A ball of the given radii (the shared sphere has radius 0.5).
GameObject* Ball(const char* name, Transform* parent, const Color& color, const Vec3& position, const Vec3& radii,
                 const Vec3& euler = Vec3(0)) {
  // Doubling turns radii into scale: the skull's 0.62 becomes a scale of 1.24, and 0.5 * 1.24
  // gives 0.62 again.
  return Part(name, parent, Shape().sphere, color, position, radii * 2.0f, euler);
}

// Children 0 to 3 hold a cup, a popsicle, a rolled cone and the cone designs, which have one
// child per family of designs.
Transform* Mount(const char* name, Transform* parent, const Vec3& position, const Vec3& euler) {
  Transform* mount = Node(name, parent, position, euler)->transform();
  // The order of these calls gives the child indices named above, so a new holder must not be put
  // in between.
  Node("Cup", mount, {0, -0.15f, 0});
  Node("Popsicle", mount, {0, 0.1f, 0});
  Node("Rolled Cone", mount, {0, 0.05f, 0});
  Transform* designs = Node("Cone Designs", mount, {0, 0.05f, 0})->transform();
  Node("Fish", designs, {0, 0, 0.05f});
  Node("Tall", designs, {0, 0.1f, 0});
  Node("Hand", designs, {0, 0.05f, 0});
  Node("Tower", designs, {0, 0.15f, 0});
  return mount;
}

// Sits just in front of the mouth and starts switched off; the clips turn it on through its Active
// curve. The spreads are derived from the single values: a lifetime of 0.8 gives particles living
// 0.56 to 0.8 s.
GameObject* Effect(const char* name, Transform* head, const Vec3& euler, const Color& a, const Color& b, float speed,
                   float size, float lifetime, float gravity, float rate) {
  GameObject* go = Node(name, head, {0, 0.34f, 0.6f}, euler);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.startLifetime = MinMaxCurve(lifetime * 0.7f, lifetime);
  ps->main.startSpeed = MinMaxCurve(speed * 0.8f, speed * 1.2f);
  ps->main.startSize = MinMaxCurve(size * 0.6f, size);
  ps->main.startColor = MinMaxGradient(a, b);
  ps->main.gravityModifier = gravity;
  // Particles already in the air keep their own path when the head moves, instead of swinging
  // along with it.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = rate;
  ps->shape.angle = 12;
  ps->shape.radius = 0.08f;
  go->SetActive(false);
  return go;
}

void BuildHair(Transform* head, const Look& look) {
  const Color& c = look.hair;
  // The cap shared by all styles but Bald. It is slightly wider than the skull (0.685 against
  // 0.62) and its top at 1.285 clears the skull's 1.22, so Short needs nothing more.
  if (look.hairStyle != Hair::Bald) Ball("Hair", head, c, {0, 0.92f, -0.08f}, {0.685f, 0.365f, 0.685f});
  switch (look.hairStyle) {
    case Hair::Short: break;
    case Hair::Quiff: Ball("Quiff", head, c, {0, 1.18f, 0.3f}, {0.34f, 0.2f, 0.26f}, {-20, 0, 0}); break;
    case Hair::Spiky:
      // The spikes fan outward: i = 0 stands at x = -0.44 tilted 28 degrees to its own side, i = 2
      // upright in the middle, i = 4 mirrors the first. Odd ones sit 0.2 further back and lean the
      // other way.
      for (int i = 0; i < 5; ++i)
        Part("Spike", head, Shape().cone, c, {(i - 2) * 0.22f, 1.22f, 0.05f - (i % 2) * 0.2f}, {0.22f, 0.4f, 0.22f},
             {(i % 2) ? -20.0f : 10.0f, 0, (i - 2) * -14.0f});
      break;
    case Hair::Bald:
      Ball("Tuft", head, c, {-0.6f, 0.62f, -0.12f}, {0.12f, 0.18f, 0.2f});
      Ball("Tuft", head, c, {0.6f, 0.62f, -0.12f}, {0.12f, 0.18f, 0.2f});
      break;
    case Hair::Long: Ball("Long Hair", head, c, {0, 0.35f, -0.32f}, {0.72f, 0.85f, 0.38f}); break;
    case Hair::Bun: Ball("Bun", head, c, {0, 1.3f, -0.28f}, {0.28f, 0.28f, 0.28f}); break;
    case Hair::Ponytail:
      Ball("Tie", head, c, {0, 0.98f, -0.62f}, {0.18f, 0.18f, 0.18f});
      Ball("Ponytail", head, c, {0, 0.52f, -0.78f}, {0.17f, 0.45f, 0.17f}, {12, 0, 0});
      // Locks by the ears and a bow, so the face reads from the front too.
      Ball("Lock", head, c, {-0.6f, 0.55f, 0.05f}, {0.13f, 0.3f, 0.14f});
      Ball("Lock", head, c, {0.6f, 0.55f, 0.05f}, {0.13f, 0.3f, 0.14f});
      Ball("Bow", head, {1, 0.45f, 0.65f, 1}, {0.28f, 1.2f, 0.3f}, {0.1f, 0.07f, 0.04f}, {0, 0, 25});
      Ball("Bow", head, {1, 0.45f, 0.65f, 1}, {0.46f, 1.12f, 0.26f}, {0.1f, 0.07f, 0.04f}, {0, 0, -25});
      break;
    case Hair::Bob:
      Ball("Bob", head, c, {0, 0.62f, -0.2f}, {0.74f, 0.5f, 0.6f});
      Ball("Fringe", head, c, {0, 0.95f, 0.38f}, {0.5f, 0.14f, 0.16f});
      break;
  }
}

void BuildFace(Transform* head, const Look& look) {
  for (float side : {-1.0f, 1.0f}) {
    Ball("Eye", head, kBlack, {side * 0.22f, 0.66f, 0.55f}, Vec3(0.075f));
    // The tilt changes sign with the side, so both brows drop 6 degrees toward their outer ends.
    Part("Brow", head, Shape().box, look.hair, {side * 0.22f, 0.82f, 0.57f}, {0.2f, 0.045f, 0.05f},
         {0, 0, side * -6.0f});
    if (!look.male) Ball("Cheek", head, {1, 0.6f, 0.62f, 1}, {side * 0.36f, 0.46f, 0.5f}, {0.1f, 0.06f, 0.04f});
    if (look.glasses) Part("Lens", head, Shape().ring, kBlack, {side * 0.22f, 0.66f, 0.6f}, Vec3(1), {90, 0, 0});
  }
  if (look.glasses) Part("Bridge", head, Shape().box, kBlack, {0, 0.68f, 0.62f}, {0.14f, 0.03f, 0.03f});
  // Skin colour with green and blue lowered more than red, so the nose stands out a little redder
  // than the face.
  Ball("Nose", head, Color(look.skin.r * 0.95f, look.skin.g * 0.9f, look.skin.b * 0.88f, 1), {0, 0.52f, 0.62f},
       {0.07f, 0.08f, 0.07f});
  Ball("Mouth", head, kMouth, {0, 0.34f, 0.57f}, {0.13f, 0.04f, 0.04f});
  if (look.moustache) Ball("Moustache", head, look.hair, {0, 0.42f, 0.6f}, {0.2f, 0.05f, 0.06f});
  if (look.beard) Ball("Beard", head, look.hair, {0, 0.22f, 0.3f}, {0.5f, 0.3f, 0.36f});
}

GameObject* BuildCrown(Transform* head) {
  GameObject* crown = Node("VIP Crown", head, {0, 1.22f, -0.05f});
  Part("Band", crown->transform(), Shape().cylinder, kGold, {0, 0, 0}, {0.7f, 0.18f, 0.7f});
  for (int i = 0; i < 5; ++i) {
    // Five points 72 degrees apart, the first straight ahead at z = 0.3.
    float a = i * 72 * Mathf::Deg2Rad;
    Vec3 at{0.3f * std::sin(a), 0.2f, 0.3f * std::cos(a)};
    Part("Point", crown->transform(), Shape().cone, kGold, at, {0.16f, 0.26f, 0.16f});
    // Pushed out to 0.3 * 1.12 = 0.336, just within the band's radius of 0.35, so a gem of radius
    // 0.05 shows partly outside it.
    Ball("Gem", crown->transform(), {0.9f, 0.15f, 0.35f, 1}, at * 1.12f + Vec3(0, -0.18f, 0), Vec3(0.05f));
  }
  crown->SetActive(false);
  return crown;
}

GameObject* BuildBag(Transform* forearm) {
  GameObject* bag = Node("Bag", forearm, {0, -0.95f, 0});
  Part("Handle", bag->transform(), Shape().ring, {0.35f, 0.22f, 0.15f, 1}, {0, -0.05f, 0}, {1.2f, 2.0f, 1.2f},
       {0, 0, 90});
  Part("Pouch", bag->transform(), Shape().box, {0.55f, 0.3f, 0.2f, 1}, {0, -0.42f, 0}, {0.5f, 0.42f, 0.2f});
  return bag;
}

// One arm; side is -1 on the left.
Transform* BuildArm(Transform* spine, const Look& look, float side) {
  bool left = side < 0;
  Transform* arm = Node(left ? "ArmL" : "ArmR", spine, {side * 0.74f, 1.55f, 0})->transform();
  Ball("Shoulder", arm, look.top, {0, 0, 0}, Vec3(0.2f));
  Part("Upper Arm", arm, Shape().upperArm, look.top, {0, -0.42f, 0});
  // The node's origin is the elbow, and the forearm and hand hang below it, so bending it leaves
  // the upper arm in place. It is returned because whatever the hand carries is parented here.
  Transform* forearm = Node(left ? "ForearmL" : "ForearmR", arm, {0, -0.85f, 0})->transform();
  Part("Forearm", forearm, Shape().forearm, look.longSleeves ? look.top : look.skin, {0, -0.38f, 0});
  Ball("Hand", forearm, look.skin, {0, -0.84f, 0}, Vec3(0.17f));
  return forearm;
}

}  // namespace

GameObject* BuildCustomer(const std::string& name, const Look& look) {
  GameObject* root = GameObject::Create(name);
  // The clips set the hips to kHipHeight plus the pose's bob, so the figure is built at the height
  // it rests at.
  Transform* body = Node("Body", root->transform(), {0, kHipHeight, 0})->transform();
  Ball("Pelvis", body, look.bottom, {0, 0, 0}, {0.5f, 0.3f, 0.38f});
  if (look.skirt) Part("Skirt", body, Shape().cone, look.bottom, {0, -0.35f, 0}, {1.6f, 1.1f, 1.3f});
  for (float side : {-1.0f, 1.0f}) {
    Transform* leg = Node(side < 0 ? "LegL" : "LegR", body, {side * 0.28f, 0, 0})->transform();
    Part("Leg", leg, Shape().leg, look.skirt ? look.skin : look.bottom, {0, -1.0f, 0});
    Part("Shoe", leg, Shape().box, look.shoes, {0, -2.0f, 0.1f}, {0.36f, 0.2f, 0.6f});
  }

  Transform* spine = Node("Spine", body, {0, 0.1f, 0})->transform();
  // The flattening brings the chest to about 0.58 * 0.72 = 0.42 in front. The shirt at 0.4 and the
  // tie at 0.44 are placed by that, so that each shows over the layer beneath.
  Part("Torso", spine, Shape().torso, look.top, {0, 0.85f, 0}, {1, 1, 0.72f});
  if (look.jacket) Part("Shirt", spine, Shape().box, kShirt, {0, 1.2f, 0.4f}, {0.34f, 0.9f, 0.06f});
  if (look.tie) {
    Part("Tie", spine, Shape().box, {0.75f, 0.12f, 0.15f, 1}, {0, 1.08f, 0.44f}, {0.13f, 0.75f, 0.05f});
    Ball("Knot", spine, {0.75f, 0.12f, 0.15f, 1}, {0, 1.5f, 0.43f}, Vec3(0.08f));
  }
  Part("Neck", spine, Shape().cylinder, look.skin, {0, 1.85f, 0}, {0.34f, 0.35f, 0.34f});

  Transform* head = Node("Head", spine, {0, 1.95f, 0})->transform();
  Ball("Skull", head, look.skin, {0, 0.6f, 0}, Vec3(0.62f));
  BuildFace(head, look);
  BuildHair(head, look);
  // Pitched 35 degrees down with positive gravity, so the stream falls; the fire below points
  // slightly up and has negative gravity, so it rises.
  GameObject* vomit =
      Effect("Vomit", head, {35, 0, 0}, {0.55f, 0.72f, 0.18f, 1}, {0.72f, 0.78f, 0.3f, 1}, 3.0f, 0.22f, 0.8f, 0.7f, 70);
  GameObject* fire =
      Effect("Fire", head, {-8, 0, 0}, {1, 0.75f, 0.15f, 1}, {1, 0.25f, 0.05f, 1}, 4.0f, 0.34f, 0.45f, -0.3f, 90);

  BuildArm(spine, look, -1);
  // The path is relative to the spine and finds the node only once the left arm has been built.
  Transform* forearmL = spine->Find("ArmL/ForearmL");
  Transform* forearmR = BuildArm(spine, look, 1);

  auto* animator = root->AddComponent<Animator>();
  // The controllers for men and women have the same clips and differ only in name and in the sound
  // of catching fire.
  animator->controller = CustomerController(look.male);
  auto* customer = root->AddComponent<game::Customer>();
  customer->itemReceivePosition = Mount("Item Receive Position", spine, {0, 0.95f, 1.05f}, Vec3(0));
  // In the right palm, upright while the arm points ahead.
  customer->revengeReceivePosition = Mount("Revenge Receive Position", forearmR, {0, -0.88f, 0.12f}, {90, 0, 0});
  // The 90 degrees cancel the raised arm. In the plain reach pose the pitches of spine, arm and
  // elbow add up to 8 - 75 - 18 = -85, which leaves the item about 5 degrees off upright, sideways
  // turns aside.
  customer->bossReceivePosition = Mount("Boss Receive Position", forearmR, {0, -0.95f, 0.1f}, {90, 0, 0});
  customer->revengeEffects = {vomit, fire};
  // The crown is made hidden, and without look.crown or look.bag the matching field is not
  // assigned here.
  if (look.crown) customer->vipCrown = BuildCrown(head);
  if (look.bag) customer->extra = BuildBag(forearmL);
  return root;
}

}  // namespace content::customers
