// The waffle knife: it listens only once it has slid in, lowers under the finger and moves only
// once down, stays inside the waffle's box, and after the stage is complete ignores the finger.
#include <string>

#include "ToolFixture.h"
#include "engine/render/Camera.h"
#include "game/core/InputManager.h"
#include "game/core/SoundManager.h"
#include "game/tools/WaffleKnife.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class WaffleKnifeTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    engine::Instantiate(engine::Prefabs::Load("Managers/SoundManager"));
    // The player's side of the waffle, looking across it.
    CameraAndInput({0, 3.3f, -3.2f}, Vec3(0, 0.1f, 0.2f));
    GameObject* box = GameObject::Create("WaffleBoundry");
    box->transform()->SetPosition({0, 0.3f, 0});
    auto* boundary = box->AddComponent<engine::BoxCollider>();
    boundary->SetSize({3, 0.6f, 1});
    boundary->SetTrigger(true);
    GameObject* go = engine::Instantiate(engine::Prefabs::Load("Tools/WaffleKnife"), Vec3(0, 0.45f, -0.2f),
                                         engine::Euler(0, 180, 0));
    knife = go->GetComponent<WaffleKnife>();
    knife->boundry = boundary;
    Frames(1);
  }
  float Y() const { return knife->transform()->position().y; }
  WaffleKnife* knife = nullptr;
};

TEST_F(WaffleKnifeTest, ATapBeforeTheKnifeIsInDoesNothing) {
  knife->StartSpreading();
  EXPECT_NEAR(knife->transform()->position().x, 25, 1e-4f);
  Down(270, 470);
  Frames(10);
  EXPECT_FALSE(knife->inputEnabled);
  EXPECT_NEAR(Y(), 0.45f, 1e-5f);
  EXPECT_FALSE(knife->spreadBoxCast->gameObject()->activeSelf());
  Up(270, 470);
  ASSERT_TRUE(StepUntil([&] { return knife->inputEnabled; }, 60));
  EXPECT_NEAR(knife->transform()->position().x, 0, 1e-4f);
}

// A finger that came down before the knife was in and stayed down spreads without a lift.
TEST_F(WaffleKnifeTest, AFingerHeldFromBeforeTheKnifeIsInLowersItOnceItIs) {
  knife->StartSpreading();
  Down(270, 470);
  ASSERT_TRUE(StepUntil([&] { return knife->inputEnabled; }, 60));
  ASSERT_TRUE(StepUntil([&] { return knife->canMove; }, 30));
  EXPECT_NEAR(Y(), 0.45f - knife->lowerHeight, 1e-5f);
  EXPECT_TRUE(knife->spreadBoxCast->gameObject()->activeSelf());
  for (int i = 1; i <= 10; ++i) Move(270 + 12.0f * i, 470 + 20.0f * i);
  EXPECT_GT(knife->transform()->position().x, 0.1f) << "the held finger steers it";
  Up(390, 670);
  Frames(15);
  EXPECT_NEAR(Y(), 0.45f, 1e-5f);
}

TEST_F(WaffleKnifeTest, ATapAndAnImmediateReleaseNeverLetsTheKnifeMove) {
  knife->StartSpreading();
  ASSERT_TRUE(StepUntil([&] { return knife->inputEnabled; }, 60));
  Down(270, 470);
  Up(400, 300);
  Frames(30);
  EXPECT_FALSE(knife->canMove);
  EXPECT_NEAR(Y(), 0.45f, 1e-5f);
  EXPECT_NEAR(knife->transform()->position().x, 0, 1e-5f);
  EXPECT_FALSE(knife->spreadBoxCast->gameObject()->activeSelf());
}

TEST_F(WaffleKnifeTest, DownItFollowsTheDragInsideTheWaffleAndTheProbeIsOn) {
  knife->StartSpreading();
  ASSERT_TRUE(StepUntil([&] { return knife->inputEnabled; }, 60));
  Down(270, 470);
  Frames(15);
  EXPECT_TRUE(knife->canMove);
  EXPECT_NEAR(Y(), 0.45f - knife->lowerHeight, 1e-5f);
  EXPECT_TRUE(knife->spreadBoxCast->gameObject()->activeSelf());
  // To the right of the screen and up it: the knife goes the same way, to the box's edge.
  for (int i = 1; i <= 20; ++i) Move(270 + 12.0f * i, 470 + 20.0f * i);
  Vec3 at = knife->transform()->position();
  engine::Bounds b = knife->boundry->bounds();
  EXPECT_NEAR(at.x, b.max().x, 1e-4f);
  EXPECT_NEAR(at.z, b.max().z - knife->boundsOffset, 1e-4f);
  EXPECT_TRUE(knife->spreadingSound.exists());
  for (int i = 1; i <= 20; ++i) Move(510 - 25.4f * i, 870 - 40.0f * i);
  at = knife->transform()->position();
  EXPECT_NEAR(at.x, b.min().x, 1e-4f);
  EXPECT_NEAR(at.z, b.min().z - knife->boundsOffset, 1e-4f);
  // Resting, the sound pauses; released, the knife rises and its probe goes.
  Frames(3);
  EXPECT_FALSE(knife->spreadingSound.isPlaying());
  Up(2, 70);
  Frames(15);
  EXPECT_NEAR(Y(), 0.45f, 1e-5f);
  EXPECT_FALSE(knife->spreadBoxCast->gameObject()->activeSelf());
}

TEST_F(WaffleKnifeTest, OnceTheStageIsCompleteTheKnifeLeavesAndIgnoresTheFinger) {
  knife->StartSpreading();
  ASSERT_TRUE(StepUntil([&] { return knife->inputEnabled; }, 60));
  Down(270, 470);
  Move(300, 470);
  knife->ToggleSpreading(false, true);
  EXPECT_TRUE(knife->spreadingFinished);
  EXPECT_FALSE(knife->spreadingSound.exists());
  Up(300, 470);
  Down(270, 470);
  Frames(10);
  EXPECT_FALSE(knife->canMove);
  ASSERT_TRUE(StepUntil([&] { return !knife->gameObject()->activeSelf(); }, 60));
  EXPECT_NEAR(knife->transform()->position().x, 25, 0.5f);
}

}  // namespace
}  // namespace game::testing
