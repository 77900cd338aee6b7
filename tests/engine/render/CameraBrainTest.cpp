/*
 * Runs an engine frame by frame and checks which virtual camera the brain makes active and how the
 * main camera gets there, by cut or by blend. The fixture builds one tagged camera carrying a
 * brain; tests add shots, change their active state, priority or targets, then step the engine
 * before reading the camera back.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

class BrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
    // At 1 s linear the blend weight equals the seconds since the switch, so 30 frames give 0.5.
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
  }
  VirtualCamera* Shot(const char* name, const Vec3& pos, float fov = 60, bool active = true) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* v = go->AddComponent<VirtualCamera>();
    v->lens.fieldOfView = fov;
    go->SetActive(active);
    return v;
  }
  Vec3 CamPos() const { return camera->transform()->position(); }
  Engine eng;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(BrainTest, FirstShotCutsThenBlendsAtKnownTimes) {
  auto* a = Shot("A", {0, 0, 0}, 40);
  auto* b = Shot("B", {10, 0, 0}, 80, false);
  eng.Step();
  EXPECT_EQ(brain->activeVirtualCamera(), a);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_NEAR(CamPos().x, 0, 1e-5f);
  EXPECT_NEAR(camera->fieldOfView, 40, 1e-5f);

  // Both changes fall between two steps, so the brain meets no frame without a shot; after such a
  // gap the next shot would cut instead of blend.
  a->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  eng.Step();  // the switch: weight 0
  EXPECT_EQ(brain->activeVirtualCamera(), b);
  EXPECT_TRUE(brain->isBlending());
  EXPECT_NEAR(CamPos().x, 0, 1e-4f);
  struct Check {
    // Counted from the previous check, so the totals are 15, 30, 59 and 60. At 59 the weight is
    // 59/60: x is 9.8333 and the field of view 40 + 40 * 0.98333 = 79.333.
    int frames;
    float x, fov;
  };
  // 1/60 s per frame over a 1 s linear blend.
  for (Check c : {Check{15, 2.5f, 50}, Check{15, 5, 60}, Check{29, 9.8333f, 79.333f}, Check{1, 10, 80}}) {
    eng.RunFrames(c.frames);
    EXPECT_NEAR(CamPos().x, c.x, 1e-3f);
    EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-2f);
  }
  EXPECT_FALSE(brain->isBlending());
  EXPECT_TRUE(b->isLive());
  EXPECT_FALSE(a->isLive());
}

TEST_F(BrainTest, EaseInOutAndCut) {
  CameraBlendDefinition ease{CameraBlendStyle::EaseInOut, 2};
  EXPECT_NEAR(ease.Weight(0), 0, 1e-6f);
  // Weight takes seconds, not a fraction: 0.5 s of 2 s is t = 0.25, and 3t^2 - 2t^3 = 0.1875 -
  // 0.03125.
  EXPECT_NEAR(ease.Weight(0.5f), 0.15625f, 1e-6f);
  EXPECT_NEAR(ease.Weight(1), 0.5f, 1e-6f);
  EXPECT_NEAR(ease.Weight(3), 1, 1e-6f);
  CameraBlendDefinition cut{CameraBlendStyle::Cut, 2};
  EXPECT_EQ(cut.Weight(0), 1);

  brain->defaultBlend = cut;
  auto* a = Shot("A", {0, 0, 0});
  eng.Step();
  a->gameObject()->SetActive(false);
  Shot("B", {0, 5, 0});
  eng.Step();
  EXPECT_FALSE(brain->isBlending());
  EXPECT_NEAR(CamPos().y, 5, 1e-5f);
}

TEST_F(BrainTest, HighestPriorityThenNewestWins) {
  auto* a = Shot("A", {1, 0, 0});
  auto* b = Shot("B", {2, 0, 0});
  eng.Step();
  EXPECT_EQ(brain->activeVirtualCamera(), b) << "newest among equal priorities";
  a->priority = 20;
  eng.Step();
  EXPECT_EQ(brain->activeVirtualCamera(), a);
  // With none left the camera stays where it was.
  a->gameObject()->SetActive(false);
  b->gameObject()->SetActive(false);
  // Longer than the 60 frames of the blend that the switch to A began, so no leftover blend can
  // disturb the exact comparison below.
  eng.RunFrames(70);
  EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
  Vec3 at = CamPos();
  eng.Step();
  EXPECT_EQ(CamPos(), at);
  // And the next shot after an empty spell is a cut.
  Shot("C", {7, 0, 0});
  eng.Step();
  EXPECT_NEAR(CamPos().x, 7, 1e-5f);
}

TEST_F(BrainTest, SwitchingMidBlendStartsFromWhereTheCameraIs) {
  auto* a = Shot("A", {0, 0, 0});
  eng.Step();
  a->gameObject()->SetActive(false);
  auto* b = Shot("B", {10, 0, 0});
  eng.Step();
  eng.RunFrames(30);  // halfway: x = 5
  b->gameObject()->SetActive(false);
  // C shares the camera's current x of 5, so x must hold still while y blends; a blend restarted
  // from A or B would show x at 0 or 10.
  Shot("C", {5, 10, 0});
  eng.Step();
  EXPECT_NEAR(CamPos().x, 5, 1e-3f);
  EXPECT_NEAR(CamPos().y, 0, 1e-3f);
  eng.RunFrames(30);
  EXPECT_NEAR(CamPos().y, 5, 1e-3f);
}

TEST_F(BrainTest, FollowAndLookAtTargets) {
  auto* target = GameObject::Create("Target");
  target->transform()->SetPosition({0, 0, 10});
  auto* v = Shot("A", {0, 0, 0});
  v->follow = target->transform();
  v->followOffset = {0, 3, -4};
  v->lookAt = target->transform();
  eng.Step();
  // Target plus offset is (0, 3, 6), and from there the target lies along (0, -3, 4).
  EXPECT_NEAR(glm::distance(CamPos(), Vec3(0, 3, 6)), 0, 1e-4f);
  Vec3 fwd = camera->transform()->forward();
  EXPECT_GT(glm::dot(fwd, Normalized(Vec3(0, -3, 4))), 0.9999f);
  target->transform()->SetPosition({2, 0, 10});
  eng.Step();
  EXPECT_NEAR(CamPos().x, 2, 1e-4f);
}

TEST_F(BrainTest, LensAspectIsTheMainCameras) {
  auto* v = Shot("A", {0, 0, 0});
  EXPECT_NEAR(v->lens.Aspect(), 0.5625f, 1e-6f);
  Screen::SetSize(600, 1000);
  EXPECT_NEAR(v->lens.Aspect(), 0.6f, 1e-6f);
  Screen::SetSize(540, 960);
}
