// The builders' shared meshes and animator controllers are made when first asked for and let go
// of by an unload once no copy shows them: a piece built again after that looks as it did.
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/AssetCaches.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game::testing {
namespace {

using engine::GameObject;

// What a built piece shows: per object path, the mesh's size and bounds.
struct Shown {
  int vertices = 0, triangles = 0;
  engine::Vec3 center{0}, extents{0};
  bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.vertices << " vertices, " << s.triangles << " indices, extents " << s.extents.x << " " << s.extents.y << " "
      << s.extents.z;
}

struct Built {
  std::map<std::string, Shown> meshes;
  std::vector<std::weak_ptr<const void>> shared;  // its meshes and controllers
};

std::string PathOf(engine::Transform* t) {
  std::string path;
  for (; t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

void Note(Built& out, engine::Transform* at, const std::shared_ptr<engine::Mesh>& mesh) {
  if (!mesh) return;
  std::string path = PathOf(at);
  while (out.meshes.count(path)) path += "+";  // siblings of one name
  out.meshes[path] = {mesh->vertexCount(), static_cast<int>(mesh->triangles().size()), mesh->bounds.center,
                      mesh->bounds.extents};
  out.shared.push_back(mesh);
}

Built Look(GameObject* root) {
  Built out;
  for (auto* f : root->GetComponentsInChildren<engine::MeshFilter>(true)) Note(out, f->transform(), f->sharedMesh());
  for (auto* s : root->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
    Note(out, s->transform(), s->sharedMesh());
  for (auto* a : root->GetComponentsInChildren<engine::Animator>(true))
    if (a->controller) out.shared.push_back(a->controller);
  return out;
}

class RebuiltPiecesTest : public ToolFixture {};

TEST_F(RebuiltPiecesTest, APieceBuiltAfterItsSharedAssetsWereLetGoLooksTheSame) {
  const char* const prefabs[] = {
      "Tools/SoftPiece",        "Tools/PieceCube",    "Tools/SmashedHeap",        "Tools/WaffleSpread",
      "Tools/StarCut",          "Tools/SpatulaRig",   "Tools/CreamSurface",       "LevelScene/Hands",
      "Upgrades/SpatulaHolder", "Upgrades/CupHolder", "Customers/RevengeGiverEx",
  };
  for (const char* path : prefabs) {
    SCOPED_TRACE(path);
    const engine::Prefab* prefab = engine::Prefabs::Load(path);
    ASSERT_TRUE(prefab);
    GameObject* first = engine::Instantiate(prefab);
    Built before = Look(first);
    ASSERT_FALSE(before.meshes.empty());
    eng->DestroyNow(first);
    engine::AssetCaches::UnloadUnused();
    int kept = 0;
    for (const auto& w : before.shared) kept += !w.expired();
    EXPECT_EQ(kept, 0) << "assets still held with no copy of the piece left";

    GameObject* again = engine::Instantiate(prefab);
    Built after = Look(again);
    EXPECT_EQ(after.meshes, before.meshes);
    eng->Step();  // the rebuilt piece starts and plays a frame
    eng->DestroyNow(again);
  }
}

}  // namespace
}  // namespace game::testing
