// The tree of a deformed mesh collider, refitted in place, against Bullet's own refit of the same
// vertices: every node and every subtree header must come out the same, bit for bit, since the
// casts and contacts on a spread walk exactly those bounds; and a search made before the tree is
// refitted must find what Bullet's tree finds, in its order. The one physics test that sees Bullet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/WorldImpl.h"

namespace engine::detail {
namespace {

class MeshTreeTest : public ::testing::Test {
 protected:
  static constexpr int kCells = 40;  // enough triangles for the tree to keep subtree headers
  void SetUp() override {
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x) flat.push_back(btVector3(float(x) / kCells * 4 - 2, 0, float(z) / kCells * 4 - 2));
    for (int z = 0; z < kCells; ++z)
      for (int x = 0; x < kCells; ++x) {
        const int i = z * (kCells + 1) + x, r = i + 1, u = i + kCells + 1, ur = u + 1;
        indices.insert(indices.end(), {i, u, r, r, u, ur});
      }
    vertices.resize(flat.size() * 3);
    Place(flat);
    array = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(), int(3 * sizeof(int)),
                                                         int(flat.size()), vertices.data(), int(3 * sizeof(btScalar)));
    ours = std::make_unique<DeformableMeshShape>(array.get(), true, true);
    bullets = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
  }
  void Place(const std::vector<btVector3>& at) {
    for (size_t i = 0; i < at.size(); ++i)
      for (int k = 0; k < 3; ++k) vertices[3 * i + size_t(k)] = at[i][k];
  }
  // Our tree told the vertices moved (its nodes wait for a search), Bullet's refitted to them.
  void MoveBoth() {
    btVector3 mn(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), mx = -mn;
    for (size_t i = 0; i < vertices.size(); i += 3) {
      const btVector3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
      mn.setMin(v);
      mx.setMax(v);
    }
    ours->Refit(mn, mx);
    bullets->getOptimizedBvh()->refit(array.get(), mn, mx);
  }
  // Refits both trees to the vertices as they are now; "" when they agree, else where not.
  std::string RefitBoth() {
    MoveBoth();
    ours->Settle();
    btOptimizedBvh& a = *ours->getOptimizedBvh();
    btOptimizedBvh& b = *bullets->getOptimizedBvh();
    const int count = b.getQuantizedNodeArray()[0].getEscapeIndex();
    for (int i = 0; i < count; ++i)
      if (std::memcmp(&a.getQuantizedNodeArray()[i], &b.getQuantizedNodeArray()[i], sizeof(btQuantizedBvhNode)) != 0)
        return "node " + std::to_string(i);
    if (a.getSubtreeInfoArray().size() != b.getSubtreeInfoArray().size()) return "subtree header count";
    for (int h = 0; h < b.getSubtreeInfoArray().size(); ++h)
      if (std::memcmp(&a.getSubtreeInfoArray()[h], &b.getSubtreeInfoArray()[h], sizeof(btBvhSubtreeInfo)) != 0)
        return "subtree header " + std::to_string(h);
    return "";
  }

  std::vector<btVector3> flat;
  std::vector<int> indices;
  std::vector<btScalar> vertices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<DeformableMeshShape> ours;
  std::unique_ptr<btBvhTriangleMeshShape> bullets;
};

TEST_F(MeshTreeTest, RefitMatchesBulletsOwn) {
  ASSERT_GT(bullets->getOptimizedBvh()->getSubtreeInfoArray().size(), 1);
  struct Move {
    const char* name;
    float cx, cz, reach;  // the patch moved, in the sheet's xz
    btVector3 shift;
  };
  const Move moves[] = {
      {"a patch in the middle", 0.1f, -0.2f, 0.6f, {0, 0.3f, 0}},
      {"a patch at the edge, pushed outwards", 2, 0.4f, 0.5f, {0.7f, 0, 0.1f}},
      {"a patch lifted far past the quantized range", -1.2f, 1.1f, 0.4f, {0, 7, 0}},
      {"a single vertex pushed below", 0.5f, 0.5f, 0.01f, {0, -0.8f, 0}},
      {"every vertex", 0, 0, 100, {0.05f, -0.2f, 0.03f}},
  };
  std::vector<btVector3> at = flat;
  for (const Move& m : moves)
    for (int step = 1; step <= 5; ++step) {
      for (size_t i = 0; i < at.size(); ++i) {
        const btScalar dx = flat[i].x() - m.cx, dz = flat[i].z() - m.cz;
        const btScalar d = std::sqrt(dx * dx + dz * dz);
        if (d <= m.reach) at[i] += m.shift * (btScalar(0.2) * (1 - d / (m.reach + btScalar(1e-3))));
      }
      Place(at);
      EXPECT_EQ(RefitBoth(), "") << m.name << ", step " << step;
    }
  Place(flat);
  EXPECT_EQ(RefitBoth(), "") << "back flat";
}

// Every triangle a search hands over, in order, with its corners to the bit.
struct Found final : btTriangleCallback {
  std::vector<std::string> seen;
  void processTriangle(btVector3* t, int part, int index) override {
    std::string s = std::to_string(part) + ":" + std::to_string(index);
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) {
        char exact[32];
        std::snprintf(exact, sizeof exact, " %a", double(t[j][k]));
        s += exact;
      }
    seen.push_back(s);
  }
};

std::vector<std::string> Search(const btBvhTriangleMeshShape& shape, const btVector3& lo, const btVector3& hi) {
  Found found;
  shape.processAllTriangles(&found, lo, hi);
  return found.seen;
}

TEST_F(MeshTreeTest, ASearchBeforeTheRefitFindsWhatTheTreeFinds) {
  struct Query {
    const char* name;
    btVector3 lo, hi;
  };
  const Query queries[] = {
      {"a column through the middle", {-0.3f, -50, -0.2f}, {0.25f, 50, 0.4f}},
      {"a thin slab at the edge", {1.9f, -1, -2.5f}, {2.5f, 1, 2.5f}},
      {"a box just above the raised patch", {-0.5f, 0.2f, -0.5f}, {0.5f, 0.6f, 0.5f}},
      {"a point", {0.51f, 0.05f, 0.49f}, {0.51f, 0.05f, 0.49f}},
      // A quantized step here is about 1e-4: the tree's bounds reach a little past a corner.
      {"a box stopping short of a row of corners by less than a step", {-3, -1, -3}, {-1.00004f, 1, 3}},
      {"a box stopping short of a row of corners by three steps", {-3, -1, -3}, {-1.0003f, 1, 3}},
      {"everything", {-10, -10, -10}, {10, 10, 10}},
      {"nothing: far off", {5, 5, 5}, {6, 6, 6}},
  };
  std::vector<btVector3> at = flat;
  for (int step = 0; step < 4; ++step) {
    for (size_t i = 0; i < at.size(); ++i) {
      const btScalar d = std::sqrt(flat[i].x() * flat[i].x() + flat[i].z() * flat[i].z());
      if (d < 1) at[i] += btVector3(0.02f, 0.15f * (1 - d), -0.01f);
    }
    Place(at);
    for (const Query& q : queries) {
      MoveBoth();
      const std::vector<std::string> want = Search(*bullets, q.lo, q.hi);
      EXPECT_EQ(Search(*ours, q.lo, q.hi), want) << q.name << ", step " << step << ", without the tree";
      EXPECT_EQ(Search(*ours, q.lo, q.hi), want) << q.name << ", step " << step << ", refitted on the way";
      if (std::string(q.name) == "everything") {
        EXPECT_EQ(want.size(), indices.size() / 3);
      }
    }
  }
}

}  // namespace
}  // namespace engine::detail
