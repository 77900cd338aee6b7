// The regular level's liquid bottle ("Regular/Bottle") and the drop a pourer can emit
// ("Regular/LiquidDrop"). The bottle stands left of the work spot on the pouring shot (camera 8,
// looking along -x, screen right +z): its first child tips its spout toward +z over the pieces,
// the label takes the liquid's texture, the stream falls from the spout onto the puddle, and the
// cursor marks where it lands. It enters from the left and leaves up and to the left.
#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/BottleController.h"
#include "game/levels/regular/LiquidDrop.h"

using namespace engine;
using content::tools::Lit;
using content::tools::Part;

namespace {

// The bottle's own shape, in the tilting part's space (the base at y = -0.35).
constexpr float kBodyRadius = 0.3f, kBodyHeight = 0.86f;
constexpr float kSpoutY = 0.86f;
// Tipped over toward +z, past level, so the spout points down at the pieces.
constexpr Vec3 kTilt{115, 0, 0};
// Where it pours from and its way in and out.
constexpr Vec3 kTarget{-0.3f, 1.5f, -0.98f};
constexpr Vec3 kEnterFrom{-0.3f, 1.5f, -4.5f};
constexpr Vec3 kLeaveTo{-0.3f, 4.2f, -4.5f};
// The stream lands a little beyond the tipped spout.
constexpr float kCursorZ = 0.98f;

ParticleSystem* Stream(GameObject* go, float angle, float speedMin, float speedMax, float sizeMin, float sizeMax,
                       float rate, float gravity, float lifetime) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.loop = true;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = MinMaxCurve(lifetime * 0.9f, lifetime);
  ps->main.startSpeed = MinMaxCurve(speedMin, speedMax);
  ps->main.startSize = MinMaxCurve(sizeMin, sizeMax);
  // The liquid's two gradients replace these when it is chosen.
  ps->main.startColor = MinMaxGradient(Gradient::TwoColors({1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}),
                                       Gradient::TwoColors({0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.85f, 0.85f, 1}));
  ps->main.gravityModifier = gravity;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = rate;
  ps->shape.angle = angle;
  ps->shape.radius = 0.03f;
  return ps;
}

GameObject* BuildBottle() {
  GameObject* root = GameObject::Create("Bottle");
  root->transform()->SetPosition(kEnterFrom);
  auto* bottle = root->AddComponent<game::BottleController>();

  GameObject* tilt = GameObject::Create("Tilt", root->transform());
  // The label first: it is the renderer that takes the liquid's bottle texture.
  static MadeAsset body([] { return Shapes::Cylinder(kBodyRadius, kBodyHeight, 32); });
  static MadeAsset shoulder([] { return content::regular::Tapered(kBodyRadius, 0.1f, 0.18f, 32); });
  static MadeAsset neck([] { return Shapes::Cylinder(0.095f, 0.14f, 20); });
  static MadeAsset cap([] { return Shapes::Cylinder(0.11f, 0.08f, 20); });
  static MadeAsset ring([] { return Shapes::Torus(0.1f, 0.018f, 24, 8); });
  Part("Label", tilt->transform(), body.Get(), Lit({1, 1, 1, 1}));
  auto plastic = Lit({0.96f, 0.97f, 1, 1});
  Part("Shoulder", tilt->transform(), shoulder.Get(), plastic, {0, kBodyHeight / 2 + 0.09f, 0});
  Part("Neck", tilt->transform(), neck.Get(), plastic, {0, kBodyHeight / 2 + 0.25f, 0});
  Part("Cap", tilt->transform(), cap.Get(), Lit({0.95f, 0.35f, 0.45f, 1}), {0, kSpoutY - 0.04f, 0});
  Part("Base Ring", tilt->transform(), ring.Get(), plastic, {0, -kBodyHeight / 2, 0}, Vec3(0), {2.9f, 1, 2.9f});

  // The spout looks out of the bottle's top, so the stream and the drops leave along it.
  GameObject* spout = GameObject::Create("PourPoint", tilt->transform());
  spout->transform()->SetLocalPosition({0, kSpoutY, 0});
  spout->transform()->SetLocalEulerAngles({-90, 0, 0});
  ParticleSystem* stream = Stream(spout, 1, 0.55f, 0.6f, 0.12f, 0.15f, 220, 1.6f, 0.42f);
  GameObject* droplets = GameObject::Create("Droplets", spout->transform());
  Stream(droplets, 14, 0.4f, 0.9f, 0.03f, 0.05f, 30, 2.2f, 0.4f);

  // The right hand holds the bottom of the body on the camera's side, leaving the label in view.
  GameObject* hand = GameObject::Create("HandPoint", tilt->transform());
  hand->transform()->SetLocalPosition({0.3f, -0.36f, -0.05f});
  hand->transform()->SetLocalEulerAngles({0, 0, 90});

  content::regular::Cursor(root->transform(), {0, 0, kCursorZ}, 0.22f, {1, 1, 1, 0.85f});

  bottle->HandPosition = hand->transform();
  bottle->PourPosition = spout->transform();
  bottle->TargetPosition = kTarget;
  bottle->EndLocation = kLeaveTo;
  bottle->TiltRotation = kTilt;
  bottle->inputMultiplier = 1;
  bottle->startMoveTime = 1;
  bottle->endMoveTime = 1;
  bottle->bottleRotateTime = 0.2f;
  bottle->CompleteTime = 3;
  bottle->liquidSpeedWhilePouring = 0.6f;
  bottle->liquidSpreadScale = Vec3(1);
  bottle->liquidParticles = stream;
  bottle->liquidDropPrefab = Prefabs::Load("Regular/LiquidDrop");
  bottle->liquidPourSpeed = 0.05f;
  // The first level's hint: a third of the way to pouring.
  bottle->startTiltRotation = {40, 0, 0};
  bottle->startTiltTime = 0.6f;
  bottle->startTiltDelay = 1.2f;
  return root;
}

GameObject* BuildLiquidDrop() {
  static MadeAsset mesh([] { return Shapes::Sphere(0.05f, 12, 8); });
  GameObject* go = GameObject::Create("LiquidDrop");
  go->layer = 2;  // Ignore Raycast: the soak ray looks through drops
  go->AddComponent<MeshFilter>(mesh.Get());
  go->AddComponent<MeshRenderer>(Lit({1, 1, 1, 1}));
  auto* collider = go->AddComponent<SphereCollider>();
  collider->SetRadius(0.05f);
  collider->SetTrigger(true);
  go->AddComponent<Rigidbody>()->SetMass(0.05f);
  go->AddComponent<game::LiquidDrop>();
  return go;
}

const bool registered = [] {
  // The drop first: the bottle's builder looks it up.
  Prefabs::Register("Regular/LiquidDrop", BuildLiquidDrop);
  Prefabs::Register("Regular/Bottle", BuildBottle);
  return true;
}();

}  // namespace
