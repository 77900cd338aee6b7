// "PullPlaneDemo": a tub of ice cream and a scooper that follows the finger over it. The cream
// swells up round the scooper and follows it; when the finger lifts, the scooper goes back to its
// rest beside the tub and the cream settles. Play it with data/scripts/pull_plane_demo.txt.
#include <algorithm>
#include <cstdio>

#include "content/demos/ToolDemoStage.h"
#include "content/tools/ToolParts.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "game/tools/VertexPullPlane.h"

using namespace engine;
using namespace content::demos;

namespace {

constexpr float kCreamHeight = 0.3f;
const Vec3 kScooperRest{1.7f, 0.7f, 0.5f};

// Plays the scoop stage's part: the scooper under the finger, the cream told where it is.
class PullPlaneDemoDriver : public Component {
 public:
  Ref<game::VertexPullInput> pull;
  Ref<game::VertexPullPlane> plane;
  Ref<Transform> scooper;

  void OnStart() override { log_("drag the scooper over the cream"); }

  void OnFrame() override {
    bool held = Input::touchCount() > 0 && Input::GetTouch(0).phase != TouchPhase::Ended;
    Vec3 at = kScooperRest;
    Camera* cam = Camera::main();
    if (held && cam) {
      Ray ray = cam->ScreenPointToRay(Vec3(Input::GetTouch(0).position, 0));
      if (ray.direction.y < -1e-4f) {
        Vec3 p = ray.origin + ray.direction * ((kCreamHeight - ray.origin.y) / ray.direction.y);
        at = {std::clamp(p.x, -1.1f, 1.1f), kCreamHeight + 0.3f, std::clamp(p.z, -0.8f, 0.8f)};
      }
    }
    scooper->SetPosition(at);
    pull->HandleInputPoint(at);

    float highest = 0, furthest = 0;
    for (size_t i = 0; i < plane->modifiedVertices.size(); ++i) {
      highest = std::max(highest, plane->modifiedVertices[i].y - plane->vertices[i].y);
      furthest = std::max(furthest, glm::length(plane->modifiedVertices[i] - plane->vertices[i]));
    }
    char line[96];
    if (held && highest > 0.05f && !swelling_) {
      swelling_ = true;
      std::snprintf(line, sizeof line, "cream swelling (%.2f high under the scooper)", highest);
      log_(line);
    }
    if (swelling_ && held) peak_ = std::max(peak_, highest);
    // Settled: every vertex is as close to its rest as the plane lets it come.
    float slack = Time::deltaTime() * plane->speed_VertexAnimation_Inverse + 1e-4f;
    if (swelling_ && !held && furthest <= slack && !settled_) {
      settled_ = true;
      std::snprintf(line, sizeof line, "cream settled (peak %.2f, now within %.3f of rest)", peak_, furthest);
      log_(line);
    }
  }

 private:
  DemoLog log_{"PullPlaneDemo"};
  bool swelling_ = false, settled_ = false;
  float peak_ = 0;
};

void Build(Scene&) {
  ToolStage stage = BuildToolStage(20, false);
  Transform* root = stage.root->transform();
  auto tub = content::tools::Lit({0.55f, 0.8f, 0.95f, 1});
  auto wall = [&](const Vec3& at, const Vec3& size) { content::tools::Part("Tub", root, Shapes::Box(size), tub, at); };
  wall({0, kCreamHeight / 2, -0.95f}, {2.6f, kCreamHeight + 0.1f, 0.1f});
  wall({0, kCreamHeight / 2, 0.95f}, {2.6f, kCreamHeight + 0.1f, 0.1f});
  wall({-1.25f, kCreamHeight / 2, 0}, {0.1f, kCreamHeight + 0.1f, 1.8f});
  wall({1.25f, kCreamHeight / 2, 0}, {0.1f, kCreamHeight + 0.1f, 1.8f});
  GameObject* cream = Instantiate(Prefabs::Load("Tools/CreamSurface"), Vec3(0, kCreamHeight, 0), QuatIdentity, root);

  GameObject* scooper = GameObject::Create("Scooper", root);
  scooper->transform()->SetPosition(kScooperRest);
  auto steel = content::tools::Lit({0.8f, 0.82f, 0.86f, 1});
  content::tools::Part("Bowl", scooper->transform(), Shapes::Sphere(0.12f), steel);
  content::tools::Part("Handle", scooper->transform(), Shapes::Cylinder(0.03f, 0.7f, 12),
                       content::tools::Lit({0.95f, 0.4f, 0.45f, 1}), {0, 0.27f, 0.19f}, {35, 0, 0});

  auto* driver = stage.root->AddComponent<PullPlaneDemoDriver>();
  driver->pull = cream->GetComponent<game::VertexPullInput>();
  driver->plane = cream->GetComponent<game::VertexPullPlane>();
  driver->scooper = scooper->transform();
}

const bool registered = [] {
  SceneManager::Register("PullPlaneDemo", Build);
  return true;
}();

}  // namespace
