// "RenderDemo": a counter top with one of every procedural shape and material kind, a particle
// puff, the aim cursor and a painted mound, seen through a virtual camera. Used to look at the
// renderer and for the screenshot check.
#include <cmath>

#include "content/tools/ToolMeshes.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPaint.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/TexturePatterns.h"
#include "engine/render/VirtualCamera.h"

namespace {

using namespace engine;

// Turns its object slowly about the vertical axis, so the window shows something alive.
class Spin : public Component {
 public:
  // In degrees; at 30 a full turn takes 12 seconds.
  float degreesPerSecond = 30;
  // Scaling by the frame time keeps the rate the same at any frame rate. World space keeps the
  // axis vertical even if the object itself is tilted.
  void OnFrame() override { transform()->Rotate(Vec3(0, degreesPerSecond * Time::deltaTime(), 0), Space::World); }
};

// Paints a few syrup dabs over its mound on the first frame.
class SyrupDabs : public Component {
 public:
  // Expects a PaintSphere on the same object and uses it without a check, so Build has to add the
  // brush to whatever carries this component.
  void OnStart() override {
    auto* brush = GetComponent<PaintSphere>();
    Vec3 c = transform()->position();
    // The second argument is the up hint. It has to be something other than the vertical axis,
    // because a view direction of straight down would be parallel to that and leave the roll
    // undefined.
    Quat down = LookRotation(Vectors::Down, Vectors::Forward);
    for (int i = 0; i < 7; ++i) {
      float a = i * 0.9f;
      // i % 3 steps the distance from the centre through 0, 0.25 and 0.5 while the angle grows by
      // 0.9 radians. For i = 4 the dab lies 0.25 out at 3.6 radians; i = 0, 3 and 6 all fall on
      // the centre, so seven dabs cover five spots.
      brush->Paint(c + Vec3(std::cos(a) * 0.25f * (i % 3), 0.3f, std::sin(a) * 0.25f * (i % 3)), down);
    }
  }
};

// Makes a new material on each call, so a float or texture set on one object's material leaves the
// others alone. Without a texture the main texture is simply not set.
std::shared_ptr<Material> Mat(const char* shader, const Color& c, std::shared_ptr<Texture2D> tex = nullptr) {
  auto m = std::make_shared<Material>(shader);
  m->SetColor(c);
  if (tex) m->SetMainTexture(std::move(tex));
  return m;
}

// Returns the new object so that a caller can chain further components onto it, as the donut does
// with Spin. Angles are in degrees.
GameObject* Put(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, const Vec3& pos,
                const Vec3& euler = Vec3(0)) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->transform()->SetEulerAngles(euler);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(std::move(mat));
  return go;
}

// Sets up the view and lights, then lays out the rows by depth. The counter shot looks from
// negative z, so the back row is near z = 3, the middle at 0.9 and the front around -1.3.
void Build(Scene&) {
  RenderSettings::SetAmbientLight({0.42f, 0.40f, 0.45f, 1});

  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.98f, 0.86f, 0.80f, 1};
  cam->AddComponent<CameraBrain>()->defaultBlend = {CameraBlendStyle::EaseInOut, 1.5f};

  auto* shot = GameObject::Create("Counter Shot");
  shot->transform()->SetPosition({0, 10.5f, -9.5f});
  shot->transform()->LookAt(Vec3(0, 0, 0.8f));
  shot->AddComponent<VirtualCamera>()->lens.fieldOfView = 44;
  auto* close = GameObject::Create("Close Shot");
  close->transform()->SetPosition({0, 2.5f, -3});
  close->transform()->LookAt(Vec3(0, 0.5f, 0));
  close->AddComponent<VirtualCamera>()->lens.fieldOfView = 40;
  // Left inactive, so Counter Shot is the one active virtual camera when the scene starts.
  close->SetActive(false);

  auto* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -35, 0});
  sun->AddComponent<Light>()->color = {1, 0.96f, 0.9f, 1};
  auto* fill = GameObject::Create("Fill");
  fill->transform()->SetEulerAngles({20, 150, 0});
  auto* fillLight = fill->AddComponent<Light>();
  // A weak light from nearly the opposite heading (150 against the sun's -35 degrees), so sides
  // turned from the sun keep some shape.
  fillLight->intensity = 0.25f;

  // The counter.
  auto tiles = TexturePatterns::Checker(256, 8, {0.96f, 0.94f, 0.9f, 1}, {0.82f, 0.74f, 0.68f, 1});
  auto counter = Mat("Lit", Colors::White, tiles);
  // Slightly more repeats along the longer side of the 14 by 16 plane keep the checks close to
  // square.
  counter->SetTextureScale("_MainTex", {2, 2.4f});
  Put("Counter", Shapes::PlaneGrid(14, 16, 14, 16), counter, {0, 0, 3});

  // Back row: a jelly box, a checked scoop and a glass jar.
  Put("Jelly", Shapes::Box({1.1f, 1.1f, 1.1f}), Mat("Lit", {0.92f, 0.25f, 0.3f, 1}), {-2.4f, 0.55f, 3}, {0, 25, 0});
  auto scoop = TexturePatterns::Checker(64, 4, {1, 0.85f, 0.9f, 1}, {0.95f, 0.6f, 0.7f, 1});
  // The counter surface is at y = 0 and the mesh is centred, so its height is its radius, 0.7, to
  // make it rest there. The jar likewise sits at half of its 1.8 height.
  Put("Scoop", Shapes::Sphere(0.7f, 32, 24), Mat("Lit", Colors::White, scoop), {0, 0.7f, 3.2f});
  Put("Jar", Shapes::Cylinder(0.65f, 1.8f, 40), Mat("Transparent", {0.7f, 0.9f, 1, 0.35f}), {2.4f, 0.9f, 3});
  // Shares the jar's x and z, so it shows through the transparent wall.
  Put("Candy", Shapes::Capsule(0.2f, 0.8f), Mat("Lit", {0.3f, 0.7f, 0.35f, 1}), {2.4f, 0.4f, 3}, {0, 0, 70});

  // Middle row: a donut, an ice-cream cone with a bumped coat, a liquid puddle.
  Put("Donut", Shapes::Torus(0.55f, 0.22f, 48, 24), Mat("Lit", {0.95f, 0.72f, 0.35f, 1}), {-2.3f, 0.22f, 0.9f})
      ->AddComponent<Spin>();
  // 6.2832 is one full turn, giving eight whole waves across u and v; whole waves let opposite
  // edges of the texture meet without a seam.
  auto bumps = TexturePatterns::NormalMap(128, [](float u, float v) {
    return 0.04f * std::sin(u * 6.2832f * 8) * std::sin(v * 6.2832f * 8);
  });
  auto coat = Mat("Bumped", {0.86f, 0.6f, 0.35f, 1});
  coat->SetTexture("_BumpMap", bumps);
  // Turned half over about x, which puts the point down and the wide end up under the scoop.
  Put("Cone", Shapes::Cone(0.45f, 1.4f, 32), coat, {0, 0.75f, 0.9f}, {180, 0, 0});
  Put("Cone Scoop", Shapes::Sphere(0.47f, 32, 20), Mat("Lit", {0.55f, 0.33f, 0.2f, 1}), {0, 1.55f, 0.9f});
  // Bands of 8 rows: y = 0 to 7 gets the lighter brown, 8 to 15 the darker. The 64 rows hold four
  // of each, so the pattern also repeats evenly.
  auto stripes = Texture2D::Create(64, 64, [](int, int y) {
    return (y / 8) % 2 ? Color(0.55f, 0.3f, 0.15f, 1) : Color(0.65f, 0.38f, 0.2f, 1);
  });
  auto syrup = Mat("Liquid", Colors::White, stripes);
  syrup->SetFloat("_Speed", 0.2f);
  // Raised by 0.01 because a disc level with the counter would flicker against it.
  Put("Puddle", Shapes::Disc(0.8f, 48), syrup, {2.3f, 0.01f, 0.9f});

  // Front row: cookie-cutter shapes and a half-filled mould.
  Put("Star Cookie", Shapes::Extrude(Shapes::StarOutline(5, 0.5f, 0.22f), 0.18f), Mat("Lit", {0.95f, 0.8f, 0.45f, 1}),
      {-2.3f, 0, -1.2f}, {0, 15, 0});
  Put("Heart Cookie", Shapes::Extrude(Shapes::HeartOutline(1), 0.18f), Mat("Lit", {0.9f, 0.3f, 0.45f, 1}),
      {-1.15f, 0, -1.3f});
  Put("Flower Cookie", Shapes::Extrude(Shapes::FlowerOutline(6, 0.5f, 0.32f), 0.18f),
      Mat("Lit", {0.7f, 0.55f, 0.95f, 1}), {1.15f, 0, -1.3f});
  Put("Diamond Cookie", Shapes::Extrude(Shapes::DiamondOutline(0.6f, 1), 0.18f), Mat("Lit", {0.4f, 0.75f, 0.95f, 1}),
      {2.3f, 0, -1.2f}, {0, -20, 0});
  auto fillMat = Mat("Dissolve", {0.4f, 0.8f, 0.5f, 1});
  fillMat->SetFloat("_Height", 0.1f);
  Put("Mould Fill", Shapes::Cylinder(0.38f, 1, 32), fillMat, {0, 0.5f, -1.4f});
  // The 0.04 gap in radius keeps the wall from coinciding with the filling's side; both cylinders
  // stand on the counter.
  Put("Mould", Shapes::Cylinder(0.42f, 1.05f, 32), Mat("Transparent", {0.85f, 0.95f, 1, 0.3f}), {0, 0.525f, -1.4f});

  // A syrup-painted mound beside the cone.
  auto mound = content::tools::FlatteningMound(0.7f, 0.5f).mound;
  auto* snow = Put("Snow", mound, Mat("Lit", {0.97f, 0.98f, 1, 1}), {-0.9f, 0, 1.9f});
  auto* paint = snow->AddComponent<Paintable>();
  paint->textureSize = 128;
  auto* brush = snow->AddComponent<PaintSphere>();
  brush->radius = 0.3f;
  brush->blend.color = {0.85f, 0.1f, 0.25f, 1};
  // Goes on the same object as the brush, which it looks up there when it starts.
  snow->AddComponent<SyrupDabs>();

  // Sprinkles over the scoop, red to yellow or blue to green.
  auto* puff = GameObject::Create("Sprinkles");
  puff->transform()->SetPosition({0, 1.5f, 3.2f});
  // Pitching by -90 degrees points the emitter's forward axis straight up.
  puff->transform()->SetEulerAngles({-90, 0, 0});
  auto* ps = puff->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 1.6f;
  ps->main.startSpeed = MinMaxCurve(2, 3.5f);
  ps->main.startSize = 0.12f;
  ps->main.gravityModifier = 0.6f;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.startColor = MinMaxGradient(Gradient::TwoColors({1, 0.2f, 0.3f, 1}, {1, 0.9f, 0.2f, 1}),
                                       Gradient::TwoColors({0.2f, 0.5f, 1, 1}, {0.3f, 1, 0.5f, 1}));
  ps->shape.angle = 30;
  ps->shape.radius = 0.1f;
  // With a lifetime of 1.6 seconds this rate alone keeps about 64 sprinkles alive; the burst adds
  // 30 at time zero so the puff doesn't start empty.
  ps->emission.rateOverTime = 40;
  ps->emission.bursts = {{0, 30}};

  // The aim cursor: a ring projected down onto the counter.
  auto* cursor = GameObject::Create("Cursor");
  cursor->transform()->SetPosition({1.3f, 2.5f, 1.9f});
  cursor->transform()->SetEulerAngles({90, 0, 0});
  auto* pj = cursor->AddComponent<Projector>();
  // An orthographic projection keeps the ring the same size whatever the cursor's height above the
  // counter.
  pj->orthographic = true;
  pj->orthographicSize = 0.45f;
  // The ring is drawn white so that the material's colour alone decides its tint.
  pj->material = Mat("Projector", {0.15f, 0.55f, 1, 0.9f}, TexturePatterns::Ring(128, 0.62f, 0.92f, Colors::White));
}

// The variable exists only for its initialiser, which registers the scene during static
// initialisation, before main runs. Build itself is just handed over here, not called.
const bool registered = [] {
  SceneManager::Register("RenderDemo", Build);
  return true;
}();

}  // namespace
