/*
 * Checks the level's camera rig: which virtual camera is live, how the main camera blends to it,
 * how the field of view suits the screen, and which lights stay on. The fixture builds the rig
 * from its prefab on a 540x960 screen and runs a frame, after which tests call the manager, step
 * the engine and read the cameras. The drag test projects tool movements through the main camera
 * once each blend has settled. Orbit, pan and line components are tried on objects of their own,
 * with pointer input fed in before the step that reads it.
 */
#include "game/core/CameraManager.h"

#include <string>

#include "GameFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/CameraOrbit.h"
#include "game/core/CameraPan.h"
#include "game/core/CameraScreenResolution.h"
#include "game/core/GizmoLine.h"

namespace game::testing {
namespace {

using engine::Vec3;

// The "Level" scene's camera rig, built alone.
class CameraManagerTest : public GameFixture {
 protected:
  // The screen size is fixed before the rig is built, because the field of view depends on it. A
  // failed assertion in SetUp makes gtest skip the test body, so tests can use cameras without
  // checking it.
  void SetUp() override {
    GameFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    engine::Instantiate(engine::Prefabs::Load("LevelScene/Cameras"));
    eng->Step();
    cameras = CameraManager::Instance();
    ASSERT_TRUE(cameras);
  }
  // The screen size is static and one test changes it, so it is put back for whatever runs next.
  void TearDown() override {
    engine::Screen::SetSize(540, 960);
    GameFixture::TearDown();
  }
  // Lists the indices of the active cameras, such as "8", or "3,8" if two were on, and an empty
  // string for none. One comparison thus shows both a missing and a surplus camera.
  std::string Active() const {
    std::string out;
    for (size_t i = 0; i < cameras->vCams.size(); ++i)
      if (cameras->vCams[i]->gameObject()->activeSelf()) out += (out.empty() ? "" : ",") + std::to_string(i);
    return out;
  }
  CameraManager* cameras = nullptr;
};

TEST_F(CameraManagerTest, ExactlyTheCameraOfTheIndexIsActive) {
  ASSERT_EQ(cameras->vCams.size(), 29u);
  EXPECT_EQ(Active(), "0") << "the counter shot is live from the start";
  struct Case {
    int index;
    const char* active;
    int reported;
  };
  engine::LogCapture log;
  // Index 8 comes twice to show that choosing the live camera again keeps it on. 28 is the last
  // index and 29 the first outside the list; 29 and -1 switch every camera off, and the final 0
  // shows that the rig recovers.
  for (Case c :
       {Case{8, "8", 8}, Case{8, "8", 8}, Case{28, "28", 28}, Case{29, "", -1}, Case{-1, "", -1}, Case{0, "0", 0}}) {
    SCOPED_TRACE(c.index);
    cameras->ActivateCamera(c.index);
    EXPECT_EQ(Active(), c.active);
    EXPECT_EQ(cameras->activeCamera(), c.reported);
  }
  EXPECT_EQ(log.Count("no virtual camera"), 2) << "indices outside the list are reported";
}

TEST_F(CameraManagerTest, TheBrainBlendsTheMainCameraToTheActiveShot) {
  ASSERT_EQ(engine::Camera::main(), cameras->mainCamera.get());
  cameras->ActivateCamera(12);
  eng->Step();
  // The brain names the new shot as active after one frame, although the main camera may still be
  // on its way there.
  EXPECT_EQ(cameras->brain->activeVirtualCamera(), cameras->vCams[12].get());
  // Gives the blend time to finish before the positions are compared.
  eng->RunFrames(90);
  EXPECT_NEAR(
      glm::length(engine::Camera::main()->transform()->position() - cameras->vCams[12]->transform()->position()), 0,
      1e-3);
}

TEST_F(CameraManagerTest, ALookTargetAndAFollowTargetGoToTheChosenCameraOnly) {
  engine::Transform* look = engine::GameObject::Create("look")->transform();
  engine::Transform* follow = engine::GameObject::Create("follow")->transform();
  cameras->ActivateCamera(3, look, follow);
  EXPECT_EQ(cameras->vCams[3]->lookAt.get(), look);
  EXPECT_EQ(cameras->vCams[3]->follow.get(), follow);
  cameras->ActivateCamera(4, look);
  EXPECT_EQ(cameras->vCams[4]->lookAt.get(), look);
  // A call without a follow target leaves the camera with none.
  EXPECT_FALSE(cameras->vCams[4]->follow);
  cameras->ActivateCamera(40, look, follow);  // nothing to aim
  // Starts at 5 because cameras 3 and 4 were given targets above; the call with index 40 must not
  // have reached any other camera.
  for (int i = 5; i < 29; ++i) EXPECT_FALSE(cameras->vCams[i]->lookAt) << i;
}

TEST_F(CameraManagerTest, TheFieldOfViewFollowsTheScreenShape) {
  auto* fit = cameras->GetComponent<CameraScreenResolution>();
  ASSERT_TRUE(fit);
  ASSERT_EQ(fit->vCam.size(), 29u);
  // A reference into the component's list, used both for the expected angles and for the camera
  // whose lens is read.
  const CameraProperties& shot = fit->vCam[8];
  EXPECT_GT(shot.iPhoneX, shot.iPhhone6) << "taller screens need a taller view for the same width";
  EXPECT_GT(shot.iPhhone6, shot.iPad);
  struct Case {
    int width, height;
    float want;
  };
  // The choice goes by width over height: 0.5 and 0.45 take the tallest setting, 0.6 and 0.5625
  // the middle one, and 0.75 the widest.
  for (Case c : {Case{540, 1080, shot.iPhoneX}, Case{450, 1000, shot.iPhoneX}, Case{600, 1000, shot.iPhhone6},
                 Case{540, 960, shot.iPhhone6}, Case{768, 1024, shot.iPad}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    // The new size shows in the lens only after a frame has run.
    eng->Step();
    EXPECT_FLOAT_EQ(shot.camera->lens.fieldOfView, c.want);
  }
}

// The shots where a finger drags a tool: the touch input converts at the camera's x (regular
// shots) or z (the others).
// The tools move by the touch's world positions as the input converts them (depth: the camera's
// x on rotated shots, its z otherwise), each by its own rule: the bottle and the spatulas on the
// rotated shots (x from start.y - end.y, z from end.z - start.z), the shakers, scoopers and knives
// on the others (x from start.x - end.x, z from start.y - end.y). On every drag shot a finger
// moving right or up moves the tool right or up on screen. The regular level works on its board
// in the counter's well, its toppings over the cup, and its shots frame those.
TEST_F(CameraManagerTest, OnEveryDragShotAToolFollowsTheFinger) {
  // Tool positions in world units: at the counter, one unit below zero in the board's well, and
  // over the cup further along z.
  constexpr Vec3 kCounterTool{0, 0.5f, 0}, kBoardTool{0, -1.0f, 0}, kCupTool{0, -0.3f, 2.2f};
  struct Case {
    int index;
    bool rotated;
    Vec3 tool = kCounterTool;
  };
  const Case cases[] = {{5, false, kCupTool},
                        {6, true, kBoardTool},
                        {8, true, kBoardTool},
                        {9, true, kBoardTool},
                        {10, true, kBoardTool},
                        {11, true, kBoardTool},
                        {12, false},
                        {14, false},
                        {16, false},
                        {17, false},
                        {18, false},
                        {20, false},
                        {23, false},
                        {24, false},
                        {25, false},
                        {26, false},
                        {27, false},
                        {28, false}};
  for (Case c : cases) {
    SCOPED_TRACE(c.index);
    cameras->ActivateCamera(c.index);
    // The projections below use the main camera itself, so it must have come to rest at the shot
    // first.
    eng->RunFrames(90);
    engine::Camera* cam = engine::Camera::main();
    Vec3 at = cam->transform()->position();
    float depth = c.rotated ? at.x : at.z;
    auto world = [&](float x, float y) { return cam->ScreenToWorldPoint({x, y, depth}); };
    // The tool where the work happens, moved by a drag from the screen's centre.
    const Vec3 tool = c.tool;
    // Applies the drag rule of the shot to the tool and leaves its height alone. On a rotated
    // shot, a start of (0, 1, 2) and an end of (0, 1.5, 2.5) move the tool by (-0.5, 0, 0.5).
    auto moved = [&](Vec3 start, Vec3 end) {
      if (c.rotated) return tool + Vec3(start.y - end.y, 0, end.z - start.z);
      return tool + Vec3(start.x - end.x, 0, start.y - end.y);
    };
    Vec3 centre = world(270, 480);
    Vec3 before = cam->WorldToScreenPoint(tool);
    // A point behind the camera has no meaningful screen position, so this has to hold before the
    // comparisons below say anything.
    EXPECT_GT(before.z, 0) << "the tool's place is in front of the camera";
    if (c.rotated || c.index == 5) {  // the regular shots frame their board and cup
      EXPECT_TRUE(before.x > 0 && before.x < 540 && before.y > 0 && before.y < 960) << "and on screen";
    }
    // Both drags cover 30 pixels from the screen's centre at (270, 480), one to the right and one
    // upwards.
    Vec3 right = cam->WorldToScreenPoint(moved(centre, world(300, 480)));
    Vec3 up = cam->WorldToScreenPoint(moved(centre, world(270, 510)));
    // The margin of one pixel keeps rounding from passing for movement.
    EXPECT_GT(right.x, before.x + 1) << "a drag to the right moves the tool right";
    EXPECT_LT(std::abs(right.y - before.y), std::abs(right.x - before.x)) << "and mostly sideways";
    EXPECT_GT(up.y, before.y + 1) << "a drag up moves the tool up the screen";
  }
}

TEST_F(CameraManagerTest, OnlyTheGivenLightStaysOn) {
  ASSERT_EQ(cameras->lights.size(), 2u);
  // The light is switched off beforehand to show that the call only turns the others off and does
  // not enable the one it is given.
  cameras->lights[1]->SetEnabled(false);
  cameras->ActivateDirectionalLight(cameras->lights[1].get());
  EXPECT_FALSE(cameras->lights[0]->enabled());
  EXPECT_FALSE(cameras->lights[1]->enabled()) << "the given light is not switched on";
}

TEST_F(CameraManagerTest, TheLevelSceneStartsAtTheCounter) {
  ASSERT_TRUE(BootToLevel());
  eng->Step();
  // The manager is fetched anew because cameras was taken from the rig built in SetUp, before the
  // level was booted.
  ASSERT_TRUE(CameraManager::Instance());
  EXPECT_EQ(CameraManager::Instance()->activeCamera(), 0);
  EXPECT_EQ(engine::Camera::main(), CameraManager::Instance()->mainCamera.get());
}

TEST(CameraOrbit, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, want;
  };
  // One full turn at most is added or taken away: -370 becomes -10 and 370 becomes 10. -730 only
  // gets to -370, which is then clamped to -90.
  for (Case c : {Case{-370, -10}, Case{370, 10}, Case{-400, -40}, Case{100, 90}, Case{-100, -90}, Case{45, 45},
                 Case{-730, -90}}) {
    EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.angle, -90, 90), c.want) << c.angle;
  }
}

TEST_F(CameraManagerTest, OrbitCirclesTheTargetWithTheSecondaryButtonAndZoomsWithTheWheel) {
  engine::Transform* target = engine::GameObject::Create("target")->transform();
  target->SetPosition({1, 0, 0});
  auto* orbit = engine::GameObject::Create("orbit")->AddComponent<CameraOrbit>();
  orbit->target = target;
  // Places the pointer first, so that the later move from 100 to 110 is the whole drag.
  engine::Input::Feed({engine::PointerAction::Move, {100, 100}});
  eng->Step();
  // With no drag yet, the camera sits at its starting distance of 2 behind the target along z.
  EXPECT_NEAR(glm::length(orbit->transform()->position() - Vec3(1, 0, -2)), 0, 1e-4);
  engine::Input::Feed({engine::PointerAction::Down, {100, 100}, 1});
  eng->Step();
  engine::Input::Feed({engine::PointerAction::Move, {110, 100}, 1});
  eng->Step();
  EXPECT_FLOAT_EQ(orbit->rotationYAxis, 5 * 1 * 2) << "xSpeed x one unit x distance";
  engine::Input::FeedScroll({0, -1});
  eng->Step();
  // One notch of -1 moves the camera out by 5, from 2 to 7.
  EXPECT_FLOAT_EQ(orbit->distance, 7);
  EXPECT_NEAR(glm::length(orbit->transform()->position() - target->position()), 7, 1e-4);
}

TEST_F(CameraManagerTest, OrbitFreezesItsBodysRotationOnItsFirstFrameAndKeepsItsOtherFreezes) {
  engine::GameObject* go = engine::GameObject::Create("orbit");
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetKinematic(true);
  body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
  go->AddComponent<CameraOrbit>();
  // Adding the component changes nothing yet; the rotation freeze is merged into the existing
  // flags on the first frame.
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezePositionY);
  eng->Step();
  EXPECT_EQ(body->constraints(),
            engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
}

TEST_F(CameraManagerTest, GizmoLineMarksOneUnitAlongWorldXWhateverItsObjectsTurn) {
  engine::GameObject* go = engine::GameObject::Create("marker");
  go->transform()->SetPosition({1, 2, 3});
  // The turn and the scale of 4 would both show in the end point if the line were drawn in the
  // object's own space.
  go->transform()->SetEulerAngles({30, 45, 60});
  go->transform()->SetLocalScale(Vec3(4));
  GizmoLine::Segment line = go->AddComponent<GizmoLine>()->Line();
  EXPECT_EQ(line.from, Vec3(1, 2, 3));
  EXPECT_NEAR(glm::length(line.to - Vec3(2, 2, 3)), 0, 1e-5);
  EXPECT_EQ(line.color, engine::Color(1, 0, 1, 1));
}

TEST_F(CameraManagerTest, PanStaysWithinItsLimits) {
  auto* pan = engine::GameObject::Create("pan")->AddComponent<CameraPan>();
  pan->maxX = 1;
  pan->minX = 1;
  eng->Step();
  pan->dragStart = Vec3(100, 0, 0);
  engine::Input::Feed({engine::PointerAction::Down, {270, 480}});
  eng->Step();
  engine::Input::Feed({engine::PointerAction::Move, {100, 480}});
  eng->Step();
  // Repeated calls let any drift add up, so a pan that was not limited would leave the range of
  // one unit either side of 0.
  for (int i = 0; i < 5; ++i) pan->PanCamera();
  Vec3 p = pan->transform()->position();
  EXPECT_LE(std::abs(p.x), 1.0f + 1e-5f);
  EXPECT_FLOAT_EQ(p.y, 0);
  EXPECT_FLOAT_EQ(p.z, 0);
}

}  // namespace
}  // namespace game::testing
