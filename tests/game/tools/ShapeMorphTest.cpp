// The blend under the morphers, driven without a scene: the weights, one deforming step, the
// progress and the fading flows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/tools/ShapeMorph.h"

namespace game {
namespace {

using engine::AnimationCurve;
using engine::Mat4;
using engine::Vec3;

// Vertex i travels travel[i] along +x.
std::vector<Vec3> Starts(size_t n) {
  std::vector<Vec3> s;
  for (size_t i = 0; i < n; ++i) s.emplace_back(static_cast<float>(i), 0, 0);
  return s;
}
std::vector<Vec3> Ends(const std::vector<float>& travel) {
  std::vector<Vec3> e;
  for (size_t i = 0; i < travel.size(); ++i) e.emplace_back(static_cast<float>(i) + travel[i], 0, 0);
  return e;
}

TEST(ShapeMorph, WeightsGoFromTwoForTheShortestTravelToOneForTheLongest) {
  struct Case {
    const char* name;
    std::vector<float> travel;
    std::vector<float> weights;
  };
  const Case cases[] = {
      {"least 2, most 1", {1, 3}, {2, 1}},
      {"linear between", {0, 1, 2, 4}, {2, 1.75f, 1.5f, 1}},
      {"order does not matter", {4, 0, 2}, {1, 2, 1.5f}},
      // The plain ratio is 0 / 0 here: every vertex blends at the base rate instead of NaN.
      {"all equal", {0.5f, 0.5f, 0.5f}, {1, 1, 1}},
      {"a single vertex", {2}, {1}},
      {"none moves", {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> w = ShapeMorph::Weights(Starts(c.travel.size()), Ends(c.travel));
    ASSERT_EQ(w.size(), c.weights.size());
    for (size_t i = 0; i < w.size(); ++i) {
      EXPECT_TRUE(std::isfinite(w[i]));
      EXPECT_NEAR(w[i], c.weights[i], 1e-6f) << "vertex " << i;
    }
  }
}

TEST(ShapeMorph, ShapesOfDifferentLengthsAreRefusedAndChangeNothing) {
  engine::LogCapture log;
  ShapeMorph m;
  EXPECT_FALSE(m.Init(Starts(3), Ends({1, 1})));
  EXPECT_FALSE(m.Init({}, {}));
  EXPECT_FALSE(m.ready());
  EXPECT_EQ(log.Errors(), 2);
  std::vector<Vec3> vertices = Starts(3);
  EXPECT_FALSE(m.MovePoints(Vec3(0), AnimationCurve::Constant(0, 1, 1), 1000, 1, 1, Mat4(1), vertices));
  EXPECT_EQ(vertices, Starts(3));
  EXPECT_EQ(m.Progress(), 0);
  // A morph that is ready refuses a vertex list of another length.
  ASSERT_TRUE(m.Init(Starts(2), Ends({1, 1})));
  EXPECT_FALSE(m.MovePoints(Vec3(0), AnimationCurve::Constant(0, 1, 1), 1000, 1, 1, Mat4(1), vertices));
}

// A vertex at the origin with a second one far off, both travelling kTravel (so little that the
// distance to a touch stays put while they blend); weight 1, as all travel alike.
const Vec3 kTravel{0.001f, 0.002f, 0.003f};
class OneVertex : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(morph.Init({Vec3(0), Vec3(10, 0, 0)}, {kTravel, Vec3(10, 0, 0) + kTravel})); }
  Vec3 Step(const Vec3& touch, const AnimationCurve& curve, float strength, float vertical, float horizontal) {
    morph.MovePoints(touch, curve, strength, vertical, horizontal, Mat4(1), vertices);
    return morph.factors()[0];
  }
  ShapeMorph morph;
  std::vector<Vec3> vertices{Vec3(0), Vec3(10, 0, 0)};
};

TEST_F(OneVertex, EachStepRaisesTheFactorsByTheCurveOfNearnessClampedToOne) {
  // nearness = 1 - distance / radius; the curve returns the nearness itself.
  AnimationCurve identity = AnimationCurve::Linear(0, 0, 1, 1);
  morph.radius = 2;
  struct Case {
    const char* name;
    Vec3 touch;
    float strength, vertical, horizontal;
    Vec3 factors;  // after this step, cumulative
  };
  const Case cases[] = {
      // At the vertex: k = 1 x 100 x 0.001 x 1.
      {"direct touch", Vec3(0), 100, 1, 1, {0.1f, 0.1f, 0.1f}},
      {"half way to the radius", Vec3(1, 0, 0), 100, 1, 1, {0.15f, 0.15f, 0.15f}},
      {"vertical only", Vec3(0), 100, 2, 0, {0.15f, 0.35f, 0.15f}},
      {"at the radius the curve is read at 0", Vec3(2, 0, 0), 100, 1, 1, {0.15f, 0.35f, 0.15f}},
      {"far beyond the radius, too", Vec3(50, 0, 0), 100, 1, 1, {0.15f, 0.35f, 0.15f}},
      {"a negative strength never lowers a factor", Vec3(0), -500, 1, 1, {0.15f, 0.35f, 0.15f}},
      {"clamped to 1", Vec3(0), 5000, 1, 1, {1, 1, 1}},
  };
  Vec3 before(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 f = Step(c.touch, identity, c.strength, c.vertical, c.horizontal);
    // The vertex creeps by its tiny travel, so the distances shift by as much.
    EXPECT_NEAR(f.x, c.factors.x, 2e-4f);
    EXPECT_NEAR(f.y, c.factors.y, 2e-4f);
    EXPECT_NEAR(f.z, c.factors.z, 2e-4f);
    EXPECT_GE(f.x, before.x);
    EXPECT_GE(f.y, before.y);
    // The vertex is the start blended into the end axis by axis.
    EXPECT_NEAR(vertices[0].x, kTravel.x * f.x, 1e-8f);
    EXPECT_NEAR(vertices[0].y, kTravel.y * f.y, 1e-8f);
    EXPECT_NEAR(vertices[0].z, kTravel.z * f.z, 1e-8f);
    before = f;
  }
}

TEST_F(OneVertex, ACurveAboveZeroAtZeroMovesVerticesFarBeyondTheRadius) {
  morph.radius = 1;
  AnimationCurve floor = AnimationCurve::Linear(0, 0.5f, 1, 1);
  Vec3 far = Step(Vec3(1000, 0, 0), floor, 100, 1, 1);
  EXPECT_NEAR(far.x, 0.05f, 1e-5f);
  // Both vertices moved alike, each toward its own end.
  EXPECT_NEAR(vertices[1].x - 10, kTravel.x * 0.05f, 2e-6f);
  EXPECT_NEAR(morph.Progress(), 0.05f, 1e-5f);
}

TEST_F(OneVertex, ARadiusOfZeroReachesNoVertexInsteadOfDividingByZero) {
  engine::LogCapture log;
  AnimationCurve identity = AnimationCurve::Linear(0, 0, 1, 1);
  for (float r : {0.0f, -1.0f, std::nanf("")}) {
    morph.radius = r;
    Vec3 f = Step(Vec3(0), identity, 100, 1, 1);
    EXPECT_EQ(f, Vec3(0));
    EXPECT_TRUE(std::isfinite(vertices[0].x) && std::isfinite(vertices[0].y));
  }
  EXPECT_EQ(log.Count("touch radius"), 1);
}

// The morpher redoes normals and bounds only after a step that moved a vertex.
TEST_F(OneVertex, AStepTellsWhetherItMovedAVertex) {
  AnimationCurve identity = AnimationCurve::Linear(0, 0, 1, 1);
  morph.radius = 2;
  struct Case {
    const char* name;
    Vec3 touch;
    float strength;
    bool changed;
  };
  const Case cases[] = {
      {"the first pass counts, though nothing reaches a vertex", Vec3(50, 0, 0), 100, true},
      {"beyond the radius the curve is 0", Vec3(50, 0, 0), 100, false},
      {"a touch moves the vertex", Vec3(0), 100, true},
      {"a negative strength", Vec3(0), -500, false},
      {"up to the end shape", Vec3(0), 5000, true},
      {"at the end shape already", Vec3(0), 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vec3> before = vertices;
    Step(c.touch, identity, c.strength, 1, 1);
    EXPECT_EQ(morph.changed(), c.changed);
    if (!c.changed) { EXPECT_EQ(vertices, before); }
  }
}

TEST_F(OneVertex, TheVerticesFollowThePlacedObjectNotItsLocalFrame) {
  // Placed 5 units along x: a touch at the origin of the world is 5 away.
  Mat4 placed = engine::TRS(Vec3(5, 0, 0), engine::QuatIdentity, Vec3(1));
  morph.radius = 2;
  morph.MovePoints(Vec3(0), AnimationCurve::Linear(0, 0, 1, 1), 100, 1, 1, placed, vertices);
  EXPECT_EQ(morph.factors()[0], Vec3(0));
  morph.MovePoints(Vec3(5, 0, 0), AnimationCurve::Linear(0, 0, 1, 1), 100, 1, 1, placed, vertices);
  EXPECT_NEAR(morph.factors()[0].x, 0.1f, 1e-5f);
}

TEST(MorphFlow, StrengthFadesLinearlyAndAFlowOfNoLengthIsOverAtOnce) {
  MorphFlow flow{0.5f, 10, 1, 1};
  std::vector<float> strengths;
  while (!flow.over()) {
    strengths.push_back(flow.StepStrength());
    flow.Advance(0.125f);
  }
  EXPECT_EQ(strengths, (std::vector<float>{10, 7.5f, 5, 2.5f}));
  for (float d : {0.0f, -1.0f}) {
    MorphFlow none{d, 10, 1, 1};
    EXPECT_TRUE(none.over());
    EXPECT_EQ(none.StepStrength(), 0);
  }
}

}  // namespace
}  // namespace game
