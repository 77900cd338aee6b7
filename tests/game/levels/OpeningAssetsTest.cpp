// The openings' pieces share the meshes, textures and controllers their builders make once. When
// every copy of a piece is gone an unload lets go of all of them, and the next copy is built as
// the first one was.
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {
namespace {

using engine::GameObject;

// What a copy is made of, as text (so a difference reads well), and a weak hold on each asset.
struct Made {
  // Runs in step with assets: each line added here is paired with one weak hold, so look[i] names
  // assets[i]. SharedWith and the expiry check index one by the other, so new kinds of asset must
  // be added to both.
  std::vector<std::string> look;
  // Held as const void so meshes, textures and controllers fit one list, and weakly so that a
  // record never keeps an asset alive through an unload.
  std::vector<std::weak_ptr<const void>> assets;
};

// Fixed at four decimals so two builds of the same mesh give equal text. Vertex positions count
// only through the bounds.
std::string Describe(const engine::Mesh& m) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(4) << m.vertices.size() << " vertices, " << m.subMeshCount()
      << " sub-meshes, bounds " << m.bounds.center.x << ' ' << m.bounds.center.y << ' ' << m.bounds.center.z << " / "
      << m.bounds.extents.x << ' ' << m.bounds.extents.y << ' ' << m.bounds.extents.z;
  for (const auto& sub : m.subMeshes) out << ' ' << sub.size();
  return out.str();
}

// Records the textures a material refers to, not the material itself. Values without a texture are
// passed over.
void AddTextures(Made& made, const std::string& where, const std::shared_ptr<engine::Material>& material) {
  if (!material) return;
  for (const auto& value : material->values()) {
    if (!value.texture) continue;
    made.look.push_back(where + " " + value.name + " " + std::to_string(value.texture->width()) + "x" +
                        std::to_string(value.texture->height()));
    made.assets.emplace_back(value.texture);
  }
}

// Null meshes and controllers are skipped: their empty weak holds would all compare as the same
// asset in SharedWith. The order of the lines matters, as the test compares whole lists.
Made Inspect(GameObject* root) {
  Made made;
  for (auto* f : root->GetComponentsInChildren<engine::MeshFilter>(true)) {
    if (!f->sharedMesh()) continue;
    made.look.push_back(f->gameObject()->name + " mesh " + Describe(*f->sharedMesh()));
    made.assets.emplace_back(f->sharedMesh());
  }
  for (auto* c : root->GetComponentsInChildren<engine::MeshCollider>(true)) {
    if (!c->sharedMesh()) continue;
    made.look.push_back(c->gameObject()->name + " collider " + Describe(*c->sharedMesh()));
    made.assets.emplace_back(c->sharedMesh());
  }
  for (auto* r : root->GetComponentsInChildren<engine::Renderer>(true))
    for (const auto& m : r->sharedMaterials()) AddTextures(made, r->gameObject()->name, m);
  for (auto* p : root->GetComponentsInChildren<engine::ParticleSystem>(true))
    AddTextures(made, p->gameObject()->name + " particles", p->material);
  for (auto* a : root->GetComponentsInChildren<engine::Animator>(true)) {
    if (!a->controller) continue;
    std::string states;
    for (const auto& layer : a->controller->layers())
      for (const auto& s : layer.states) states += " " + s.name;
    made.look.push_back(a->gameObject()->name + " controller " + a->controller->name + ":" + states);
    made.assets.emplace_back(a->controller);
  }
  return made;
}

// The lines of `b` whose asset `a` uses too.
std::vector<std::string> SharedWith(const Made& a, const Made& b) {
  std::vector<std::string> shared;
  // Two holds name the same asset when neither owner comes before the other. Unlike lock(), this
  // still works on expired holds, and b's copy is already destroyed when it is compared.
  for (size_t i = 0; i < b.assets.size(); ++i)
    for (const auto& mine : a.assets)
      if (!mine.owner_before(b.assets[i]) && !b.assets[i].owner_before(mine)) {
        shared.push_back(b.look[i]);
        // One match is enough: if a holds X, X, Y and b holds X, Z, the result is b's line for X,
        // once.
        break;
      }
  return shared;
}

class OpeningAssetsTest : public GameFixture {
 protected:
  // The record outlives its copy, so its text stays readable while its weak holds may already have
  // expired.
  Made BuildAndDestroy(const engine::Prefab* prefab) {
    GameObject* copy = engine::Instantiate(prefab);
    Made made = Inspect(copy);
    engine::Destroy(copy);
    eng->Step();
    return made;
  }
};

TEST_F(OpeningAssetsTest, APieceLetsGoOfItsAssetsOnceAllCopiesAreGoneAndIsBuiltTheSameAgain) {
  const char* pieces[] = {
      "Levels/Regular/Openings/Banana",
      "Levels/Regular/Openings/Cake",
      "Levels/Regular/Openings/Chip",
      "Levels/Regular/Openings/Doritos",
      "Levels/Regular/Openings/Chocolate",
      "Levels/Regular/Openings/Cookie",
      "Levels/Regular/Openings/Pizza",
      "Levels/Regular/Openings/Donut",
      "Levels/Regular/Openings/HotDog",
      "Levels/Regular/Openings/JellyCube",
      "Levels/Regular/Openings/Jelly",
      "Levels/Regular/Openings/Sweet",
      "Levels/Regular/Openings/MNM",
      "Levels/Regular/Openings/Watermelon",
      "Levels/Regular/Openings/Pepper",
      "Regular/Smash/MNM",
      "Regular/Smash/HotDog",
      "Regular/Smash/Cake",
      "Regular/Smash/Poop",
      "Regular/Smash/Donut",
      "Regular/Smash/Pizza",
      "Regular/Smash/HotPepper",
      "Regular/Smash/Scoop",
  };
  for (const char* path : pieces) {
    SCOPED_TRACE(path);
    engine::LogCapture log;
    const engine::Prefab* prefab = engine::Prefabs::Find(path);
    ASSERT_NE(prefab, nullptr);
    // This copy stays alive through the first unload, so its assets are in use at that point.
    GameObject* kept = engine::Instantiate(prefab);
    const Made first = Inspect(kept);
    ASSERT_FALSE(first.look.empty()) << "a piece with nothing to draw";
    // The baseline: what a second copy has in common with the kept one before any unload.
    const std::vector<std::string> shared = SharedWith(first, BuildAndDestroy(prefab));
    EXPECT_FALSE(shared.empty()) << "copies share what the builder makes once";
    engine::AssetCaches::UnloadUnused();
    // Had the unload dropped an asset in use, a third copy would get a new one and its line would
    // be missing here.
    EXPECT_EQ(SharedWith(first, BuildAndDestroy(prefab)), shared) << "an unload let go of what a copy still uses";

    engine::Destroy(kept);
    // The frame runs between the destroy and the unload, so the copy is gone before unused assets
    // are looked for.
    eng->Step();
    engine::AssetCaches::UnloadUnused();
    for (size_t i = 0; i < first.assets.size(); ++i)
      EXPECT_TRUE(first.assets[i].expired()) << "still held with no copy left: " << first.look[i];
    // Only the text can match here, since the first assets have expired and these are new ones.
    EXPECT_EQ(BuildAndDestroy(prefab).look, first.look) << "built again after the unload";
    EXPECT_EQ(log.Errors(), 0);
  }
}

}  // namespace
}  // namespace game::testing
