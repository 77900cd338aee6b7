// The regular level's one-time assets (meshes, fleck and ring textures, the roll's controllers)
// live while some copy uses them: once the last copy is gone an unload lets go of all of them,
// and the next copy is built again with the same shapes, without errors.
#include <memory>
#include <string>
#include <vector>

#include "RegularFixture.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game::testing {
namespace {

using engine::GameObject;

// What a copy draws and collides with, and weak handles on the made assets behind it.
struct Made {
  // Shapes are plain copied values, so they can still be compared after the mesh they describe has
  // been freed.
  struct Shape {
    std::string where;
    size_t vertices = 0, indices = 0;
    engine::Vec3 centre{0}, size{0};
  };
  std::vector<Shape> shapes;
  // Weak handles to const void hold meshes, textures and controllers in one list without keeping
  // any of them alive; a strong pointer here would make the expiry check fail.
  std::vector<std::weak_ptr<const void>> assets;
};

void AddMesh(Made& made, const std::string& where, const std::shared_ptr<engine::Mesh>& mesh) {
  if (!mesh) return;
  made.shapes.push_back(
      {where, mesh->vertices.size(), mesh->triangles().size(), mesh->bounds.center, mesh->bounds.size()});
  made.assets.emplace_back(mesh);
}

// Only these two texture slots are looked at. A texture reached through two materials or both
// slots is recorded once per hit, so the list may hold repeats.
void AddTextures(Made& made, const std::shared_ptr<engine::Material>& material) {
  if (!material) return;
  for (const char* property : {"_MainTex", "_BaseTex"})
    if (auto texture = material->GetTexture(property)) made.assets.emplace_back(texture);
}

// The order of these passes matters: the test pairs the shapes of two surveys by index, so both
// must walk the copy the same way.
Made Survey(GameObject* root) {
  Made made;
  for (auto* filter : root->GetComponentsInChildren<engine::MeshFilter>(true))
    AddMesh(made, filter->gameObject()->name + " drawn", filter->sharedMesh());
  for (auto* collider : root->GetComponentsInChildren<engine::MeshCollider>(true))
    AddMesh(made, collider->gameObject()->name + " collider", collider->sharedMesh());
  for (auto* skinned : root->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    AddMesh(made, skinned->gameObject()->name + " skinned", skinned->sharedMesh());
    for (const auto& m : skinned->sharedMaterials()) AddTextures(made, m);
  }
  // Only textures are taken here, since drawn meshes were already recorded through their filters.
  for (auto* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true))
    for (const auto& m : renderer->sharedMaterials()) AddTextures(made, m);
  for (auto* projector : root->GetComponentsInChildren<engine::Projector>(true)) AddTextures(made, projector->material);
  for (auto* animator : root->GetComponentsInChildren<engine::Animator>(true))
    if (animator->controller) made.assets.emplace_back(animator->controller);
  return made;
}

class RegularMadeAssetsTest : public RegularFixture {
 protected:
  // The survey has to come before Destroy, while the copy's components still exist. What is
  // returned holds no strong reference, so the caller's unload sees only other owners.
  Made BuildAndDestroy(const std::string& path) {
    GameObject* copy = engine::Instantiate(engine::Prefabs::Load(path));
    EXPECT_NE(copy, nullptr);
    // EXPECT_NE does not stop the function, so this return avoids a null dereference; the empty
    // result then fails the caller's checks on shapes.
    if (!copy) return {};
    Made made = Survey(copy);
    engine::Destroy(copy);
    Frames(1);
    return made;
  }
};

TEST_F(RegularMadeAssetsTest, AnUnloadLetsGoOfWhatNoCopyUsesAndTheNextCopyIsTheSame) {
  std::vector<std::string> paths = {"Regular/Bottle", "Regular/LiquidDrop",      "Regular/ToppingShaker",
                                    "Regular/Roll",   "Regular/Bits/Watermelon", "Regular/Heaps/Cookie"};
  // Soft pieces share one base, hard ones their shards (the bar's squares are one mesh).
  for (const char* type : {"Jelly", "Watermelon", "Banana", "Cookie", "Doritos", "Chocolate"})
    paths.push_back("Regular/Smash/" + std::string(type));
  for (std::string_view topping : EnumNames<ToppingType>::names) paths.push_back("Toppings/" + std::string(topping));

  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // A new capture for each path spans both builds and the first unload, so an error is reported
    // under the path that raised it.
    engine::LogCapture log;
    Made first = BuildAndDestroy(path);
    // Without this, a copy with nothing to compare would pass unnoticed. A failed ASSERT leaves
    // the whole test, so later paths are not tried.
    ASSERT_FALSE(first.shapes.empty());
    engine::AssetCaches::UnloadUnused();
    for (const auto& asset : first.assets) EXPECT_TRUE(asset.expired()) << "kept after its last copy went";

    Made again = BuildAndDestroy(path);
    // Sizes must match before the loop, which indexes both lists up to the first one's length.
    ASSERT_EQ(again.shapes.size(), first.shapes.size());
    for (size_t i = 0; i < first.shapes.size(); ++i) {
      const Made::Shape &a = first.shapes[i], &b = again.shapes[i];
      SCOPED_TRACE(a.where);
      EXPECT_EQ(b.where, a.where);
      EXPECT_EQ(b.vertices, a.vertices);
      EXPECT_EQ(b.indices, a.indices);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.centre[k], a.centre[k], 1e-6f);
        EXPECT_NEAR(b.size[k], a.size[k], 1e-6f);
      }
    }
    // Only the number of handles can be compared, because the first build's assets should have
    // expired by now.
    EXPECT_EQ(again.assets.size(), first.assets.size());
    EXPECT_EQ(log.Errors(), 0);
    // Unloading again keeps the second copy's assets from carrying over into the next path's first
    // build.
    engine::AssetCaches::UnloadUnused();
  }
}

}  // namespace
}  // namespace game::testing
