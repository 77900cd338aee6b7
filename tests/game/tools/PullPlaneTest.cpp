// The vertex pull plane: offsets by nearness to a touch, targets raised and clamped, the two ways
// the shown vertices head for their targets, and the input's ray.
#include <cmath>
#include <vector>

#include "ToolFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shapes.h"
#include "game/tools/VertexPullPlane.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

// A 2 x 2 plane of 21 x 21 vertices (0.1 apart) at y = 1, with a collider on layer 13.
class PullPlaneTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    engine::BuildScope build;
    GameObject* go = GameObject::Create("Cream");
    go->layer = 13;
    go->transform()->SetPosition({0, 1, 0});
    auto* filter = go->AddComponent<engine::MeshFilter>(engine::Shapes::PlaneGrid(2, 2, 20, 20));
    go->AddComponent<engine::BoxCollider>()->SetSize({2, 0.02f, 2});
    plane = go->AddComponent<VertexPullPlane>();
    plane->targetFilter = filter;
    plane->touchRadius = 0.5f;
    plane->curve_Pop = engine::AnimationCurve::Linear(0, 0.2f, 1, 1);
    plane->range_Swell = {0.5f, 1};
    plane->maximum_Swell = {-0.5f, 0.6f};
    plane->speed_VertexAnimation = 6;
    plane->speed_VertexAnimation_Inverse = 6;
    input = go->AddComponent<VertexPullInput>();
    input->vertexPullPlane = plane;
    input->layer_Plane = 1 << 13;
  }
  // The index of the vertex at rest at local (x, 0, z).
  int At(float x, float z) const {
    for (size_t i = 0; i < plane->vertices.size(); ++i)
      if (glm::length(plane->vertices[i] - Vec3(x, 0, z)) < 1e-4f) return static_cast<int>(i);
    return -1;
  }
  float Offset(float x, float z) const { return plane->targetOffsets[static_cast<size_t>(At(x, z))]; }

  VertexPullPlane* plane = nullptr;
  VertexPullInput* input = nullptr;
};

TEST_F(PullPlaneTest, OffsetsFollowThePopCurveInsideAndAtTheRadiusAndStopBeyond) {
  ASSERT_TRUE(plane->ready());
  plane->ClearTouchPoints();
  plane->AddTouchPoint({0, 1, 0});  // the plane's centre, in world space
  struct Case {
    float x, z, offset;  // curve(1 - d2 / r2) with the curve 0.2 .. 1
  };
  const Case cases[] = {
      {0, 0, 1},  // at the touch
      {0.3f, 0, 0.2f + 0.8f * (1 - 0.09f / 0.25f)},
      {0.3f, 0.4f, 0.2f},  // exactly at the radius: curve(0), and included
      {0.5f, 0, 0.2f},     // likewise
      {0.5f, 0.1f, 0},     // just beyond
      {1, 1, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(Offset(c.x, c.z), c.offset, 1e-5f) << c.x << ", " << c.z;
  ASSERT_EQ(plane->touchPoints.size(), 1u);
  EXPECT_EQ(plane->touchPoints[0], Vec3(0));
}

TEST_F(PullPlaneTest, OffsetsAreClampedAndTargetsRiseByTheirRangeWithinTheLimits) {
  struct Case {
    float curve;   // the pop curve's value everywhere
    float offset;  // clamped to -1..1
    float target;  // rest 0, raised by |o| x range.x or o x range.y, clamped to -0.5..0.6
  };
  const Case cases[] = {{0.4f, 0.4f, 0.4f}, {3, 1, 0.6f}, {-0.5f, -0.5f, 0.25f}, {-7, -1, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    plane->curve_Pop = engine::AnimationCurve::Constant(0, 1, c.curve);
    plane->ClearTouchPoints();
    plane->AddTouchPoint({0, 1, 0});
    EXPECT_FLOAT_EQ(Offset(0, 0), c.offset);
    plane->UpdateMesh(true);
    EXPECT_FLOAT_EQ(plane->targetVertices[static_cast<size_t>(At(0, 0))].y, c.target);
    // Untouched vertices keep their rest as target.
    EXPECT_FLOAT_EQ(plane->targetVertices[static_cast<size_t>(At(1, 1))].y, 0);
  }
}

TEST_F(PullPlaneTest, TheInverseUpdatePullsAFarVertexToItsReachAndLeavesANearOneBe) {
  Frames(1);
  const float dt = engine::Time::deltaTime();
  struct Case {
    float away;   // how far the shown vertex starts above its target
    float speed;  // speed_VertexAnimation_Inverse
    bool inverse;
    float after;  // how far above its target it is after one update
  };
  const Case cases[] = {
      {1, 6, true, 6 * dt},       // further than dt x speed: pulled to that distance
      {6 * dt, 6, true, 6 * dt},  // exactly at it: stays
      {0.05f, 6, true, 0.05f},    // nearer: stays where it is
      {0.3f, 30, true, 0.3f},     // a higher speed lets it stay further off
      {1, 6, false, 1 - 6 * dt},  // the plain update moves it by dt x speed toward the target
      {0.05f, 6, false, 0},       // and never past it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.away) + (c.inverse ? " inverse" : " plain"));
    plane->speed_VertexAnimation = c.speed;
    plane->speed_VertexAnimation_Inverse = c.speed;
    plane->ClearTouchPoints();
    size_t i = static_cast<size_t>(At(0, 0));
    plane->modifiedVertices[i] = plane->vertices[i] + Vec3(0, c.away, 0);
    plane->UpdateMesh(c.inverse);
    EXPECT_NEAR(plane->modifiedVertices[i].y - plane->vertices[i].y, c.after, 1e-5f);
    EXPECT_EQ(plane->planeMesh->vertices[i], plane->modifiedVertices[i]);
  }
}

TEST_F(PullPlaneTest, TheSurfaceSwellsUnderThePointAndSettlesWhenTheRayMisses) {
  for (int i = 0; i < 30; ++i) {
    input->HandleInputPoint({0, 1.5f, 0});
    Frames(1);
  }
  size_t centre = static_cast<size_t>(At(0, 0));
  EXPECT_GT(plane->modifiedVertices[centre].y, 0.5f);
  EXPECT_EQ(plane->touchPoints.size(), 1u);
  // Beside the plane: nothing below within 500 units, so every vertex heads back to rest.
  input->HandleInputPoint({5, 1.5f, 0});
  EXPECT_TRUE(plane->touchPoints.empty());
  float reach = engine::Time::deltaTime() * plane->speed_VertexAnimation_Inverse;
  for (size_t i = 0; i < plane->vertices.size(); ++i)
    ASSERT_LE(glm::length(plane->modifiedVertices[i] - plane->vertices[i]), reach + 1e-5f) << i;
  // Higher than 500 units above the plane is out of the ray's reach too.
  input->HandleInputPoint({0, 600, 0});
  EXPECT_TRUE(plane->touchPoints.empty());
}

TEST_F(PullPlaneTest, ARadiusOfZeroTouchesNothingAndStaysFinite) {
  engine::BuildScope* build = new engine::BuildScope;
  GameObject* go = GameObject::Create("Flat");
  auto* filter = go->AddComponent<engine::MeshFilter>(engine::Shapes::PlaneGrid(1, 1, 4, 4));
  auto* flat = go->AddComponent<VertexPullPlane>();
  flat->targetFilter = filter;
  flat->touchRadius = 0;
  flat->curve_Pop = engine::AnimationCurve::Constant(0, 1, 1);
  delete build;
  flat->ClearTouchPoints();
  flat->AddTouchPoint(Vec3(0));
  flat->UpdateMesh(true);
  for (float o : flat->targetOffsets) EXPECT_EQ(o, 0);
  for (const Vec3& v : flat->modifiedVertices) EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
}

}  // namespace
}  // namespace game::testing
