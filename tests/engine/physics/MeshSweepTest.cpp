// Sweeps against triangle meshes: a box's worked out exactly, any other shape's as Bullet's own
// world sweep gives them.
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
btScalar BulletTouch(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                     const btTransform& meshPose, btScalar margin, const btVector3 tri[3]) {
  struct One final : btTriangleConvexcastCallback {
    using btTriangleConvexcastCallback::btTriangleConvexcastCallback;
    btScalar found = -1;
    btScalar reportHit(const btVector3&, const btVector3&, btScalar fraction, int, int) override {
      found = fraction;
      return fraction;
    }
  } one(&shape, from, to, meshPose, margin);
  one.m_allowedPenetration = 0;
  btVector3 copy[3] = {tri[0], tri[1], tri[2]};
  one.processTriangle(copy, 0, 0);
  return one.found;
}

struct TouchCase {
  const char* name;
  btVector3 half;
  btVector3 turn;  // the box's, in degrees
  btVector3 tri[3];
  btScalar meshMargin;
  btVector3 from, to;
  double distance;   // how far the box travels before it touches; < 0: it never does
  btVector3 normal;  // zero: not checked (the box meets an edge end on)
};

const btVector3 kHalf(0.5f, 0.1f, 0.5f);
const btVector3 kFlat[3] = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 0}};
const btVector3 kUp(0, 1, 0), kAny(0, 0, 0);

// Everything in the mesh's frame; distances worked out by hand.
const TouchCase kTouchCases[] = {
    {"flat under the box", kHalf, {0, 0, 0}, {kFlat[0], kFlat[1], kFlat[2]}, 0, {0, 3, 0}, {0, -3, 0}, 2.9, kUp},
    {"flat, with a mesh margin", kHalf, {0, 0, 0}, {kFlat[0], kFlat[1], kFlat[2]}, 0.04f, {0, 3, 0}, {0, -3, 0}, 2.86, kUp},
    {"small, under a corner", kHalf, {0, 0, 0}, {{0.45f, 0, 0.45f}, {0.45f, 0, 0.6f}, {0.6f, 0, 0.45f}}, 0, {0, 3, 0}, {0, -3, 0}, 2.9, kUp},
    // The plane y = x / 2 meets the box's lower edge at x = 0.5 first.
    {"tilted", kHalf, {0, 0, 0}, {{-1, -0.5f, -1}, {-1, -0.5f, 1}, {1, 0.5f, 0}}, 0, {0, 3, 0}, {0, -3, 0}, 2.65,
     btVector3(-0.5f, 1, 0).normalized()},
    {"edge-on, standing up", kHalf, {0, 0, 0}, {{0.2f, -1, 0}, {0.2f, 0, -0.3f}, {0.2f, 0, 0.3f}}, 0, {0, 3, 0}, {0, -3, 0}, 2.9, kAny},
    {"spike up into the face", kHalf, {0, 0, 0}, {{-0.1f, -1, -0.1f}, {0.1f, -1, -0.1f}, {0, 0.4f, 0.1f}}, 0, {0, 3, 0}, {0, -3, 0}, 2.5, kUp},
    // A cube turned 45 degrees about z stands on an edge 0.3 * sqrt 2 below its centre.
    {"box on its edge", {0.3f, 0.3f, 0.3f}, {0, 0, 45}, {kFlat[0], kFlat[1], kFlat[2]}, 0, {0, 3, 0}, {0, -3, 0},
     3 - 0.3 * std::sqrt(2.0), kUp},
    {"sideways sweep at a wall", kHalf, {0, 0, 0}, {{2, -1, -1}, {2, -1, 1}, {2, 1, 0}}, 0, {-2, 0, 0}, {4, 0, 0}, 3.5,
     btVector3(-1, 0, 0)},
    // The plane y = 0.4 + x / 5 is lowest over the box's top at x = -0.5.
    {"up from below", kHalf, {0, 0, 0}, {{-1, 0.2f, -1}, {-1, 0.2f, 1}, {1, 0.6f, 0}}, 0, {0, -3, 0}, {0, 3, 0}, 3.2,
     btVector3(0.2f, -1, 0).normalized()},
    {"a sliver", kHalf, {0, 0, 0}, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 0, {0, 3, 0}, {0, -3, 0}, 2.9, kAny},
    {"a wall just past the side", kHalf, {0, 0, 0}, {{0.6f, -2, -1}, {0.6f, -2, 1}, {0.6f, 1, 0}}, 0, {0, 3, 0}, {0, -3, 0}, -1, kAny},
    // Within the margin of the box's side all the way down: it lands on the wall's top.
    {"a wall a margin past the side", kHalf, {0, 0, 0}, {{0.53f, -2, -1}, {0.53f, -2, 1}, {0.53f, 1, 0}}, 0.04f, {0, 3, 0}, {0, -3, 0}, 1.86, kAny},
    {"beside the path", kHalf, {0, 0, 0}, {{2, 0, -1}, {2, 0, 1}, {3, 0, 0}}, 0, {0, 3, 0}, {0, -3, 0}, -1, kAny},
    {"behind the start", kHalf, {0, 0, 0}, {{-1, 4, -1}, {-1, 4, 1}, {1, 4, 0}}, 0, {0, 3, 0}, {0, -3, 0}, -1, kAny},
    {"beyond the end", kHalf, {0, 0, 0}, {{-1, -4, -1}, {-1, -4, 1}, {1, -4, 0}}, 0, {0, 3, 0}, {0, -3, 0}, -1, kAny},
    // A cast does not report what it starts in.
    {"through the box at the start", kHalf, {0, 0, 0}, {{-1, 3, -1}, {-1, 3, 1}, {1, 3, 0}}, 0, {0, 3, 0}, {0, -3, 0}, -1, kAny},
};

TEST(BoxSweepTest, TouchesWhereTheBoxFirstMeetsTheTriangle) {
  const btTransform meshPose(Turn({0, 30, 0}), btVector3(0.3f, -0.2f, 0.1f));
  for (const TouchCase& c : kTouchCases) {
    const btBoxShape box = MakeBox(c.half, 0.02f);
    const btQuaternion turn = meshPose.getRotation() * Turn(c.turn);
    const btTransform from(turn, meshPose * c.from), to(turn, meshPose * c.to);
    const BoxSweep sweep(box, from, to, meshPose, c.meshMargin);
    double fraction = -1;
    glm::dvec3 normal(0);
    const bool touches = sweep.Touch(c.tri, fraction, normal);
    ASSERT_EQ(touches, c.distance >= 0) << c.name << ": fraction " << fraction;
    if (!touches) continue;
    const double length = (c.to - c.from).length();
    EXPECT_NEAR(fraction * length, c.distance, 1e-5) << c.name;
    EXPECT_NEAR(glm::length(normal), 1, 1e-6) << c.name;
    if (!c.normal.isZero()) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(normal[k], c.normal[k], 1e-5) << c.name << " normal " << k;
    }
  }
}

// Boxes of every size and turn swept past triangles of every shape near their path touch where
// Bullet's search finds them touching, give or take its rounding of the box's corners.
TEST(BoxSweepTest, AgreesWithBulletsSearchOnScatteredTriangles) {
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto point = [&](float r) { return btVector3(uniform(-r, r), uniform(-r, r), uniform(-r, r)); };
  int both = 0, close = 0, disagree = 0, cases = 0;
  for (int i = 0; i < 3000; ++i) {
    const btVector3 half(uniform(0.05f, 0.8f), uniform(0.02f, 0.4f), uniform(0.05f, 0.8f));
    const btScalar boxMargin = std::min(btScalar(0.01), std::min({half.x(), half.y(), half.z()}) * btScalar(0.2));
    const btBoxShape box = MakeBox(half, boxMargin);
    const btScalar meshMargin = i % 3 == 0 ? uniform(0, 0.05f) : 0;
    const btQuaternion turn = i % 2 ? Turn(point(180)) : btQuaternion::getIdentity();
    const btVector3 start = point(1) + btVector3(0, 3, 0);
    const btVector3 path = i % 4 ? btVector3(0, -6, 0) : point(4);
    const btTransform meshPose(Turn(point(180)), point(2));
    const btTransform from(turn, start), to(turn, start + path);
    const btVector3 at = meshPose.invXform(start + path * uniform(0, 1) + point(0.8f));
    const float size = uniform(0.01f, 1.5f);
    btVector3 tri[3] = {at + point(size), at + point(size), at + point(size)};
    if (i % 5 == 0) tri[2] = tri[0].lerp(tri[1], uniform(0, 1)) + point(0.01f);
    const BoxSweep sweep(box, from, to, meshPose, meshMargin);
    double fraction = -1;
    glm::dvec3 normal;
    const bool ours = sweep.Touch(tri, fraction, normal);
    const btScalar bullet = BulletTouch(box, from, to, meshPose, meshMargin, tri);
    ++cases;
    if (ours != (bullet > 0)) {
      ++disagree;
      continue;
    }
    if (!ours) continue;
    ++both;
    // The box's sharp corners touch no later than Bullet's rounded ones.
    const double gap = (double(bullet) - fraction) * path.length();
    EXPECT_GT(gap, -0.003) << "case " << i;
    close += gap < 0.01;
  }
  EXPECT_GT(both, 300);
  EXPECT_GT(close, both * 9 / 10);
  // Grazes: a sharp corner passes where a rounded one just misses, and Bullet's start overlaps.
  EXPECT_LT(disagree, cases / 50);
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

const GridCase kGrids[] = {
    {"level", {1, 1, 1}, 0, btTransform::getIdentity()},
    {"turned and moved, with a margin", {1, 1, 1}, 0.02f, btTransform(Turn({8, 25, -5}), btVector3(1, 0.5f, -2))},
    {"stretched", {1.5f, 0.7f, 1.2f}, 0, btTransform(Turn({0, -40, 0}), btVector3(-1, 0, 0))},
};

// Each grid in a world of its own, where Bullet's world sweep sees it, with the same seed.
template <class Test>
void OnEachGrid(Test test) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  for (const GridCase& g : kGrids) {
    Grid grid(40, 4, g.scale, g.meshMargin, g.pose);
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    world.addCollisionObject(&grid.object);
    std::mt19937 rng(11);
    test(g, grid, world, [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); });
    world.removeCollisionObject(&grid.object);
  }
}

// A box laid on the flat half meets it under its middle, where the spatula presses; on the
// bumps it stops where Bullet's world sweep stops it, give or take the rounding of its corners,
// and the point it gives lies on the surface under it.
TEST(SweepMeshTest, BoxTouchesTheSurfaceUnderItsMiddle) {
  OnEachGrid([](const GridCase& g, Grid& grid, btCollisionWorld& world, auto uniform) {
    int flat = 0, bumpy = 0;
    for (int i = 0; i < 150; ++i) {
      const btVector3 half(uniform(0.1f, 0.6f), uniform(0.05f, 0.2f), uniform(0.1f, 0.6f));
      const btBoxShape box = MakeBox(half, std::min(btScalar(0.04), half.y() * btScalar(0.2)));
      // In the grid's unscaled frame.
      // Every third over the flat half, clear of the spike.
      const btVector3 over = i % 3 == 0 ? btVector3(uniform(-1.3f, -0.7f), 0, uniform(1.0f, 1.3f))
                                        : btVector3(uniform(-1.9f, 1.9f), 0, uniform(-1.9f, 1.9f));
      const btVector3 s = g.scale;
      const bool down = i % 4 != 3;
      const btVector3 start = g.pose * (over * s + btVector3(0, down ? 3 : -3, 0));
      const btVector3 end = g.pose * (over * s + btVector3(0, down ? -3 : 3, 0));
      const btTransform from(g.pose.getRotation(), start), to(g.pose.getRotation(), end);
      Nearest bullet, ours;
      world.convexSweepTest(&box, from, to, bullet);
      SweepMesh(box, from, to, &grid.object, *grid.shape, grid.object.getWorldTransform(), ours);
      // Casts up start under the surface and meet nothing but the far side of bumps.
      if (!bullet.hit || !ours.hit) {
        EXPECT_EQ(ours.hit, bullet.hit) << g.name << " cast " << i;
        continue;
      }
      const btScalar length = (end - start).length();
      // Bullet rounds the box's corners and the triangles' edges by their margins.
      EXPECT_NEAR(ours.fraction * length, bullet.fraction * length, 0.06) << g.name << " cast " << i;
      const btVector3 local = g.pose.invXform(ours.point);
      const btVector3 boxAt = g.pose.invXform(start.lerp(end, ours.fraction));
      // Under the box.
      EXPECT_LE(std::fabs(local.x() - boxAt.x()), half.x() + 0.05f) << g.name << " cast " << i;
      EXPECT_LE(std::fabs(local.z() - boxAt.z()), half.z() + 0.05f) << g.name << " cast " << i;
      if (!down) continue;
      // On the surface where the box's bottom stands.
      const float bottom = boxAt.y() - half.y();
      EXPECT_LE(local.y(), bottom + 0.005f) << g.name << " cast " << i;
      EXPECT_GE(local.y(), bottom - g.meshMargin - 0.005f) << g.name << " cast " << i;
      if (i % 3 == 0) {
        ++flat;
        EXPECT_NEAR(local.x(), boxAt.x(), 1e-3) << g.name << " cast " << i;
        EXPECT_NEAR(local.z(), boxAt.z(), 1e-3) << g.name << " cast " << i;
        EXPECT_NEAR(local.y(), 0, 1e-4) << g.name << " cast " << i;
        const btVector3 up = g.pose.getBasis() * btVector3(0, 1, 0);
        EXPECT_GT(ours.normal.dot(up), 0.999f) << g.name << " cast " << i;
      } else {
        ++bumpy;
      }
    }
    EXPECT_GT(flat, 10) << g.name;
    EXPECT_GT(bumpy, 30) << g.name;
  });
}

// A box over the spike in the flat half stops on its tip.
TEST(SweepMeshTest, BoxStopsOnASpikeUnderIt) {
  Grid grid(40, 4, {1, 1, 1}, 0, btTransform::getIdentity());
  const btVector3 tip(-1, 0.4f, 0);
  const btBoxShape box = MakeBox({0.3f, 0.1f, 0.3f}, 0.02f);
  const btTransform from(btQuaternion::getIdentity(), {-0.9f, 3, 0.1f}), to(btQuaternion::getIdentity(), {-0.9f, -3, 0.1f});
  Nearest hit;
  SweepMesh(box, from, to, &grid.object, *grid.shape, grid.object.getWorldTransform(), hit);
  ASSERT_TRUE(hit.hit);
  EXPECT_NEAR(hit.fraction * 6, 3 - 0.1f - 0.4f, 1e-4);
  // Within the millimetre of the surface that counts as touched.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(hit.point[k], tip[k], 1e-3) << k;
}

// Shapes other than boxes get exactly the hit Bullet's own world sweep gives: the same fraction,
// point, normal and triangle, ties on the flat half included.
TEST(SweepMeshTest, OtherShapesGetBulletsOwnHits) {
  OnEachGrid([](const GridCase& g, Grid& grid, btCollisionWorld& world, auto uniform) {
    int hits = 0;
    for (int i = 0; i < 100; ++i) {
      btSphereShape sphere(uniform(0.05f, 0.5f));
      btCapsuleShape capsule(uniform(0.05f, 0.3f), uniform(0.1f, 0.6f));
      const btConvexShape& shape = i % 2 ? static_cast<const btConvexShape&>(sphere) : capsule;
      const btVector3 over(uniform(-2, 2), 0, uniform(-2, 2));
      const bool down = i % 4 != 3;
      btVector3 start = g.pose * (over + btVector3(0, down ? 3 : -3, 0));
      btVector3 end = g.pose * (over + btVector3(down ? uniform(-0.3f, 0.3f) : 0, down ? -3 : 3, 0));
      const btQuaternion turn = i % 3 == 0 ? Turn({uniform(-30, 30), uniform(0, 90), uniform(-30, 30)})
                                           : btQuaternion::getIdentity();
      const btTransform from(turn, start), to(turn, end);
      Nearest bullet, ours;
      world.convexSweepTest(&shape, from, to, bullet);
      SweepMesh(shape, from, to, &grid.object, *grid.shape, grid.object.getWorldTransform(), ours);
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
    EXPECT_GT(hits, 50) << g.name;
  });
}

}  // namespace
}  // namespace engine::detail
