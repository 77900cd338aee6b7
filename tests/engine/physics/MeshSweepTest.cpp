// Box sweeps against triangle meshes, checked against Bullet's own per-triangle search and its
// own world sweep.
#include "engine/physics/MeshSweep.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace engine::detail {
namespace {

btQuaternion Turn(const btVector3& degrees) {
  btQuaternion q;
  q.setEulerZYX(btRadians(degrees.z()), btRadians(degrees.y()), btRadians(degrees.x()));
  return q;
}

btBoxShape MakeBox(const btVector3& half, btScalar margin) {
  btBoxShape box(half);
  box.setMargin(margin);
  return box;
}

// Bullet's time-of-impact search with one triangle, as a mesh sweep runs it; -1 for no hit.
btScalar BulletTouch(const btBoxShape& box, const btTransform& from, const btTransform& to, const btTransform& meshPose,
                     btScalar margin, const btVector3 tri[3]) {
  struct One final : btTriangleConvexcastCallback {
    using btTriangleConvexcastCallback::btTriangleConvexcastCallback;
    btScalar found = -1;
    btScalar reportHit(const btVector3&, const btVector3&, btScalar fraction, int, int) override {
      found = fraction;
      return fraction;
    }
  } one(&box, from, to, meshPose, margin);
  one.m_allowedPenetration = 0;
  btVector3 copy[3] = {tri[0], tri[1], tri[2]};
  one.processTriangle(copy, 0, 0);
  return one.found;
}

struct BoundCase {
  const char* name;
  btVector3 half;
  btScalar boxMargin;
  btVector3 turn;  // the box's, in degrees
  btVector3 tri[3];
  btScalar meshMargin;
  btVector3 from, to;
  bool touches;
  btScalar within;  // how far (as a distance) the bound may fall short of Bullet's touch
};

const btVector3 kHalf(0.5f, 0.1f, 0.5f);

const BoundCase kBoundCases[] = {
    {"flat under the box", kHalf, 0.02f, {0, 0, 0}, {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 0}}, 0, {0, 3, 0}, {0, -3, 0}, true, 0.005f},
    {"flat, with a mesh margin", kHalf, 0.02f, {0, 0, 0}, {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 0}}, 0.04f, {0, 3, 0}, {0, -3, 0}, true, 0.05f},
    {"small, under a corner", kHalf, 0.02f, {0, 0, 0}, {{0.45f, 0, 0.45f}, {0.45f, 0, 0.6f}, {0.6f, 0, 0.45f}}, 0, {0, 3, 0}, {0, -3, 0}, true, 0.005f},
    {"tilted", kHalf, 0.02f, {0, 0, 0}, {{-1, -0.5f, -1}, {-1, -0.5f, 1}, {1, 0.5f, 0}}, 0, {0, 3, 0}, {0, -3, 0}, true, 0.02f},
    {"edge-on, standing up", kHalf, 0.02f, {0, 0, 0}, {{0.2f, -1, 0}, {0.2f, 0, -0.3f}, {0.2f, 0, 0.3f}}, 0, {0, 3, 0}, {0, -3, 0}, true, 0.005f},
    {"spike up into the face", kHalf, 0.02f, {0, 0, 0}, {{-0.1f, -1, -0.1f}, {0.1f, -1, -0.1f}, {0, 0.4f, 0.1f}}, 0, {0, 3, 0}, {0, -3, 0}, true, 0.005f},
    {"turned box onto a tilt", kHalf, 0.02f, {20, 35, -10}, {{-1, -0.3f, -1}, {-1, 0.2f, 1}, {1, 0, 0}}, 0.01f, {0, 3, 0}, {0, -3, 0}, true, 0.03f},
    // The rounded edge stays above the box's sharp one by margin * (sqrt 2 - 1).
    {"box on its edge", {0.3f, 0.3f, 0.3f}, 0.04f, {0, 0, 45}, {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 0}}, 0, {0, 3, 0}, {0, -3, 0}, true, 0.02f},
    {"sideways sweep at a wall", kHalf, 0.02f, {0, 0, 0}, {{2, -1, -1}, {2, -1, 1}, {2, 1, 0}}, 0, {-2, 0, 0}, {4, 0, 0}, true, 0.005f},
    {"slanted sweep", kHalf, 0.02f, {0, 10, 0}, {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 0}}, 0.02f, {-1, 3, 0.5f}, {1, -3, -0.5f}, true, 0.05f},
    {"up from below", kHalf, 0.02f, {0, 0, 0}, {{-1, 0.2f, -1}, {-1, 0.2f, 1}, {1, 0.6f, 0}}, 0, {0, -3, 0}, {0, 3, 0}, true, 0.01f},
    // Grazing: the box's side passes a hair from a wall that leans into its path.
    {"grazing a leaning wall", kHalf, 0.02f, {0, 0, 0}, {{0.5012f, -2, -1}, {0.5012f, -2, 1}, {0.5007f, 1, 0}}, 0, {0, 3, 0}, {0, -3, 0}, true, 0},
    {"grazing with a margin", kHalf, 0.02f, {0, 0, 0}, {{0.52f, -2, -1}, {0.52f, -2, 1}, {0.515f, 1, 0}}, 0.02f, {0, 3, 0}, {0, -3, 0}, true, 0},
    {"a wall just past the side", kHalf, 0.02f, {0, 0, 0}, {{0.6f, -2, -1}, {0.6f, -2, 1}, {0.6f, 1, 0}}, 0, {0, 3, 0}, {0, -3, 0}, false, 0},
    {"beside the path", kHalf, 0.02f, {0, 0, 0}, {{2, 0, -1}, {2, 0, 1}, {3, 0, 0}}, 0, {0, 3, 0}, {0, -3, 0}, false, 0},
    {"behind the start", kHalf, 0.02f, {0, 0, 0}, {{-1, 4, -1}, {-1, 4, 1}, {1, 4, 0}}, 0, {0, 3, 0}, {0, -3, 0}, false, 0},
    {"beyond the end", kHalf, 0.02f, {0, 0, 0}, {{-1, -4, -1}, {-1, -4, 1}, {1, -4, 0}}, 0, {0, 3, 0}, {0, -3, 0}, false, 0},
    {"a sliver", kHalf, 0.02f, {0, 0, 0}, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 0, {0, 3, 0}, {0, -3, 0}, true, 0.005f},
};

// The bound is never later than Bullet's touch, never says "no touch" where Bullet finds one,
// and lies close under it where the box meets the triangle head on.
TEST(BoxSweepTest, BoundStaysUnderBulletsTouch) {
  const btTransform meshPose(Turn({0, 30, 0}), btVector3(0.3f, -0.2f, 0.1f));
  for (const BoundCase& c : kBoundCases) {
    const btBoxShape box = MakeBox(c.half, c.boxMargin);
    // Everything is given in the mesh's frame.
    const btQuaternion turn = meshPose.getRotation() * Turn(c.turn);
    const btTransform from(turn, meshPose * c.from), to(turn, meshPose * c.to);
    const BoxSweep sweep(box, from, to, meshPose, c.meshMargin);
    const double bound = sweep.Earliest(c.tri);
    const btScalar touch = BulletTouch(box, from, to, meshPose, c.meshMargin, c.tri);
    const double length = (c.to - c.from).length();
    EXPECT_EQ(touch > 0, c.touches) << c.name << ": Bullet's touch " << touch;
    if (touch > 0) {
      EXPECT_LE(bound, touch) << c.name;
      if (c.within > 0) {
        EXPECT_LE((touch - bound) * length, c.within) << c.name << ": bound " << bound;
      }
    } else if (!c.touches) {
      EXPECT_GT(bound * length, 0.01) << c.name << ": a box that misses should be seen to miss, or to come late";
    }
  }
}

// Boxes of every size and turn swept past triangles of every shape near their path.
TEST(BoxSweepTest, BoundStaysUnderBulletsTouchForScatteredTriangles) {
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto point = [&](float r) { return btVector3(uniform(-r, r), uniform(-r, r), uniform(-r, r)); };
  int touched = 0, tight = 0, missedSeen = 0, missed = 0;
  for (int i = 0; i < 3000; ++i) {
    const btVector3 half(uniform(0.05f, 0.8f), uniform(0.02f, 0.4f), uniform(0.05f, 0.8f));
    const btScalar boxMargin = std::min(btScalar(0.04), std::min({half.x(), half.y(), half.z()}) * btScalar(0.2));
    const btBoxShape box = MakeBox(half, boxMargin);
    const btScalar meshMargin = i % 3 == 0 ? uniform(0, 0.05f) : 0;
    const btQuaternion turn = i % 2 ? Turn(point(180)) : btQuaternion::getIdentity();
    const btVector3 start = point(1) + btVector3(0, 3, 0);
    const btVector3 path = i % 4 ? btVector3(0, -6, 0) : point(4);
    const btTransform meshPose(Turn(point(180)), point(2));
    const btTransform from(turn, start), to(turn, start + path);
    // A triangle somewhere along the path, in the mesh's frame; some long and thin.
    const btVector3 at = meshPose.invXform(start + path * uniform(0, 1) + point(0.8f));
    const float size = uniform(0.01f, 1.5f);
    btVector3 tri[3] = {at + point(size), at + point(size), at + point(size)};
    if (i % 5 == 0) tri[2] = tri[0].lerp(tri[1], uniform(0, 1)) + point(0.01f);
    const BoxSweep sweep(box, from, to, meshPose, meshMargin);
    const double bound = sweep.Earliest(tri);
    const btScalar touch = BulletTouch(box, from, to, meshPose, meshMargin, tri);
    if (touch > 0) {
      ++touched;
      ASSERT_LE(bound, touch) << "case " << i;
      tight += (touch - bound) * path.length() < 0.1;
    } else {
      ++missed;
      missedSeen += std::isinf(bound);
    }
  }
  // A bound of zero would pass the checks above; this one must also be of use.
  EXPECT_GT(touched, 300);
  EXPECT_GT(tight, touched * 9 / 10);
  EXPECT_GT(missedSeen, missed / 2);
}

// A deformed grid of the same kind of shape as a mesh collider's.
struct Grid {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> bvh;
  std::unique_ptr<btScaledBvhTriangleMeshShape> shape;
  btCollisionObject object;

  Grid(int n, float size, const btVector3& scale, btScalar margin, const btTransform& pose) {
    for (int z = 0; z <= n; ++z)
      for (int x = 0; x <= n; ++x) {
        const float u = (float(x) / n - 0.5f) * size, w = (float(z) / n - 0.5f) * size;
        // Rolling bumps on one half; the other half flat, where many triangles tie.
        float y = u > 0 ? 0.3f * std::sin(3 * u) * std::cos(2 * w) + 0.1f * std::sin(11 * u + 7 * w) : 0;
        if (x == n / 4 && z == n / 2) y = 0.4f;  // a spike in the flat half
        vertices.insert(vertices.end(), {u, y, w});
      }
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        const int i = z * (n + 1) + x, r = i + 1, up = i + n + 1, ur = up + 1;
        indices.insert(indices.end(), {i, up, r, r, up, ur});
      }
    array = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(), int(3 * sizeof(int)),
                                                         int(vertices.size() / 3), vertices.data(),
                                                         int(3 * sizeof(btScalar)));
    bvh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true);
    shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), scale);
    shape->setMargin(margin);
    object.setCollisionShape(shape.get());
    object.setWorldTransform(pose);
  }
};

// The nearest hit kept as the engine keeps it: the first of equals, and none from inside.
struct Nearest final : btCollisionWorld::ConvexResultCallback {
  bool hit = false;
  btScalar fraction = 1;
  btVector3 normal, point;
  int triangle = -1;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    if (!hit || r.m_hitFraction < fraction) {
      hit = true;
      fraction = r.m_hitFraction;
      normal = r.m_hitNormalLocal;
      point = r.m_hitPointLocal;
      triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    }
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

struct GridCase {
  const char* name;
  btVector3 scale;
  btScalar meshMargin;
  btTransform pose;
};

// Casts over the grid give exactly the hit Bullet's own world sweep gives: the same fraction,
// point, normal and triangle, ties on the flat half included.
TEST(SweepMeshTest, SameHitsAsBulletsWorldSweep) {
  const GridCase grids[] = {
      {"level", {1, 1, 1}, 0, btTransform::getIdentity()},
      {"turned and moved, with a margin", {1, 1, 1}, 0.02f, btTransform(Turn({8, 25, -5}), btVector3(1, 0.5f, -2))},
      {"stretched", {1.5f, 0.7f, 1.2f}, 0, btTransform(Turn({0, -40, 0}), btVector3(-1, 0, 0))},
  };
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  for (const GridCase& g : grids) {
    Grid grid(40, 4, g.scale, g.meshMargin, g.pose);
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    world.addCollisionObject(&grid.object);
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    int hits = 0;
    for (int i = 0; i < 150; ++i) {
      const btVector3 half(uniform(0.1f, 0.6f), uniform(0.05f, 0.2f), uniform(0.1f, 0.6f));
      const btBoxShape box = MakeBox(half, std::min(btScalar(0.04), half.y() * btScalar(0.2)));
      const btVector3 over(uniform(-2, 2), 0, uniform(-2, 2));
      const bool down = i % 4 != 3;
      btVector3 start = g.pose * (over + btVector3(0, down ? 3 : -3, 0));
      btVector3 end = g.pose * (over + btVector3(down ? uniform(-0.3f, 0.3f) : 0, down ? -3 : 3, 0));
      const btQuaternion turn = i % 3 == 0 ? Turn({uniform(-30, 30), uniform(0, 90), uniform(-30, 30)})
                                           : btQuaternion::getIdentity();
      const btTransform from(turn, start), to(turn, end);
      Nearest bullet, ours;
      world.convexSweepTest(&box, from, to, bullet);
      SweepMesh(box, from, to, &grid.object, *grid.shape, grid.object.getWorldTransform(), ours);
      ASSERT_EQ(ours.hit, bullet.hit) << g.name << " cast " << i;
      if (!bullet.hit) continue;
      ++hits;
      EXPECT_EQ(ours.fraction, bullet.fraction) << g.name << " cast " << i;
      EXPECT_EQ(ours.triangle, bullet.triangle) << g.name << " cast " << i;
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ours.point[k], bullet.point[k]) << g.name << " cast " << i;
        EXPECT_EQ(ours.normal[k], bullet.normal[k]) << g.name << " cast " << i;
      }
    }
    EXPECT_GT(hits, 100) << g.name;
    world.removeCollisionObject(&grid.object);
  }
}

}  // namespace
}  // namespace engine::detail
