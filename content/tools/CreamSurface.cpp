// "Tools/CreamSurface": the ice cream in the scoop tub, a 40 x 40 plane that swells up round the
// scooper and settles behind it, on its own layer so the pull input's ray finds only it.
#include "content/tools/ToolParts.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/tools/VertexPullPlane.h"

using namespace engine;
using namespace content::tools;

namespace {

GameObject* BuildCreamSurface() {
  GameObject* go = GameObject::Create("Cream");
  go->layer = kCreamLayer;
  auto* filter = go->AddComponent<MeshFilter>(Shapes::PlaneGrid(2.4f, 1.8f, 40, 40));
  go->AddComponent<MeshRenderer>(Lit({0.98f, 0.82f, 0.58f, 1}));
  // The ray needs something to hit; the surface's rest height is y = 0.
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize({2.4f, 0.02f, 1.8f});
  box->SetCenter({0, -0.01f, 0});
  auto* plane = go->AddComponent<game::VertexPullPlane>();
  plane->targetFilter = filter;
  plane->touchRadius = 0.45f;
  plane->range_Swell = {0.08f, 0.3f};
  plane->curve_Pop = AnimationCurve::Smooth({{0, 0}, {0.45f, 0.55f}, {1, 1}});
  plane->maximum_Swell = {-0.05f, 0.28f};
  plane->speed_VertexAnimation = 2;
  plane->speed_VertexAnimation_Inverse = 0.6f;
  auto* input = go->AddComponent<game::VertexPullInput>();
  input->vertexPullPlane = plane;
  input->layer_Plane = 1 << kCreamLayer;
  return go;
}

const bool registered = [] {
  Prefabs::Register("Tools/CreamSurface", BuildCreamSurface);
  return true;
}();

}  // namespace
