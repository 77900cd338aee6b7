// The kind levels' templates build their shared meshes, textures and clips once and let them go
// when a level ends and nothing holds them. A copy built after that must come out as the first:
// the same meshes (vertices, triangles, bounds, blend shapes), textures and animator states.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Mesh;

std::string Format(const engine::Vec3& v) {
  char s[64];
  std::snprintf(s, sizeof s, "(%.4f %.4f %.4f)", v.x, v.y, v.z);
  return s;
}

// What a copy is built of, a line per mesh, texture and animator, named by where it sits; and
// every mesh it used, to tell whether they were let go of.
struct Built {
  std::vector<std::string> lines;
  std::vector<std::weak_ptr<Mesh>> meshes;
};

void AddMesh(Built& b, const std::string& where, const std::shared_ptr<Mesh>& m) {
  if (!m) return b.lines.push_back(where + ": no mesh");
  std::string line = where + ": '" + m->name + "' " + std::to_string(m->vertexCount()) + " vertices " +
                     std::to_string(m->triangles().size()) + " indices, bounds " + Format(m->bounds.center) + " " +
                     Format(m->bounds.extents);
  for (const auto& shape : m->blendShapes) line += " +" + shape.name;
  b.lines.push_back(line);
  b.meshes.emplace_back(m);
}

void Walk(engine::Transform* t, const std::string& path, Built& b) {
  GameObject* go = t->gameObject();
  if (auto* f = go->GetComponent<engine::MeshFilter>()) AddMesh(b, path + " filter", f->sharedMesh());
  if (auto* c = go->GetComponent<engine::MeshCollider>()) AddMesh(b, path + " collider", c->sharedMesh());
  if (auto* s = go->GetComponent<engine::SkinnedMeshRenderer>()) AddMesh(b, path + " skin", s->sharedMesh());
  if (auto* r = go->GetComponent<engine::Renderer>())
    for (const auto& m : r->sharedMaterials())
      if (auto tex = m ? m->mainTexture() : nullptr) {
        engine::Color mid = tex->GetPixel(tex->width() / 2, tex->height() / 3);
        b.lines.push_back(path + " texture " + std::to_string(tex->width()) + "x" + std::to_string(tex->height()) +
                          " " + Format({mid.r, mid.g, mid.b}));
      }
  if (auto* a = go->GetComponent<engine::Animator>()) {
    std::string line = path + " animator";
    if (a->controller)
      for (const auto& layer : a->controller->layers())
        for (const auto& state : layer.states)
          line += " " + state.name + "/" + (state.clip ? state.clip->name : "-") + "/" + std::to_string(state.length());
    b.lines.push_back(line);
  }
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    Walk(child, path + "/" + child->gameObject()->name, b);
  }
}

class KindTemplatesMadeAgainTest : public GameFixture {
 protected:
  Built Build(const std::string& path) {
    Built b;
    GameObject* go = engine::Instantiate(engine::Prefabs::Load(path));
    if (!go) return b;
    Walk(go->transform(), go->name, b);
    engine::Destroy(go);
    eng->Step();
    return b;
  }
};

TEST_F(KindTemplatesMadeAgainTest, ACopyBuiltAfterTheUnloadIsTheSameAsTheFirst) {
  const char* const kTemplates[] = {
      // Each ingredient has shapes of its own; the slices share theirs.
      "PopsicleIngredients/Kiwi",
      "PopsicleIngredients/Banana",
      "PopsicleIngredients/Orange",
      "PopsicleIngredients/Strawberry",
      "PopsicleIngredients/Blackberry",
      "PopsicleIngredients/Mango",
      "PopsicleIngredients/PumpkinCandy",
      "PopsicleIngredients/RainbowCandy",
      "PopsicleIngredients/GummyBear",
      "PopsicleIngredients/CandyCorn",
      "PopsicleIngredients/Poop",
      "PopsicleIngredients/HotPepper",
      "PopsicleMolds/Twirl",
      "Levels/PopsicleLevel",
      "Levels/SnowConeLevel",
      // A rolled design (the sheet with its blend shapes and roll clip) and each decorated one.
      "IceCreamCones/Pattern1/Cone",
      "IceCreamCones/Pattern1/Mold",
      "IceCreamCones/Fish/Cone",
      "IceCreamCones/Fish/Mold",
      "IceCreamCones/XmasTree/Cone",
      "IceCreamCones/Hand/Cone",
      "IceCreamCones/Banana/Cone",
      "IceCreamCones/EiffelTower/Cone",
      "IceCreamCones/Dollop",
      "IceCreamCones/PoopDollop",
      "IceCreamCones/FlameDollop",
      "IceCreamCones/CreamStream",
      "IceCreamCones/LiquidDrop",
      "WaffleIngredients/ChocolatePieces",
      "WaffleIngredients/StrawberryPieces",
      "WaffleMolds/Heart/Waffle",
      "Levels/WaffleLevel",
  };
  for (const char* path : kTemplates) {
    SCOPED_TRACE(path);
    engine::LogCapture log;
    const Built first = Build(path);
    ASSERT_FALSE(first.lines.empty()) << "nothing built";
    // With the copy gone only the caches hold its shared meshes; the unload lets go of them.
    std::vector<std::weak_ptr<Mesh>> kept;
    for (const auto& m : first.meshes)
      if (!m.expired()) kept.push_back(m);
    engine::AssetCaches::UnloadUnused();
    int letGo = 0;
    for (const auto& m : kept) letGo += m.expired() ? 1 : 0;
    EXPECT_GT(letGo, 0) << "nothing let go of: the second copy would reuse the first's meshes";

    const Built again = Build(path);
    EXPECT_EQ(log.Errors(), 0);
    ASSERT_EQ(again.lines.size(), first.lines.size());
    for (size_t i = 0; i < first.lines.size(); ++i) EXPECT_EQ(again.lines[i], first.lines[i]);
  }
}

}  // namespace
}  // namespace game::testing
