// The pieces each shape cutter leaves, seen from above: every piece of a cutter has the same
// outline, that outline is nearest the shape the cut is named for, and no two cutters leave the
// same outline. Outlines are compared as footprints stretched over their own bounds, so size and
// spacing play no part.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/MeshFilter.h"
#include "game/tools/ShapeCutter.h"

namespace game::testing {
namespace {

using engine::Vec2;

constexpr int kSide = 40;
using Footprint = std::vector<bool>;  // kSide x kSide cells over the bounds

float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Fills a footprint from a test of points in the shape's own plane, over the bounds given.
Footprint Raster(const std::function<bool(Vec2)>& inside, Vec2 mn, Vec2 mx) {
  Footprint f(kSide * kSide);
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) {
      Vec2 t((i + 0.5f) / kSide, (j + 0.5f) / kSide);
      f[i * kSide + j] = inside(mn + (mx - mn) * t);
    }
  return f;
}

// A reference shape, sampled finely to find its bounds first.
Footprint Reference(const std::function<bool(Vec2)>& inside) {
  Vec2 mn(1e9f), mx(-1e9f);
  for (int i = 0; i <= 400; ++i)
    for (int j = 0; j <= 400; ++j) {
      Vec2 p(-2 + i * 0.01f, -2 + j * 0.01f);
      if (!inside(p)) continue;
      mn = glm::min(mn, p);
      mx = glm::max(mx, p);
    }
  return Raster(inside, mn, mx);
}

// A piece's footprint from its mesh's triangles seen from above. The cutters turn their shapes so
// the top faces away from the camera (-x): the shape's own "up" is -x and its "right" is z.
Footprint PieceFootprint(const engine::Mesh& mesh) {
  std::vector<Vec2> flat;
  Vec2 mn(1e9f), mx(-1e9f);
  for (const engine::Vec3& v : mesh.vertices) {
    Vec2 p(v.z, -v.x);
    flat.push_back(p);
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  const std::vector<std::uint32_t> tris = mesh.triangles();
  return Raster(
      [&](Vec2 p) {
        for (size_t k = 0; k + 2 < tris.size(); k += 3) {
          Vec2 a = flat[tris[k]], b = flat[tris[k + 1]], c = flat[tris[k + 2]];
          float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
          if (std::abs(Cross(a, b, c)) < 1e-9f) continue;
          if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
        }
        return false;
      },
      mn, mx);
}

float Overlap(const Footprint& a, const Footprint& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? static_cast<float>(both) / either : 0;
}

bool InPolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

bool Ellipse(Vec2 p, Vec2 c, Vec2 r) {
  Vec2 d = (p - c) / r;
  return glm::dot(d, d) <= 1;
}

// The shapes as a player knows them, drawn apart from the game's own outlines.
struct Shape {
  const char* name;
  std::function<bool(Vec2)> inside;
};
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = [] {
    std::vector<Vec2> star;
    for (int k = 0; k < 10; ++k) {
      float a = 1.5707963f + k * 3.14159265f / 5;
      float r = k % 2 ? 0.45f : 1.0f;
      star.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return std::vector<Shape>{
        {"square", [](Vec2) { return true; }},
        {"star", [star](Vec2 p) { return InPolygon(star, p); }},
        // Three rolls, each narrower than the one below, and a curl on top.
        {"poop",
         [](Vec2 p) {
           return Ellipse(p, {0, -0.55f}, {1.0f, 0.35f}) || Ellipse(p, {0, -0.05f}, {0.7f, 0.3f}) ||
                  Ellipse(p, {0, 0.4f}, {0.42f, 0.25f}) || Ellipse(p, {0.05f, 0.75f}, {0.15f, 0.2f});
         }},
        // A round heart and six petals round it.
        {"flower",
         [](Vec2 p) {
           if (glm::length(p) < 0.6f) return true;
           for (int k = 0; k < 6; ++k) {
             float a = 1.5707963f + k * 3.14159265f / 3;
             if (Ellipse(glm::mat2(std::cos(a), -std::sin(a), std::sin(a), std::cos(a)) * p, {0.7f, 0}, {0.3f, 0.3f}))
               return true;
           }
           return false;
         }},
        // The lobes up, the point down.
        {"heart",
         [](Vec2 p) {
           float a = p.x * p.x + p.y * p.y - 1;
           return a * a * a - p.x * p.x * p.y * p.y * p.y <= 0;
         }},
        {"diamond", [](Vec2 p) { return std::abs(p.x) + std::abs(p.y) <= 1; }},
        {"bubble", [](Vec2 p) { return glm::length(p) <= 1; }},
    };
  }();
  return shapes;
}

struct Case {
  const char* cutter;
  const char* shape;
};
const Case kCases[] = {
    {"Tools/GridCut", "square"},      {"Tools/StarCut", "star"},   {"Tools/PoopCut", "poop"},
    {"Tools/FlowerCut", "flower"},    {"Tools/HeartCut", "heart"}, {"Tools/DiamondCut", "diamond"},
    {"Tools/FidgetPopCut", "bubble"},
};

class CutterOutlineTest : public ToolFixture {};

TEST_F(CutterOutlineTest, EachCutterLeavesPiecesOfItsOwnShape) {
  std::vector<Footprint> byCutter;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.cutter);
    engine::GameObject* root = engine::PoolManager::Spawn(engine::Prefabs::Load(c.cutter), nullptr);
    ASSERT_NE(root, nullptr);
    auto* cutter = root->GetComponent<ShapeCutter>();
    ASSERT_TRUE(cutter && cutter->JellyPiecesParent);
    std::vector<Footprint> pieces;
    for (engine::Transform* t : cutter->JellyPiecesParent->transform()->children()) {
      auto* filter = t->gameObject()->GetComponent<engine::MeshFilter>();
      ASSERT_TRUE(filter && filter->sharedMesh()) << t->gameObject()->name;
      pieces.push_back(PieceFootprint(*filter->sharedMesh()));
    }
    ASSERT_GE(pieces.size(), 7u);
    for (size_t i = 1; i < pieces.size(); ++i) EXPECT_GT(Overlap(pieces[i], pieces[0]), 0.97f) << "piece " << i;

    // Nearest its own shape, by a clear margin over the runner-up.
    std::vector<std::pair<float, std::string>> scores;
    for (const Shape& shape : Shapes()) scores.emplace_back(Overlap(pieces[0], Reference(shape.inside)), shape.name);
    std::sort(scores.rbegin(), scores.rend());
    EXPECT_EQ(scores[0].second, c.shape) << "nearest " << scores[0].second << " " << scores[0].first;
    EXPECT_GT(scores[0].first, 0.8f) << scores[0].second;
    EXPECT_GT(scores[0].first - scores[1].first, 0.1f) << "next " << scores[1].second << " " << scores[1].first;
    byCutter.push_back(pieces[0]);
    engine::PoolManager::Despawn(root);
  }
  for (size_t a = 0; a < byCutter.size(); ++a)
    for (size_t b = a + 1; b < byCutter.size(); ++b)
      EXPECT_LT(Overlap(byCutter[a], byCutter[b]), 0.92f) << kCases[a].cutter << " and " << kCases[b].cutter;
}

}  // namespace
}  // namespace game::testing
