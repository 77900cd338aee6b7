/*
 * Tests the lattice soft body, a grid of masses joined by springs, from its dimensions and offset
 * table through single steps to whole runs against a floor and spheres. Most scenes are built at
 * once by Body() or Build(), so floors and spheres have to be created beforehand. Forces are
 * checked by calling Step() directly with a fixed time, while settling and collisions run through
 * engine frames. Mass positions are in the body's own space, so world heights are shifted by the
 * body's position before they are compared. The last test covers a separate breathing scale
 * component.
 */
#include <map>
#include <set>
#include <tuple>

#include "MeshToolFixture.h"
#include "engine/render/Shapes.h"
#include "game/tools/SoftBody.h"
#include "game/tools/SoftBodyTest.h"

namespace game::testing {
namespace {

using engine::Vec3;

class LatticeSoftBodyTest : public MeshToolFixture {
 protected:
  // A body built at once (its first frame is not needed), before any floor or sphere unless made first.
  SoftBody* Body(int x, int y, int z, const Vec3& pos = Vec3(0), float mass = 1) {
    // The mesh starts empty because Build() makes the surface itself. The fields must be set
    // before that call, since the lattice is laid out from them.
    auto* go = MeshObject("Body", nullptr, pos);
    auto* body = go->AddComponent<SoftBody>();
    body->resolutionX = x;
    body->resolutionY = y;
    body->resolutionZ = z;
    body->mass = mass;
    body->Build();
    return body;
  }
  // The body finds its floor by the object's name, so the name here has to match exactly.
  static void Floor(float y) { engine::GameObject::Create("PlaneSoft")->transform()->SetPosition({0, y, 0}); }
  // The mean height follows the body as a whole: springs ringing between masses largely cancel out
  // in it.
  static float CentreY(const SoftBody& b) {
    float y = 0;
    for (auto& m : b._lattice) y += m.position.y;
    return y / b._lattice.size();
  }
  static float LowestY(const SoftBody& b) {
    float y = 1e9f;
    for (auto& m : b._lattice) y = std::min(y, m.position.y);
    return y;
  }
};

TEST_F(LatticeSoftBodyTest, ResolutionsGiveLatticesWithNeverTwoDimensionsOfOne) {
  struct Case {
    int x, y, z;
    std::array<int, 3> dims;
    bool sheet;
  };
  // Values below 1 count as 1. If two dimensions are then 1, one of them becomes 2, z before y and
  // y before x: (7, 1, 1) gives (7, 1, 2), and (0, -3, 5) becomes (1, 1, 5) and then (1, 2, 5). A
  // lattice with a dimension of 1 left is a sheet, drawn from one side.
  const Case cases[] = {
      {1, 1, 1, {1, 2, 2}, true},  {7, 1, 1, {7, 1, 2}, true}, {7, 7, 7, {7, 7, 7}, false},
      {0, -3, 5, {1, 2, 5}, true}, {1, 5, 1, {1, 5, 2}, true}, {5, 5, 1, {5, 5, 1}, true},
      {2, 1, 1, {2, 1, 2}, true},  {5, 1, 7, {5, 1, 7}, true}, {2, 2, 2, {2, 2, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "resolution " << c.x << ", " << c.y << ", " << c.z);
    EXPECT_EQ(SoftBody::Dimensions(c.x, c.y, c.z), c.dims);
    SoftBody* b = Body(c.x, c.y, c.z);
    EXPECT_EQ(b->oneSided, c.sheet);
    EXPECT_EQ(b->_lattice.size(), size_t(c.dims[0] * c.dims[1] * c.dims[2]));
  }
}

TEST_F(LatticeSoftBodyTest, TheOffsetTableHoldsItsThreeGroupsWithOppositesMirrored) {
  const auto& axes = SoftBody::allAxis();
  std::set<std::tuple<int, int, int>> distinct;
  int near = 0, diagonals = 0, twoSteps = 0;
  for (int a = 0; a < SoftBody::maxCon; ++a) {
    Vec3 d = axes[a];
    // Entry a and entry 73 - a are opposites. This lets a mass find the neighbour's slot for the
    // same spring without a search.
    EXPECT_EQ(axes[SoftBody::maxCon - 1 - a], -d) << "entry " << a;
    distinct.insert({int(d.x), int(d.y), int(d.z)});
    float m = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    bool hasZero = d.x == 0 || d.y == 0 || d.z == 0;
    // Sorts by the largest component: 1 means one of the 26 direct neighbours, and 2 without a
    // zero means one of the 8 far corners. Offsets of 2 with a zero number 6 straight and 36 in a
    // plane, and leaving out the two along z makes 40, so 26 + 8 + 40 = 74.
    if (m == 1) {
      ++near;
    } else if (!hasZero) {
      ++diagonals;
      EXPECT_EQ(std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z), 6);
    } else {
      ++twoSteps;
      EXPECT_FALSE(d.x == 0 && d.y == 0) << "straight along z is left out";
    }
  }
  EXPECT_EQ(distinct.size(), 74u);
  EXPECT_FALSE(distinct.count({0, 0, 0}));
  EXPECT_EQ(near, 26);
  EXPECT_EQ(diagonals, 8);
  EXPECT_EQ(twoSteps, 40);
}

TEST_F(LatticeSoftBodyTest, SpringsJoinExistingNeighboursAtTheirRestLengths) {
  auto* go = MeshObject("Body", nullptr);
  auto* b = go->AddComponent<SoftBody>();
  b->resolutionX = 3, b->resolutionY = 5, b->resolutionZ = 2;
  b->size = {2, 1, 3};
  b->Build();
  // The spacing is the size divided by the number of gaps: 2 / 2, 1 / 4 and 3 / 1. Three different
  // values make a mixed-up axis show, and half the size is subtracted below because the lattice is
  // centred.
  const Vec3 spacing(1, 0.25f, 3);
  const auto& axes = SoftBody::allAxis();
  int springs = 0;
  for (auto& m : b->_lattice) {
    EXPECT_EQ(m.position, Vec3(m.px, m.py, m.pz) * spacing - Vec3(1, 0.5f, 1.5f));
    for (int a = 0; a < SoftBody::maxCon; ++a) {
      const auto& c = m._cons[a];
      Vec3 n = Vec3(m.px, m.py, m.pz) + axes[a];
      // A slot whose offset leads out of the lattice must hold null, and one that stays inside
      // must be joined.
      bool inside = n.x >= 0 && n.y >= 0 && n.z >= 0 && n.x < 3 && n.y < 5 && n.z < 2;
      ASSERT_EQ(c.alter != nullptr, inside);
      if (!inside) continue;
      ++springs;
      EXPECT_FLOAT_EQ(c.length, glm::length(axes[a] * spacing));
      EXPECT_EQ(c.alter->_cons[c.alterAxis].alter, &m) << "the neighbour's reverse slot points back";
      EXPECT_EQ(c.alterAxis, 73 - a);
    }
  }
  // Each spring takes a slot at both of its ends, so the count of filled slots has to be even.
  EXPECT_EQ(springs % 2, 0);
}

TEST_F(LatticeSoftBodyTest, EachSpringActsOnceAStepOnBothEnds) {
  SoftBody* b = Body(3, 3, 3);
  b->gravity = 0;
  // Shake the lattice so every spring is stretched or squeezed differently.
  for (auto& m : b->_lattice)
    m.position += Vec3(0.03f * std::sin(m.px * 3.1f + m.pz), 0.02f * std::cos(m.py * 2.3f), 0.025f * m.px * m.pz);
  // The start positions are copied because Step() moves the masses, and the expected forces have
  // to come from where they stood before it.
  std::map<const SoftBody::cMass*, Vec3> start, expected;
  for (auto& m : b->_lattice) start[&m] = m.position;
  // Every unordered pair once, from the positions at the start of the step.
  for (auto& m : b->_lattice)
    for (auto& c : m._cons) {
      // Both ends hold the spring, so comparing addresses keeps it from one end only; without this
      // the expected force would be doubled.
      if (!c.alter || c.alter < &m) continue;
      Vec3 d = start[c.alter] - start[&m];
      // The offset d is not normalised, so the force grows with the length as well as the stretch:
      // a spring of rest length 1 pulled to 2 gives 2 × 1 × k.
      Vec3 f = d * (glm::length(d) - c.length) * c.k;
      expected[&m] += f;
      expected[c.alter] -= f;
    }
  b->Step(0.01f);
  for (auto& m : b->_lattice) {
    Vec3 want = expected[&m];
    EXPECT_NEAR(glm::length(m.force - want), 0, 1e-6f) << "mass " << m.px << m.py << m.pz;
    EXPECT_NEAR(glm::length(m.velocity - want * 0.01f * b->_mEach), 0, 1e-6f);
    // After a step both slots of a spring carry the body's current fptr, the mark that tells the
    // second end that the spring has already acted.
    for (auto& c : m._cons) {
      if (c.alter) {
        EXPECT_EQ(c.lptr, b->fptr);
      }
    }
  }
}

TEST_F(LatticeSoftBodyTest, OneWaySpringsOnlyPull) {
  for (bool twoWay : {true, false}) {
    SCOPED_TRACE(twoWay ? "two-way" : "one-way");
    auto* go = MeshObject("Body", nullptr);
    auto* b = go->AddComponent<SoftBody>();
    b->resolutionX = b->resolutionY = b->resolutionZ = 3;
    b->dTwoWay = twoWay;
    b->gravity = 0;
    b->Build();
    // Halving the positions leaves all springs shorter than at rest. One-way springs then give no
    // force at all, which is why the comparison with 0 can be exact.
    for (auto& m : b->_lattice) m.position *= 0.5f;  // squeezed to half its size
    b->Step(0.01f);
    float largest = 0;
    for (auto& m : b->_lattice) largest = std::max(largest, glm::length(m.force));
    if (twoWay)
      EXPECT_GT(largest, 1e-3f);
    else
      EXPECT_EQ(largest, 0);
    // The corner mass is pushed outwards only by two-way springs.
    auto& corner = b->_lattice[0];
    // Positions are measured from the body's centre, so a positive product means that the corner
    // moves outwards. With one-way springs the velocity is zero and so is the product.
    EXPECT_EQ(glm::dot(corner.velocity, corner.position) > 0, twoWay);
  }
}

TEST_F(LatticeSoftBodyTest, AMassFasterThanTheCapIsSlowedBeforeItMoves) {
  SoftBody* b = Body(2, 2, 2);
  // Gravity this strong takes the speed far past the cap in a single step. The distance shows the
  // order: capped first, the mass moves 5 × 0.01 = 0.05 and no further.
  b->gravity = 1e4f;
  b->velocityCap = 5;
  Vec3 before = b->_lattice[0].position;
  b->Step(0.01f);
  EXPECT_FLOAT_EQ(glm::length(b->_lattice[0].velocity), 5);
  EXPECT_NEAR(before.y - b->_lattice[0].position.y, 0.05f, 1e-5f);
}

TEST_F(LatticeSoftBodyTest, TheFloorStopsTheBodyAndWithoutOneItFallsThrough) {
  // The floor is made before the body, because hasFloor() is read straight after the build with no
  // frame in between.
  Floor(-1);
  SoftBody* b = Body(4, 4, 4, {0, 0.5f, 0});
  ASSERT_TRUE(b->hasFloor());
  // Gives the fall and the bounces time to die down before the centre is watched for another 120
  // frames.
  eng->RunFrames(1200);
  // Inside, the lattice rings on (nothing damps it but the floor); the body as a whole settles.
  float lowestCentre = 1e9f, highestCentre = -1e9f;
  for (int f = 0; f < 120; ++f) {
    eng->Step();
    float y = CentreY(*b);
    lowestCentre = std::min(lowestCentre, y);
    highestCentre = std::max(highestCentre, y);
    ASSERT_GE(LowestY(*b), -1.5f) << "the floor is 1.5 below the body";
  }
  EXPECT_LT(LowestY(*b), -1.49f) << "it reached the floor";
  EXPECT_LT(highestCentre - lowestCentre, 0.01f) << "and came to rest on it";

  // Starts again without a floor. The log capture has to exist before the body is built, since the
  // message is expected right after the build.
  Restart();
  engine::LogCapture log;
  SoftBody* falling = Body(3, 3, 3);
  EXPECT_FALSE(falling->hasFloor());
  EXPECT_EQ(log.Count("no object named PlaneSoft"), 1);
  eng->RunFrames(300);
  EXPECT_LT(LowestY(*falling), -2);
  EXPECT_EQ(log.Count("no object named PlaneSoft"), 1) << "said once, not every frame";
}

TEST_F(LatticeSoftBodyTest, SpheresPushMassesOutToTheirSurface) {
  // Both ways of marking a sphere; one object marked both ways counts once.
  auto* named = engine::GameObject::Create("SphereSoft");
  named->transform()->SetPosition({0, -0.5f, 0});
  named->transform()->SetLocalScale(Vec3(0.6f));
  auto* tagged = engine::GameObject::Create("Ball");
  tagged->tag = "Softbody";
  tagged->transform()->SetPosition({5, 0, 0});
  auto* both = engine::GameObject::Create("SphereSoft");
  both->tag = "Softbody";
  both->transform()->SetPosition({-5, 0, 0});
  auto* go = MeshObject("Body", nullptr, {0, 1, 0});
  auto* b = go->AddComponent<SoftBody>();
  b->resolutionX = b->resolutionY = b->resolutionZ = 2;
  b->defaultK = 0;  // loose masses: only the sphere acts on them
  b->gravity = 0;
  b->Build();
  // Two objects match by name and two by tag, which would make four; the one that matches both
  // ways is counted once, so three remain.
  EXPECT_EQ(b->allSpheres.size(), 3u);

  // A still mass at the very centre of the sphere goes straight up to its surface.
  auto& still = b->_lattice[0];
  still.position = Vec3(0, -1.5f, 0);  // the sphere's centre in the body's space
  still.velocity = Vec3(0);
  // A moving one inside it lands on the surface along its direction from the centre.
  auto& moving = b->_lattice[1];
  moving.position = Vec3(0.1f, -1.4f, 0);
  moving.velocity = Vec3(0, -1, 0);
  eng->Step();
  // The radius is half the object's scale of 0.6 plus a margin of 0.01, so masses come to rest at
  // 0.31 from the centre.
  float r = 0.5f * 0.6f + 0.01f;
  EXPECT_TRUE(Finite(still.position) && Finite(still.velocity));
  EXPECT_NEAR(glm::length(still.position - Vec3(0, -1.5f + r, 0)), 0, 1e-3f);
  EXPECT_TRUE(Finite(moving.position) && Finite(moving.velocity));
  Vec3 out = moving.position - Vec3(0, -1.5f, 0);
  // The mass started about 0.14 from the centre, so a distance above 0.25 shows that it was pushed
  // out, and the upper limit that it was not thrown past the surface.
  EXPECT_GT(glm::length(out), 0.25f);
  EXPECT_LE(glm::length(out), r + 1e-5f);
  EXPECT_GT(glm::dot(glm::normalize(out), glm::normalize(Vec3(0.1f, 0.09f, 0))), 0.999f);
}

TEST_F(LatticeSoftBodyTest, TheSurfaceMeshHasAVertexPerOuterMassAndOutwardFaces) {
  struct Case {
    int x, y, z;
    size_t vertices, triangles;
    Vec3 sheetNormal;  // zero for a closed body
  };
  // Inner masses get no vertex: 7³ - 5³ = 218, and 60 - 1 × 2 × 3 = 54. Each surface cell makes
  // two triangles, so a cube with 6 × 6 cells a side has 6 × 36 × 2, and the 7 by 2 sheet has 6 ×
  // 2 = 12.
  const Case cases[] = {
      {7, 7, 7, 343 - 125, 6 * 36 * 2, Vec3(0)}, {3, 4, 5, 60 - 6, 2 * (2 * 3 + 3 * 4 + 2 * 4) * 2, Vec3(0)},
      {7, 1, 1, 14, 12, Vec3(0, 1, 0)},          {1, 1, 1, 4, 2, Vec3(-1, 0, 0)},
      {5, 5, 1, 25, 32, Vec3(0, 0, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "resolution " << c.x << ", " << c.y << ", " << c.z);
    SoftBody* b = Body(c.x, c.y, c.z);
    const engine::Mesh& mesh = *b->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_EQ(mesh.vertices.size(), c.vertices);
    ASSERT_EQ(mesh.uv.size(), c.vertices);
    auto tris = mesh.triangles();
    ASSERT_EQ(tris.size(), c.triangles * 3);
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (size_t i = 0; i < tris.size(); i += 3) {
      Vec3 a = mesh.vertices[tris[i]], bb = mesh.vertices[tris[i + 1]], cc = mesh.vertices[tris[i + 2]];
      Vec3 n = glm::cross(bb - a, cc - a);
      // A closed body is a box round its own origin, so a normal that points the same way as the
      // triangle's centre faces outwards. A sheet passes through the origin, so it is compared
      // with a fixed normal instead.
      if (c.sheetNormal == Vec3(0))
        EXPECT_GT(glm::dot(n, (a + bb + cc) / 3.0f), 0) << "triangle " << i / 3 << " faces outwards";
      else
        EXPECT_GT(glm::dot(n, c.sheetNormal), 0);
      for (int e = 0; e < 3; ++e) ++edges[{tris[i + e], tris[i + (e + 1) % 3]}];
    }
    // A sheet has a border whose edges belong to one triangle, so the pairing below would not hold
    // for it.
    if (c.sheetNormal != Vec3(0)) continue;
    // Closed: every edge is met once each way.
    for (auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1);
      EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
    }
  }
}

TEST_F(LatticeSoftBodyTest, UVsFollowTheFaceEachMassSitsOn) {
  SoftBody* b = Body(4, 4, 4);
  // Goes from a mass to its surface vertex through pP. It must not be used for an inner mass,
  // whose pP is -1.
  auto uvOf = [&](int x, int y, int z) { return b->_allUV[b->_lattice[b->Index(x, y, z)].pP]; };
  // The coordinates divide by the resolution and not by the number of gaps: with 4 masses, index 1
  // gives 0.25 and index 2 gives 0.5. The masses chosen lie inside one face, away from edges where
  // two faces meet.
  EXPECT_EQ(uvOf(1, 2, 0), engine::Vec2(0.25f, 0.5f));  // a z end: (x / X, y / Y)
  EXPECT_EQ(uvOf(3, 1, 2), engine::Vec2(0.25f, 0.5f));  // an x side: (y / Y, z / Z)
  EXPECT_EQ(uvOf(2, 0, 1), engine::Vec2(0.5f, 0.25f));  // a y side: (x / X, z / Z)
  EXPECT_EQ(b->_lattice[b->Index(1, 1, 1)].pP, -1) << "an inner mass has no vertex";
}

TEST_F(LatticeSoftBodyTest, AMassOfZeroIsReportedAndTheBodyStaysFinite) {
  // The floor makes the massless body go through the contact code as well, not only through the
  // springs.
  Floor(-1);
  engine::LogCapture log;
  SoftBody* b = Body(3, 3, 3, Vec3(0), 0);
  EXPECT_EQ(log.Count("is not positive"), 1);
  eng->RunFrames(120);
  for (auto& m : b->_lattice) ASSERT_TRUE(Finite(m.position) && Finite(m.velocity));
  for (const Vec3& v : b->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices) ASSERT_TRUE(Finite(v));
}

TEST_F(LatticeSoftBodyTest, TheBreathingScaleFollowsATriangleWave) {
  struct Case {
    double time;
    float length, wave;
  };
  // The wave climbs from 0 to the length and back, so it repeats after twice the length: for 0.8
  // with length 0.5 it has turned at 0.5 and come down to 0.2. A length of 0 or less gives 0.
  const Case cases[] = {{0, 1, 0},     {0.25, 1, 0.25}, {1, 1, 1},       {1.5, 1, 0.5}, {2, 1, 0},
                        {2.5, 1, 0.5}, {0.3, 0.5, 0.3}, {0.8, 0.5, 0.2}, {3, 0, 0},     {3, -1, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(SoftBodyTest::Wave(c.time, c.length), c.wave, 1e-5f) << c.time << " / " << c.length;

  // Lengths of 0 leave a steady target rather than a division by zero.
  auto* box = MeshObject("Box", engine::Shapes::Box());
  auto* breath = box->AddComponent<SoftBodyTest>();
  breath->LengthX = breath->LengthZ = 0;
  breath->maxScaleX = 2;
  breath->maxScaleZ = 3;
  // With a length of 0 the target stays at the maximum scales, so x and z settle at 2 and 3 while
  // y is left at 1.
  eng->RunFrames(120);
  Vec3 s = box->transform()->localScale();
  EXPECT_NEAR(s.x, 2, 1e-3f);
  EXPECT_EQ(s.y, 1);
  EXPECT_NEAR(s.z, 3, 1e-3f);
}

}  // namespace
}  // namespace game::testing
