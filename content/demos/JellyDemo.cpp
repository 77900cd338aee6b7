// "JellyDemo": the wobble components side by side on a counter. Hold the soft ball to press it,
// tap a crate (or any body) to knock it, drag anywhere to pull the blob along; the jelly blob and
// cube hang their vertices on springs, the worm's bones spring to each other, the droplets hang on
// the fluid's springs, the pudding wobbles on its sliding plate and the scraping jelly sits inert.
#include <cmath>

#include "content/demos/ToolDemoKit.h"
#include "content/demos/ToolDemoStage.h"
#include "content/tools/ToolParts.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/tools/CameraTouch.h"
#include "game/tools/Fluidbody.h"
#include "game/tools/JelloDeformer.h"
#include "game/tools/JelloMover.h"
#include "game/tools/JellyEffect.h"
#include "game/tools/JellyScrapping.h"
#include "game/tools/JellyTopConfig.h"
#include "game/tools/Jellybody.h"
#include "game/tools/Riggedbody.h"
#include "game/tools/Softbody.h"

namespace {

using namespace engine;

constexpr const char* kDemo = "JellyDemo";
constexpr int kActorsLayer = 8;
// Counted in physics steps and not in frames, so the report falls at the same point of the
// simulation whatever the frame rate.
constexpr int kReportAfterSteps = 360;

// The greatest distance between vertices of the same index, used as a measure of how far a body is
// bent. If one vertex of a mesh has moved by 0.3 and the others by less, the result is 0.3. Lists
// of different length are compared up to the shorter one, and an empty list gives 0.
float Furthest(const std::vector<Vec3>& now, const std::vector<Vec3>& rest) {
  float d = 0;
  for (size_t i = 0; i < now.size() && i < rest.size(); ++i) d = std::max(d, glm::length(now[i] - rest[i]));
  return d;
}

// Slides the pudding's plate to and fro, says what each press lands on, and reports every
// component's state once the jellies have been stepped for a while.
class JellyDemoDriver : public Component {
 public:
  // Build sets these once the component has been added. The code below tests each one before use,
  // so a body that is not there shows up in the report as 0 or "-".
  Ref<Transform> plate;
  Ref<game::Softbody> ball;
  Ref<game::Jellybody> blob;
  Ref<game::Jellybody> cube;
  Ref<game::Riggedbody> worm;
  Ref<game::Fluidbody> fluid;
  Ref<game::JelloDeformer> jello;
  Ref<game::JellyEffect> pudding;
  Ref<game::JellyScrapping> scraping;

  void OnStart() override {
    // The slide is measured from this position, so it has to be taken before OnFrame first moves
    // the plate.
    plateHome_ = plate ? plate->position() : Vec3(0);
    log_("hold the ball to press it, tap a body to knock it, drag to pull the blob");
  }

  void OnFrame() override {
    // Worked out afresh from the home position on each frame, so no error builds up. The plate
    // swings 0.35 to either side, from x 1.05 to 1.75, and a full swing takes 2 pi / 2.5, about
    // 2.5 seconds.
    if (plate) plate->SetPosition(plateHome_ + Vec3(0.35f * std::sin(2.5f * static_cast<float>(Time::time())), 0, 0));
    // True only in the frame the button goes down, so a long hold is logged once. The slide stands
    // above this return because it has to run in each frame.
    if (!Input::GetMouseButtonDown(0)) return;
    RaycastHit hit;
    Camera* camera = Camera::main();
    // The order of the tests matters: the ray needs a camera, and hit is read only after the cast
    // has found something. A press that meets no collider logs nothing.
    if (camera && Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit) && hit.collider)
      log_("pressed " + hit.transform()->gameObject()->name);
  }

  void OnPhysicsStep() override {
    // Compares with != so that the report is written once, on step 360, although the count goes on
    // rising.
    if (++steps_ != kReportAfterSteps) return;
    auto springs = [](game::Jellybody* j) { return j ? std::to_string(j->_springs.size()) : std::string("-"); };
    log_("soft ball dent " + std::to_string(ball ? Furthest(ball->_deformedVertices, ball->_originalVertices) : 0));
    log_("jelly blob " + springs(blob) + " springs over " + std::to_string(blob ? blob->_distinctVCount : 0) +
         " positions; cube " + springs(cube) + " springs over " + std::to_string(cube ? cube->_distinctVCount : 0));
    int bones = worm ? static_cast<int>(worm->_bones.size()) : 0;
    // The spring count is worked out from the number of bones, with each bone tied to each of the
    // others and both directions counted: 5 * 4 = 20 for this worm.
    log_("worm of " + std::to_string(bones) + " bones, " + std::to_string(bones * (bones - 1)) + " springs; " +
         std::to_string(fluid ? fluid->_droplets.size() : 0) + " droplets");
    // The pudding's wobble is measured against OriginalMesh, so that mesh is tested along with the
    // component; if either is null the report says 0.
    log_("blob lag " + std::to_string(jello ? Furthest(jello->_displacedVertices, jello->_originalVertices) : 0) +
         ", pudding wobble " +
         std::to_string(pudding && pudding->OriginalMesh ? Furthest(pudding->vertices, pudding->OriginalMesh->vertices)
                                                         : 0) +
         ", scraping touch points " + std::to_string(scraping ? scraping->touchPoints.size() : 0));
    log_("jellies stepped (" + std::to_string(steps_) + " physics steps)");
  }

 private:
  content::demos::DemoLog log_{kDemo};
  Vec3 plateHome_{0};
  int steps_ = 0;
};

// A vertex body of the jellies: light, floating, damped; it has no collider of its own.
GameObject* BuildJellyVertex() {
  // Without gravity a vertex is moved by its springs and does not sag under its own weight, and
  // the drag lets the swinging die down. At 0.05 it is light beside the jelly's own body of mass
  // 1.
  auto* v = GameObject::Create("JellyVertex");
  auto* rb = v->AddComponent<Rigidbody>();
  rb->SetMass(0.05f);
  rb->SetUseGravity(false);
  rb->SetDrag(2);
  return v;
}

// A droplet of the fluid: a small ball whose colour the fluid sets.
GameObject* BuildDroplet() {
  auto* d = content::tools::Part("Droplet", nullptr, Shapes::Sphere(0.13f, 12, 8), content::tools::Lit(Colors::White),
                                 Vec3(0));
  // The same radius as the drawn ball, so droplets meet where they are seen to touch.
  d->AddComponent<SphereCollider>()->SetRadius(0.13f);
  auto* rb = d->AddComponent<Rigidbody>();
  rb->SetMass(0.1f);
  rb->SetDrag(1.5f);
  return d;
}

GameObject* Body(GameObject* go, float mass) {
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(mass);
  return go;
}

void Build(Scene&) {
  // Names the layer only if "Actors" is not known yet, so a name given earlier is left as it is.
  // This comes before the scraping jelly is put on that layer.
  if (LayerMask::NameToLayer("Actors") < 0) LayerMask::SetLayerName(kActorsLayer, "Actors");
  Camera* camera = content::demos::CameraAndLights({0, 5.2f, -4.9f}, {0, 0, 0.9f}, {0.93f, 0.9f, 0.97f, 1});
  camera->gameObject()->AddComponent<game::CameraTouch>()->pressure = 60;
  camera->gameObject()->AddComponent<game::CameraTouchRandomForce>()->force = 120;

  // The box is 0.4 thick and centred at -0.2, which puts its top at y = 0. The heights of the
  // other bodies count from there; a crate 0.4 high, for instance, is placed at 0.2.
  auto* counter = content::tools::Part("Counter", nullptr, Shapes::Box({9, 0.4f, 9}),
                                       content::tools::Lit({0.7f, 0.62f, 0.56f, 1}), {0, -0.2f, 0.5f});
  counter->AddComponent<BoxCollider>()->SetSize({9, 0.4f, 9});

  // Middle row: the pressed ball, the jelly blob on its triangle springs, the all-pairs cube.
  auto* ball = content::tools::Part("Soft Ball", nullptr, Shapes::Sphere(0.55f, 24, 16),
                                    content::tools::Lit({0.95f, 0.5f, 0.6f, 1}), {-1.5f, 0.6f, 0.8f});
  ball->AddComponent<SphereCollider>()->SetRadius(0.55f);
  auto* softbody = ball->AddComponent<game::Softbody>();
  softbody->bounciness = 30;
  softbody->stiffness = 3;

  // Registered under this name at the bottom of the file during static setup, well before a scene
  // is built.
  const Prefab* jellyVertex = Prefabs::Load("Demos/JellyVertex");
  // Builds both jellies, which differ in mesh, colour, place and spring layout. They share a round
  // collider of 0.4, a little inside the blob's 0.45 and a little outside the cube's faces at
  // 0.35.
  auto jellyBody = [&](const char* name, std::shared_ptr<Mesh> mesh, const Color& c, const Vec3& at, bool triangles) {
    auto* go = content::tools::Part(name, nullptr, std::move(mesh), content::tools::Lit(c), at);
    go->AddComponent<SphereCollider>()->SetRadius(0.4f);
    Body(go, 1);
    auto* j = go->AddComponent<game::Jellybody>();
    j->_jellyVertex = jellyVertex;
    j->_springsOnTriangles = triangles;
    j->_spring = 30;
    j->_damper = 0.4f;
    return j;
  };
  // Triangle springs suit the blob, because springs between all pairs grow with the square of the
  // number of positions. The cube can afford them: its 8 corners make only 28 pairs.
  auto* blob = jellyBody("Jelly Blob", Shapes::Sphere(0.45f, 10, 7), {0.55f, 0.85f, 0.5f, 1}, {0, 0.9f, 0.8f}, true);
  auto* cube = jellyBody("Jelly Cube", Shapes::Box(Vec3(0.7f)), {0.95f, 0.75f, 0.3f, 1}, {1.5f, 0.9f, 0.8f}, false);

  // Back row: the droplets, the worm, the scraping jelly.
  auto* fluidObject = GameObject::Create("Fluid");
  fluidObject->transform()->SetPosition({-1.5f, 1.3f, 2.4f});
  // Kinematic, so the body stays at its height of 1.3 and gives the droplets a fixed point to hang
  // from instead of falling with them.
  fluidObject->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* fluid = fluidObject->AddComponent<game::Fluidbody>();
  fluid->_droplet = Prefabs::Load("Demos/Droplet");
  fluid->_dropletCount = 12;
  fluid->_spread = 0.35f;
  fluid->_spring = 12;

  auto* wormRoot = GameObject::Create("Worm");
  auto* worm = wormRoot->AddComponent<game::Riggedbody>();
  // The bones taper from a radius of 0.17 to 0.11 and stand 0.3 apart, from x -0.35 to 0.85, so
  // the first two overlap slightly and the later ones have small gaps. They enter _bones from the
  // thick end to the thin one.
  for (int i = 0; i < 5; ++i) {
    float r = 0.17f - 0.015f * i;
    auto* bone =
        content::tools::Part("Worm Bone " + std::to_string(i), wormRoot->transform(), Shapes::Sphere(r, 16, 12),
                             content::tools::Lit({0.7f, 0.5f, 0.9f, 1}), {-0.35f + 0.3f * i, 0.25f, 2.4f});
    bone->AddComponent<SphereCollider>()->SetRadius(r);
    worm->_bones.emplace_back(bone);
  }
  worm->_mass = 0.4f;
  worm->_spring = 25;

  auto* scrapeJelly = content::tools::Part("Scraping Jelly", nullptr, Shapes::Cylinder(0.4f, 0.5f, 20),
                                           content::tools::Lit({0.5f, 0.75f, 0.95f, 1}), {1.6f, 0.25f, 2.4f});
  scrapeJelly->layer = kActorsLayer;
  // Takes its place on the object before JellyScrapping is added, so the collider is already there
  // for that component.
  scrapeJelly->AddComponent<MeshCollider>();
  auto* scraping = scrapeJelly->AddComponent<game::JellyScrapping>();

  // Front row: crates to knock, the dragged blob, the pudding on its plate.
  for (int i = 0; i < 3; ++i) {
    // Centres at -1.6, -1.1 and -0.6 leave gaps of 0.1 between crates 0.4 wide, so a knocked crate
    // can run into its neighbour.
    auto* crate = content::tools::Part("Crate " + std::to_string(i), nullptr, Shapes::Box(Vec3(0.4f)),
                                       content::tools::Lit({0.75f, 0.55f, 0.35f, 1}), {-1.6f + 0.5f * i, 0.2f, -0.9f});
    crate->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f));
    Body(crate, 0.5f);
  }
  auto* jelloObject = content::tools::Part("Dragged Blob", nullptr, Shapes::Sphere(0.4f, 24, 16),
                                           content::tools::Lit({0.95f, 0.4f, 0.4f, 1}), {0.35f, 0.55f, -0.9f});
  auto* jello = jelloObject->AddComponent<game::JelloDeformer>();
  jello->pullForce = 2;
  jello->spring = 40;
  jello->damping = 4;
  jelloObject->AddComponent<game::JelloMover>()->sensitivity = 8;

  auto* plate = content::tools::Part("Plate", nullptr, Shapes::Cylinder(0.5f, 0.06f, 32),
                                     content::tools::Lit({0.95f, 0.95f, 0.97f, 1}), {1.4f, 0.03f, -0.9f});
  // A child of the plate, so the driver's slide carries it along and sets it wobbling. The local
  // height of 0.28 is half the plate's thickness, 0.03, plus half the pudding's height, 0.25,
  // which stands it on the plate.
  auto* puddingObject = content::tools::Part("Pudding", plate->transform(), Shapes::Cylinder(0.3f, 0.5f, 24),
                                             content::tools::Lit({0.98f, 0.78f, 0.35f, 1}), {0, 0.28f, 0});
  auto* pudding = puddingObject->AddComponent<game::JellyEffect>();
  pudding->Intensity = 1;
  pudding->stiffness = 0.12f;
  pudding->damping = 0.85f;
  puddingObject->AddComponent<game::JellyTopConfig>();

  // Made last, when the components it watches exist and can be handed over.
  auto* driver = GameObject::Create("Demo Driver")->AddComponent<JellyDemoDriver>();
  driver->plate = plate->transform();
  driver->ball = softbody;
  driver->blob = blob;
  driver->cube = cube;
  driver->worm = worm;
  driver->fluid = fluid;
  driver->jello = jello;
  driver->pudding = pudding;
  driver->scraping = scraping;
}

// Runs during static setup. The two prefab names must be the same as those Build loads for the
// jellies and the fluid.
const bool registered = [] {
  Prefabs::Register("Demos/JellyVertex", BuildJellyVertex);
  Prefabs::Register("Demos/Droplet", BuildDroplet);
  SceneManager::Register("JellyDemo", Build);
  return true;
}();

}  // namespace
