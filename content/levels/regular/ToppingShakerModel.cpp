// The regular level's topping shaker ("Regular/ToppingShaker"), standing at the cup it tops: a jar
// held upside down with its holed cap below, showing the topping through its textured side; the
// jar is the container's first child, the part that jolts to throw pieces out. Below the cap are
// the box where pieces appear and the cursor that marks where they fall; around the cup the work
// area the drag stays in. The scene hands it the cup.
#include "content/levels/LevelKit.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/RegularToppingController.h"

using namespace engine;
using content::levels::Area;
using content::tools::Lit;
using content::tools::Part;

namespace {

// The container's height over the cup, and its scale: the jolt of 1.5 in its space is 0.6 here.
constexpr float kHoverHeight = 1.3f;
constexpr float kContainerScale = 0.4f;

GameObject* BuildShaker() {
  GameObject* root = GameObject::Create("ToppingShaker");
  auto* shaker = root->AddComponent<game::RegularToppingController>();

  GameObject* container = GameObject::Create("Container", root->transform());
  container->transform()->SetLocalPosition({0, kHoverHeight, 0});
  container->transform()->SetLocalScale(Vec3(kContainerScale));
  GameObject* shaking = GameObject::Create("Shaking", container->transform());
  Transform* s = shaking->transform();
  // The jar first: it is the renderer that shows the topping's container texture.
  static MadeAsset jar([] { return Shapes::Cylinder(0.5f, 1.0f, 32); });
  static MadeAsset cap([] { return content::regular::Tapered(0.42f, 0.56f, 0.3f, 32); });
  static MadeAsset rim([] { return Shapes::Torus(0.5f, 0.045f, 32, 8); });
  static MadeAsset holes([] { return Shapes::Disc(0.055f, 10); });
  Part("Jar", s, jar.Get(), Lit({1, 1, 1, 1}), {0, 0.35f, 0});
  auto metal = Lit({0.78f, 0.8f, 0.84f, 1});
  Part("Cap", s, cap.Get(), metal, {0, -0.3f, 0});
  Part("Rim", s, rim.Get(), metal, {0, -0.14f, 0});
  auto dark = Lit({0.18f, 0.18f, 0.2f, 1});
  content::levels::LidHoles(s, holes.Get(), dark, 0.22f, -0.452f);

  content::regular::Cursor(container->transform(), Vec3(0), 0.16f, {1, 1, 1, 0.9f});

  BoxCollider* spawnBox = Area("SpawnPoint", container->transform(), {0, -0.75f, 0}, {0.7f, 0.25f, 0.7f});
  // Its reach keeps the pieces' box over the cup's opening: a finger's travel is wider the
  // further back the shot, and pieces shaken at the far corners landed on the rim.
  BoxCollider* areaBox = Area("Boundry", root->transform(), {0, kHoverHeight, 0}, {0.4f, 0.6f, 0.4f});

  shaker->toppingContainer = container->transform();
  shaker->toppingSpawnPoint = spawnBox;
  shaker->boundry = areaBox;
  shaker->delay = 0.3f;
  shaker->inputMultiplier = 1.5f;
  shaker->maxRegularToppingCount = 8;
  shaker->finishRegularToppingCount = 12;
  return root;
}

const bool registered = [] {
  Prefabs::Register("Regular/ToppingShaker", BuildShaker);
  return true;
}();

}  // namespace
