/*
 * Checks how a camera maps screen pixels to world points and rays and back, how it gets its
 * aspect, when it counts as the main camera, and what a render target holds when read back without
 * a window. The fixture resets the screen to 540 x 960 before each test, because the screen size
 * is static state that some tests change. Pixel coordinates start at the bottom-left, and the z of
 * a screen point is a depth along the camera's forward axis.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {

// The tolerance applies to each component separately, not to the distance between the points.
void ExpectNear(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(540, 960); }
  Camera* MakeCamera(const Vec3& pos, const Vec3& euler, bool ortho = false) {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    auto* c = go->AddComponent<Camera>();
    // The edge test relies on this value: half of 50 is the 25 degrees it expects.
    c->fieldOfView = 50;
    c->orthographic = ortho;
    return c;
  }
  Engine eng;
};

}  // namespace

TEST_F(CameraTest, ScreenToWorldAndBackAtSeveralDepths) {
  struct Pose {
    Vec3 pos, euler;
    bool ortho;
  };
  const Pose poses[] = {{{0, 0, -10}, {0, 0, 0}, false}, {{1, 12, -7}, {55, 10, 0}, false}, {{-3, 4, 2}, {20, 200, 5}, false},
                        {{0, 10, -10}, {45, 0, 0}, true}};
  // The centre, the bottom-left and top-right corners, and one point off both axes.
  const Vec2 pixels[] = {{270, 480}, {0, 0}, {540, 960}, {12.5f, 900}};
  const float depths[] = {0.5f, 1, 10, 37.5f};
  for (const Pose& p : poses) {
    Camera* cam = MakeCamera(p.pos, p.euler, p.ortho);
    for (Vec2 px : pixels)
      for (float d : depths) {
        Vec3 w = cam->ScreenToWorldPoint({px.x, px.y, d});
        // The depth is measured along the camera's forward axis, not along the ray.
        EXPECT_NEAR(glm::dot(w - p.pos, cam->transform()->forward()), d, 1e-3f * d + 1e-4f);
        // The tolerance widens with depth, from 0.003 at depth 0.5 to 0.077 at 37.5, since
        // rounding error grows with distance.
        ExpectNear(cam->WorldToScreenPoint(w), {px.x, px.y, d}, 2e-3f * d + 2e-3f);
      }
    Destroy(cam->gameObject());
    eng.Step();
  }
}

TEST_F(CameraTest, TheScreenCentreLiesOnTheForwardAxis) {
  Camera* cam = MakeCamera({2, 3, 4}, {30, 60, 0});
  Vec3 w = cam->ScreenToWorldPoint({270, 480, 8});
  ExpectNear(w, cam->transform()->position() + cam->transform()->forward() * 8.0f, 1e-4f);
  // The top edge of the screen is half the field of view above the axis.
  Vec3 top = cam->ScreenToWorldPoint({270, 960, 8});
  // The pixel is in the middle column, so the angle is purely vertical.
  EXPECT_NEAR(Angle(top - cam->transform()->position(), cam->transform()->forward()), 25, 1e-2f);
  // A perspective camera maps every pixel at depth 0 to its own position.
  ExpectNear(cam->ScreenToWorldPoint({0, 960, 0}), cam->transform()->position(), 1e-5f);
}

TEST_F(CameraTest, NegativeDepthMirrorsThroughTheCamera) {
  // Game code passes the camera's own world z as the depth, which can be negative.
  Camera* cam = MakeCamera({0, 5, -10}, {0, 0, 0});
  Vec3 front = cam->ScreenToWorldPoint({100, 700, 10});
  Vec3 back = cam->ScreenToWorldPoint({100, 700, -10});
  // With v the offset from camera to front point, depth -10 gives the position minus v. Here front
  // is about (-1.65, 7.14, 0) and back about (1.65, 2.86, -20), with the camera at (0, 5, -10)
  // midway.
  ExpectNear(back, cam->transform()->position() * 2.0f - front, 1e-4f);
  ExpectNear(cam->WorldToScreenPoint(back), {100, 700, -10}, 1e-3f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheWorldPoint) {
  Camera* cam = MakeCamera({1, 8, -6}, {40, -15, 0});
  for (Vec2 px : {Vec2(270, 480), Vec2(30, 900), Vec2(500, 40)}) {
    Ray r = cam->ScreenPointToRay({px.x, px.y, 0});
    EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
    // The near distance is measured along the forward axis; away from the centre the ray itself
    // has travelled further by then.
    EXPECT_NEAR(glm::dot(r.origin - cam->transform()->position(), cam->transform()->forward()), cam->nearClipPlane, 1e-4f);
    Vec3 far = cam->ScreenToWorldPoint({px.x, px.y, 20});
    Vec3 toFar = Normalized(far - r.origin);
    EXPECT_GT(glm::dot(toFar, r.direction), 0.99999f);
  }
  cam->orthographic = true;
  // A pixel far from the centre, because orthographic rays are parallel and must not fan out as
  // perspective ones do.
  Ray o = cam->ScreenPointToRay({10, 10, 0});
  ExpectNear(o.direction, cam->transform()->forward(), 1e-5f);
}

TEST_F(CameraTest, AspectFollowsTheScreenOrTheTarget) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f);
  Screen::SetSize(1000, 500);
  EXPECT_NEAR(cam->aspect(), 2, 1e-6f);
  // 64 x 32 has the same ratio as the screen, so the pixel width and the projected centre at x =
  // 32 are what show that the target is in use.
  cam->targetTexture = std::make_shared<RenderTexture>(64, 32);
  EXPECT_NEAR(cam->aspect(), 2, 1e-6f);
  EXPECT_EQ(cam->pixelWidth(), 64);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 32, 1e-3f);
  cam->SetAspect(0.5f);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  Screen::SetSize(540, 960);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  auto* other = GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Enabled again first, so that the next check depends on the inactive object alone.
  cam->SetEnabled(true);
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  (void)other;
}

TEST_F(CameraTest, MainIsFoundByComponentsBuiltBeforeTheCamera) {
  // A component created earlier in the same build asks for the camera when it is created.
  struct Asker : Component {
    Camera* seen = nullptr;
    void OnCreated() override { seen = Camera::main(); }
  };
  Asker* asker;
  Camera* cam;
  {
    // The asker is added before any camera exists, so it can only see one if its OnCreated runs
    // after MakeCamera. The result is read once the scope has closed.
    BuildScope scope;
    asker = GameObject::Create("Tool")->AddComponent<Asker>();
    cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  }
  EXPECT_EQ(asker->seen, cam);
}

TEST_F(CameraTest, HeadlessReadBackGivesTheBackground) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  auto rt = std::make_shared<RenderTexture>(8, 4);
  cam->targetTexture = rt;
  cam->backgroundColor = {0, 1, 0, 1};
  eng.Step();
  RenderTexture::SetActive(rt.get());
  // Filled with red so that green can only have come from the read.
  Texture2D tex(8, 4, Colors::Red);
  EXPECT_TRUE(ReadPixels(tex, {0, 0, 8, 4}, 0, 0));
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(tex.GetPixel(3, 2), Color(0, 1, 0, 1));
  EXPECT_EQ(rt->ToTexture2D()->GetPixel(7, 3), Color(0, 1, 0, 1));
  EXPECT_EQ(RenderTexture::active(), nullptr);
}
