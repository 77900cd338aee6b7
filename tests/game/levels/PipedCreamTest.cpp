// The piped cream: every rope and every piece cut from it is a closed solid whose faces and
// normals point out (a hole or a flipped face shows as a dark gap or an inside-out patch), and
// the cone's cream, laid at its stops, sits on the rim of each design, no wider than the rim, and
// peaks where the nozzle and shaker work; the waffle's and the cake's sit on what they top.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/levels/PipedCream.h"
#include "content/levels/cone/ConeShapes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/levels/kinds/IceCreamCone.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {
namespace {

using content::levels::PipedSwirl;
using engine::Mesh;
using engine::Vec3;

// Points welded by position, so a flat end's own copies of a ring count as the ring.
using Key = std::tuple<long, long, long>;
Key KeyOf(const Vec3& p) {
  return {std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f)};
}

// Empty when the mesh is a closed solid facing out; else what is wrong with it.
std::string SolidFault(const Mesh& m) {
  std::map<std::pair<Key, Key>, int> edges;
  const auto tris = m.triangles();
  double volume = 0;
  int inward = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec3 a = m.vertices[tris[i]], b = m.vertices[tris[i + 1]], c = m.vertices[tris[i + 2]];
    const Key ka = KeyOf(a), kb = KeyOf(b), kc = KeyOf(c);
    if (ka == kb || kb == kc || kc == ka) continue;  // a point of a cone's tip
    ++edges[{ka, kb}];
    ++edges[{kb, kc}];
    ++edges[{kc, ka}];
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    // The faces' side and the normals' agree.
    const Vec3 face = glm::cross(b - a, c - a);
    const Vec3 normals = m.normals[tris[i]] + m.normals[tris[i + 1]] + m.normals[tris[i + 2]];
    if (glm::dot(face, normals) < 0) ++inward;
  }
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) return "an edge is open or shared the wrong way";
  }
  if (volume <= 0) return "faces point in";
  // Where the rope winds into its peak a few faces fold inside it, out of sight; a flipped end or
  // normals turned inward would be many more.
  if (inward * 50 > static_cast<int>(tris.size() / 3)) return std::to_string(inward) + " faces against their normals";
  return "";
}

PipedSwirl Star() { return {}; }
PipedSwirl Round() {
  PipedSwirl s;
  s.ridges = 0;
  s.tall = 1;
  return s;
}
PipedSwirl DeepCut() {
  PipedSwirl s;
  s.ridges = 5;
  s.groove = 0.34f;
  s.twist = 1.4f;
  s.turns = 3;
  return s;
}

TEST(PipedCreamTest, EveryRopeAndEveryPieceIsAClosedSolidFacingOut) {
  struct Case {
    const char* name;
    PipedSwirl swirl;
    std::vector<float> cuts;
  };
  const std::vector<Case> cases{
      {"star", Star(), {}},
      {"round", Round(), {}},
      {"deep-cut", DeepCut(), {}},
      {"star cut at its start, middle and peak", Star(), {0, 0.5f, 1.05f}},
      {"deep-cut into many pieces", DeepCut(), {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pieces = content::levels::PipedSwirlPieces(c.swirl, c.cuts);
    ASSERT_EQ(pieces.size(), c.cuts.size() + 1);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(SolidFault(*pieces[i]), "") << "piece " << i;
  }
}

TEST(PipedCreamTest, ThePiecesMeetWithoutASeamInTheirShading) {
  // Where two pieces meet, the wall's points and normals are the same on both sides.
  const auto pieces = content::levels::PipedSwirlPieces(Star(), {0.5f});
  ASSERT_EQ(pieces.size(), 2u);
  const Vec3 along = glm::normalize(Star().At(0.501f) - Star().At(0.499f));
  std::map<Key, Vec3> first;
  for (size_t i = 0; i < pieces[0]->vertices.size(); ++i)
    if (std::fabs(glm::dot(pieces[0]->normals[i], along)) < 0.9f) first[KeyOf(pieces[0]->vertices[i])] = pieces[0]->normals[i];
  int shared = 0;
  for (size_t i = 0; i < pieces[1]->vertices.size(); ++i) {
    auto it = first.find(KeyOf(pieces[1]->vertices[i]));
    const Vec3 n = pieces[1]->normals[i];
    // The flat ends' own normals run along the rope; the walls' across it.
    if (it == first.end() || std::fabs(glm::dot(n, along)) > 0.9f) continue;
    ++shared;
    EXPECT_GT(glm::dot(it->second, n), 0.999f);
  }
  EXPECT_GE(shared, Star().ringPoints);
}

class CreamOnDessertTest : public GameFixture {};

// The stops' pieces as laid: every point in the cone's space.
std::vector<Vec3> LaidPoints(engine::GameObject* body, int& pieces) {
  std::vector<Vec3> points;
  engine::Transform* cone = body->transform()->parent();
  const engine::Mat4 toCone = glm::inverse(cone->localToWorldMatrix());
  pieces = body->transform()->childCount();
  for (int i = 0; i < pieces; ++i) {
    engine::Transform* stop = body->transform()->GetChild(i);
    const auto* filter = stop->GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) continue;
    const engine::Mat4 m = toCone * stop->localToWorldMatrix();
    for (const Vec3& v : filter->sharedMesh()->vertices) points.push_back(Vec3(m * engine::Vec4(v, 1)));
  }
  return points;
}

TEST_F(CreamOnDessertTest, TheLaidCreamSitsOnEveryDesignsRimAndPeaksUnderTheNozzle) {
  using content::cone::CreamKind;
  using content::cone::kConeHeight;
  using content::cone::kCreamTop;
  for (const content::cone::ConeDesign& d : content::cone::Designs()) {
    SCOPED_TRACE(d.folder);
    engine::GameObject* root = engine::Instantiate(engine::Prefabs::Load("IceCreamCones/" + d.folder + "/Cone"));
    ASSERT_TRUE(root);
    auto* cone = root->GetComponentInChildren<IceCreamCone>(true);
    ASSERT_TRUE(cone);
    const float rim = std::max(content::cone::kConeRadius, d.profile.front().x);
    struct Body {
      engine::GameObject* body;
      CreamKind kind;
    };
    for (const Body& b : {Body{cone->cream.get(), CreamKind::Plain}, Body{cone->poopCream.get(), CreamKind::Poop},
                          Body{cone->fireCream.get(), CreamKind::Fire}}) {
      ASSERT_TRUE(b.body);
      SCOPED_TRACE(b.body->name);
      int pieces = 0;
      const auto points = LaidPoints(b.body, pieces);
      ASSERT_EQ(pieces, content::cone::kCreamStops);
      float low = 1e9f, high = -1e9f, widest = 0;
      for (const Vec3& p : points) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        widest = std::max(widest, std::sqrt(p.x * p.x + p.z * p.z));
      }
      // Seated in the open end, not floating over it nor sunk into the cone.
      EXPECT_GT(low, kConeHeight - 0.15f);
      EXPECT_LT(low, kConeHeight + 0.02f);
      EXPECT_LE(widest, rim * 1.01f) << "wider than the rim";
      EXPECT_GT(widest, rim * 0.9f) << "leaves the rim bare";
      EXPECT_NEAR(high, kCreamTop + content::cone::CreamLift(b.kind), 0.02f);
      // Each piece ends where its stop is: the cream grows under the nozzle.
      for (int i = 0; i + 1 < pieces; ++i) {
        engine::Transform* stop = b.body->transform()->GetChild(i);
        const Mesh& piece = *stop->GetComponent<engine::MeshFilter>()->sharedMesh();
        Vec3 nearest(1e9f);
        for (const Vec3& v : piece.vertices)
          if (glm::length(v) < glm::length(nearest)) nearest = v;
        EXPECT_LT(glm::length(nearest) * stop->localScale().x, 0.03f) << "piece " << i << " is far from its stop";
      }
    }
    engine::Destroy(root);
    eng->Step();
  }
}

TEST_F(CreamOnDessertTest, TheWafflesAndTheCakesCreamSitOnWhatTheyTop) {
  // The waffle's cream on the top quarter of the stack; the cake's rosettes on the icing.
  engine::GameObject* waffle = engine::Instantiate(engine::Prefabs::Load("WaffleMolds/Square/Waffle"));
  ASSERT_TRUE(waffle);
  engine::Transform* cream = nullptr;
  for (auto* f : waffle->GetComponentsInChildren<engine::MeshFilter>(true))
    if (f->gameObject()->name == "Cream") cream = f->transform();
  ASSERT_TRUE(cream);
  const Mesh& swirl = *cream->GetComponent<engine::MeshFilter>()->sharedMesh();
  EXPECT_EQ(SolidFault(swirl), "");
  EXPECT_NEAR(swirl.bounds.min().y, 0, 0.03f) << "the swirl floats or sinks";
  EXPECT_GT(swirl.bounds.size().y, 0.4f) << "a flat cream";

  engine::GameObject* cake = engine::Instantiate(engine::Prefabs::Load("Levels/Regular/Openings/Cake"));
  ASSERT_TRUE(cake);
  int rosettes = 0;
  for (auto* f : cake->GetComponentsInChildren<engine::MeshFilter>(true)) {
    if (f->gameObject()->name != "Cream") continue;
    ++rosettes;
    const Mesh& m = *f->sharedMesh();
    EXPECT_EQ(SolidFault(m), "");
    EXPECT_NEAR(m.bounds.min().y, 0, 0.01f) << "a rosette floats over the icing or sinks in";
    EXPECT_GT(m.bounds.size().y / m.bounds.size().x, 0.6f) << "a flat disc";
  }
  EXPECT_EQ(rosettes, 4);
  engine::Destroy(waffle);
  engine::Destroy(cake);
  eng->Step();
}

}  // namespace
}  // namespace game::testing
