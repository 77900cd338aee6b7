// "SliceDemo": cakes on a table before a camera at the origin, so a drag's line and the view ray
// span the cut plane and a drag cuts along itself (cutting on while held); a chocolate dome that
// loses the triangle under each tap; a bar that dissolves along a line moving through it.
#include <algorithm>

#include "content/demos/ToolDemoKit.h"
#include "content/demos/ToolDemoStage.h"
#include "content/tools/ToolParts.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/tools/DissolveByLine.h"
#include "game/tools/MeshSlicer.h"
#include "game/tools/RemoveMeshTriangles.h"
#include "game/tools/SpatulaController.h"

namespace {

using namespace engine;

constexpr const char* kDemo = "SliceDemo";
constexpr float kTableTop = -2.2f;
constexpr float kDragPixels = 20;  // a press that moves less is a tap, and cuts nothing
constexpr float kLineDepth = 6;    // how far in front of the camera the drag's line is drawn
constexpr float kBarLeft = -1.2f, kBarRight = 1.2f;
constexpr float kBarSpeed = 0.9f;  // units per second of the dissolving line
constexpr float kBarRest = 1.5f;   // seconds the bar stays gone before it is whole again

// Turns drags into slice lines, parts what they cut, moves the dissolving line and says what
// happens: cuts, removed triangles, the bar gone.
class SliceDemoDriver : public Component {
 public:
  Ref<game::SpatulaController> spatula;
  Ref<MeshFilter> dome;
  Ref<game::DissolveByLine> dissolve;

  void OnStart() override {
    if (dome) domeTriangles_ = dome->sharedMesh()->triangles().size() / 3;
    log_("drag across the cakes to cut them, tap the dome, watch the bar");
  }

  void OnFrame() override {
    Slicing();
    CountDome();
    MoveLine();
  }

  // The spatula cuts in its own frame callback; by the end of the frame its cuts are in, and the
  // two parts of each are moved apart.
  void OnLateFrame() override {
    if (!spatula || spatula->lastCuts.empty()) return;
    for (auto& cut : spatula->lastCuts) spatula->SeparateMeshes(cut.positive, cut.negative, cut.localNormal);
    pieces_ += static_cast<int>(spatula->lastCuts.size());
    spatula->lastCuts.clear();
    log_("cakes cut (" + std::to_string(pieces_) + " pieces so far)");
  }

 private:
  void Slicing() {
    Camera* camera = Camera::main();
    if (!spatula || !camera) return;
    Vec3 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) pressedAt_ = at;
    if (!Input::GetMouseButton(0)) {
      spatula->Scrape = false;
      if (spatula->plane) spatula->plane->SetActive(false);
      return;
    }
    if (!spatula->Scrape && glm::length(Vec2(at - pressedAt_)) < kDragPixels) return;
    spatula->StartTrans->SetPosition(camera->ScreenToWorldPoint({pressedAt_.x, pressedAt_.y, kLineDepth}));
    spatula->EndTrans->SetPosition(camera->ScreenToWorldPoint({at.x, at.y, kLineDepth}));
    spatula->Scrape = true;
  }

  void CountDome() {
    if (!dome) return;
    size_t now = dome->sharedMesh()->triangles().size() / 3;
    if (now == domeTriangles_) return;
    log_("triangles gone: " + std::to_string(domeTriangles_ - now) + ", the dome keeps " + std::to_string(now));
    domeTriangles_ = now;
  }

  // The line runs through the bar; once all of it is cut away it waits, then starts again.
  void MoveLine() {
    if (!dissolve || !dissolve->origin || !dissolve->target) return;
    float reach = dissolve->distance * dissolve->interpolate, dt = Time::deltaTime();
    Vec3 o = dissolve->origin->position();
    if (!gone_) {
      o.x += kBarSpeed * dt;
      if (o.x + reach >= kBarRight) {
        gone_ = true;
        log_("bar dissolved (pass " + std::to_string(++passes_) + ")");
      }
    } else if ((restTime_ += dt) > kBarRest) {
      o.x = kBarLeft - reach;
      restTime_ = 0;
      gone_ = false;
    }
    dissolve->origin->SetPosition(o);
    dissolve->target->SetPosition(o + Vec3(1, 0, 0));
  }

  content::demos::DemoLog log_{kDemo};
  Vec3 pressedAt_{0};
  size_t domeTriangles_ = 0;
  int pieces_ = 0;
  int passes_ = 0;
  bool gone_ = false;
  float restTime_ = 0;
};

GameObject* BuildCake() {
  auto* cake = content::tools::Part("Cake", nullptr, Shapes::Cylinder(0.45f, 0.55f, 32),
                                    content::tools::Lit({0.93f, 0.55f, 0.62f, 1}), Vec3(0));
  cake->tag = "Sliceable";
  return cake;
}

// A hemisphere with a flat base: the top part of a sphere cut through its middle.
std::shared_ptr<Mesh> DomeMesh() {
  auto sphere = Shapes::Sphere(0.55f, 24, 16);
  auto dome = std::make_shared<Mesh>();
  game::SliceMesh(*sphere, Vectors::Up, Vec3(0)).positive.WriteTo(*dome);
  dome->name = "Dome";
  return dome;
}

void Build(Scene&) {
  Camera* camera = content::demos::CameraAndLights(Vec3(0), Vec3(0), {0.96f, 0.9f, 0.85f, 1});
  camera->transform()->SetEulerAngles({25, 0, 0});  // at the origin, looking down at the table

  content::tools::Part("Table", nullptr, Shapes::Box({6, 0.2f, 9}), content::tools::Lit({0.55f, 0.38f, 0.28f, 1}),
                       {0, kTableTop - 0.1f, 6});

  const Prefab* cakePrefab = Prefabs::Load("Demos/Cake");
  for (int i = 0; i < 3; ++i) {
    auto* cake = Instantiate(cakePrefab, Vec3(-1.1f + 1.1f * i, kTableTop + 0.275f, 5.5f), QuatIdentity);
    cake->name = "Cake " + std::to_string(i + 1);
  }
  auto* pieces = GameObject::Create("Pieces");

  // A drawing aid for the cut: a pale sheet shown in the cut plane while cutting.
  auto planeMat = content::demos::ShaderMaterial("Transparent", {1, 1, 1, 0.25f});
  auto* plane = content::tools::Part("Cut Plane", nullptr, Shapes::PlaneGrid(3, 3, 1, 1), planeMat, Vec3(0));
  plane->SetActive(false);
  auto* spatulaObject = GameObject::Create("Spatula");
  auto* spatula = spatulaObject->AddComponent<game::SpatulaController>();
  spatula->ObjectContainer = pieces->transform();
  spatula->StartTrans = GameObject::Create("Line Start", spatulaObject->transform())->transform();
  spatula->EndTrans = GameObject::Create("Line End", spatulaObject->transform())->transform();
  spatula->plane = plane;
  spatula->drawPlane = true;
  spatula->separation = 0.12f;

  // Two-sided, so the holes show the dome's inside.
  auto* dome =
      content::tools::Part("Dome", nullptr, DomeMesh(),
                           content::demos::ShaderMaterial("Dissolve", {0.45f, 0.27f, 0.18f, 1}), {0, kTableTop, 2.6f});
  dome->AddComponent<MeshCollider>()->SetSharedMesh(dome->GetComponent<MeshFilter>()->sharedMesh());
  dome->AddComponent<game::RemoveMeshTriangles>();

  auto* stand = content::tools::Part("Bar Stand", nullptr, Shapes::Box({2.8f, 0.5f, 0.5f}),
                                     content::tools::Lit({0.85f, 0.85f, 0.9f, 1}), {0, kTableTop + 0.25f, 9});
  auto barMat = content::demos::ShaderMaterial("DissolveLine", {0.98f, 0.85f, 0.3f, 1});
  content::tools::Part("Bar", nullptr, Shapes::Box({kBarRight - kBarLeft, 0.3f, 0.3f}), barMat,
                       {0, kTableTop + 0.65f, 9});
  auto* origin = GameObject::Create("Dissolve Origin", stand->transform());
  auto* target = GameObject::Create("Dissolve Target", stand->transform());
  origin->transform()->SetPosition({kBarLeft - 0.4f, kTableTop + 0.65f, 9});
  target->transform()->SetPosition(origin->transform()->position() + Vec3(1, 0, 0));
  auto* dissolve = stand->AddComponent<game::DissolveByLine>();
  dissolve->origin = origin->transform();
  dissolve->target = target->transform();
  dissolve->distance = 0.4f;
  dissolve->materials = {barMat};

  auto* driver = GameObject::Create("Demo Driver")->AddComponent<SliceDemoDriver>();
  driver->spatula = spatula;
  driver->dome = dome->GetComponent<MeshFilter>();
  driver->dissolve = dissolve;
}

const bool registered = [] {
  Prefabs::Register("Demos/Cake", BuildCake);
  SceneManager::Register("SliceDemo", Build);
  return true;
}();

}  // namespace
