// The snow-cone level of the real game played by finger: the scooper follows the finger and is
// taken away once lifted with its cubes, only a swipe down tips it, the blend runs only under a
// held finger, and the syrup bottle paints the snow under its cursor until Done serves the cup.
#include <cmath>

#include "KindLevelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPaint.h"
#include "game/core/CustomerManager.h"

namespace game::testing {
namespace {

class SnowConeLevelTest : public KindLevelFixture {
 protected:
  bool In(SnowConeLevelStates s) const { return snowCone->currentState == s; }
  SnowConeScoopController* Scooper() const { return snowCone->scoopController.get(); }
  static engine::Vec2 OnScreen(const engine::Vec3& world) {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A finger moved from (x, y) by (dx, dy) pixels over the frames, still down at the end.
  void Stroke(float x, float y, float dx, float dy, int frames) {
    for (int i = 1; i <= frames; ++i) Move(x + dx * i / frames, y + dy * i / frames);
  }
  // Down under the tray's floor and up until it is taken away; the finger is lifted then, or with
  // holdOn once the scooper waits at the blender.
  void Scoop(bool holdOn = false) {
    Down(270, 640);
    Stroke(270, 640, 0, -160, 20);
    Frames(20);
    for (int step = 1; step <= 24; ++step) {
      Stroke(270, 480 + (step - 1) * 20.0f, 0, 20, 6);
      if (!Scooper()->inputEnabled) break;
    }
    if (holdOn) Until([&] { return ScooperAtTheBlender(); }, "the scooper at the blender");
    Up(270, 640);
  }
  bool ScooperAtTheBlender() const { return Scooper()->inputEnabled && InputManager::Instance()->IsSwiping; }
  void ToTheTip(bool holdOn = false) {
    StartSnowCone();
    Until([&] { return In(SnowConeLevelStates::SCOOP) && Scooper()->inputEnabled; }, "the scooper");
    Scoop(holdOn);
    Until([&] { return ScooperAtTheBlender(); }, "the scooper at the blender");
  }
  void SwipeDown(bool lift = true) {
    Down(270, 640);
    Stroke(270, 640, 0, -250, 8);
    if (lift) Up(270, 390);
  }
  void ToSyrup() {
    ToTheTip();
    SwipeDown();
    Until([&] { return In(SnowConeLevelStates::BLEND); }, "the blend");
    Frames(5);
    Down(270, 640);
    Until([&] { return In(SnowConeLevelStates::SYRUP); }, "the snow", 900);
    Up(270, 640);
    Until([&] { return snowCone->syrupController->inputEnabled; }, "the syrup bottle", 600);
  }
};

TEST_F(SnowConeLevelTest, TheScooperFollowsTheFingerAndIsTakenAwayOnlyWithItsCubes) {
  StartSnowCone();
  Until([&] { return In(SnowConeLevelStates::SCOOP) && Scooper()->inputEnabled; }, "the scooper");
  EXPECT_EQ(Scooper()->cubesToComplete, 3);
  engine::Transform* scooper = Scooper()->scooper.get();
  // Right and up on the screen: so does the scooper.
  const engine::Vec2 start = OnScreen(scooper->position());
  Down(270, 640);
  Stroke(270, 640, 60, 0, 10);
  EXPECT_GT(OnScreen(scooper->position()).x, start.x + 10);
  Stroke(330, 640, 0, 60, 10);
  EXPECT_GT(OnScreen(scooper->position()).y, start.y + 10);
  // Far down it stops at its lowest height, tilted to its scooping angle.
  Stroke(330, 700, 0, -400, 20);
  EXPECT_NEAR(scooper->position().y, Scooper()->scoopBottomPosition->position().y, 1e-3f);
  EXPECT_NEAR(engine::EulerAngles(scooper->rotation()).x, Scooper()->scoopMinAngle, 0.5f);
  Up(330, 300);
  // Lifted high with no cube in it, it stays.
  for (const auto& cube : Scooper()->iceCubes) cube->gameObject()->SetActive(false);
  Down(270, 300);
  Stroke(270, 300, 0, 500, 20);
  Up(270, 800);
  Frames(10);
  EXPECT_TRUE(Scooper()->inputEnabled) << "taken away empty";
  EXPECT_EQ(Camera(), 25);
  EXPECT_FALSE(In(SnowConeLevelStates::BLEND));
}

TEST_F(SnowConeLevelTest, OnlyASwipeDownTipsTheCubesIntoTheBlender) {
  ToTheTip();
  EXPECT_EQ(Camera(), 26);
  EXPECT_GE(Scooper()->CubesInside(), Scooper()->cubesToComplete);
  // Sideways and up: nothing.
  Down(200, 500);
  Stroke(200, 500, 250, 0, 8);
  Up(450, 500);
  Down(270, 300);
  Stroke(270, 300, 0, 250, 8);
  Up(270, 550);
  Frames(60);
  EXPECT_FALSE(In(SnowConeLevelStates::BLEND));
  SwipeDown();
  Until([&] { return In(SnowConeLevelStates::BLEND); }, "the blend");
  EXPECT_GE(snowCone->cubes.size(), 3u);
  EXPECT_EQ(Placements(), std::vector<std::string>{"post_snowcone_scoop"});
}

TEST_F(SnowConeLevelTest, TheBlendRunsOnlyUnderAHeldFingerAndEndsOnce) {
  // The scooper is lifted away with the finger held, which is then lifted in swipe mode: no blend
  // by itself for want of that release.
  ToTheTip(true);
  SwipeDown();
  Until([&] { return In(SnowConeLevelStates::BLEND); }, "the blend");
  Frames(120);
  EXPECT_EQ(snowCone->mixingProgress, 0) << "blending with no finger";
  // The tipping swipe's finger may stay down into the blend; lifted, the blend stops.
  Down(270, 640);
  Frames(5);
  Up(270, 640);
  const float lifted = snowCone->mixingProgress;
  Frames(60);
  EXPECT_NEAR(snowCone->mixingProgress, lifted, 1e-4f) << "blending with no finger";
  Down(270, 640);
  Frames(60);
  const float held = snowCone->mixingProgress;
  EXPECT_GT(held, lifted + 0.1f);
  // Read a frame behind the cup's clip.
  EXPECT_NEAR(held, snowCone->cupAnim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.007f)
      << "follows the cup's clip";
  Up(270, 640);
  Frames(60);
  EXPECT_NEAR(snowCone->mixingProgress, held, 0.02f) << "frozen on release";
  Down(270, 640);
  Until([&] { return In(SnowConeLevelStates::SYRUP); }, "the snow", 900);
  Frames(30);
  Up(270, 640);
  Frames(120);
  const auto ads = Placements();
  EXPECT_EQ(std::count(ads.begin(), ads.end(), "post_snowcone_blend"), 1);
}

TEST_F(SnowConeLevelTest, TheFingerBringsTheBottlesCursorOverEverySideOfTheDome) {
  ToSyrup();
  SnowConeSyrupController* bottle = snowCone->syrupController.get();
  ASSERT_NE(bottle->cursor, nullptr);
  ASSERT_NE(bottle->paintSphere, nullptr);
  auto* snow = snowCone->cup->GetComponentInChildren<engine::Paintable>();
  ASSERT_NE(snow, nullptr);
  const engine::Bounds dome = snow->GetComponent<engine::Renderer>()->bounds();
  // The paint reaches the dome's edge when the cursor comes within its radius of it.
  const float reach = bottle->paintSphere->radius;
  struct Case {
    const char* side;
    float dx, dy;  // the finger's travel from the screen's middle, pixels
  };
  const Case cases[] = {{"left", -250, 0}, {"right", 250, 0}, {"far", 0, 400}, {"near", 0, -400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    Down(270, 520);
    Stroke(270, 520, c.dx, c.dy, 30);
    const engine::Vec3 at = bottle->cursor->transform()->position();
    Up(270 + c.dx, 520 + c.dy);
    Frames(20);
    // Screen left is -z and screen up is -x on this shot.
    if (c.dx < 0) { EXPECT_LT(at.z, dome.min().z + reach); }
    if (c.dx > 0) { EXPECT_GT(at.z, dome.max().z - reach); }
    if (c.dy > 0) { EXPECT_LT(at.x, dome.min().x + reach); }
    if (c.dy < 0) { EXPECT_GT(at.x, dome.max().x - reach); }
    // The bottle goes back to the middle for the next side.
    Down(270 + c.dx, 520 + c.dy);
    Stroke(270 + c.dx, 520 + c.dy, -c.dx, -c.dy, 30);
    Up(270, 520);
    Frames(20);
  }
}

TEST_F(SnowConeLevelTest, TheBottlePaintsTheSnowUnderItsCursorAndDoneAfterAPourServesTheCup) {
  ToSyrup();
  EXPECT_EQ(Camera(), 28);
  EXPECT_FALSE(UI().DoneButton->activeSelf()) << "Done before any pour";
  UI().FinishTopping();
  Frames(5);
  EXPECT_TRUE(In(SnowConeLevelStates::SYRUP)) << "Done before a pour serves bare snow";
  auto* snow = snowCone->cup->GetComponentInChildren<engine::Paintable>();
  ASSERT_NE(snow, nullptr);
  // Right and up on the screen: so does the bottle.
  engine::Transform* bottle = snowCone->syrupController->transform();
  const engine::Vec2 start = OnScreen(bottle->position());
  Down(270, 520);
  Stroke(270, 520, 40, 0, 10);
  EXPECT_GT(OnScreen(bottle->position()).x, start.x + 5);
  Stroke(310, 520, 0, 30, 10);
  EXPECT_GT(OnScreen(bottle->position()).y, start.y + 5);
  int rays = 0;
  for (int i = 0; i < 90; ++i) {
    Move(270 + 40 * std::sin(i * 0.1f), 500 + 30 * std::cos(i * 0.13f));
    rays += snowCone->syrupController->hit.collider != nullptr;
  }
  Up(270, 500);
  EXPECT_GT(rays, 30) << "no paint ray met the snow";
  ASSERT_NE(snow->paintTexture(), nullptr);
  const engine::Color syrup = snowCone->syrupController->syrupProperties.syrupMaterial.colour;
  const engine::Texture2D& paint = *snow->paintTexture();
  int near = 0;
  for (int y = 0; y < paint.height(); y += 4)
    for (int x = 0; x < paint.width(); x += 4) {
      const engine::Color c = paint.GetPixel(x, y);
      near += std::abs(c.r - syrup.r) + std::abs(c.g - syrup.g) + std::abs(c.b - syrup.b) < 0.15f;
    }
  EXPECT_GT(near, 10) << "no texel took the syrup's colour";
  EXPECT_TRUE(UI().DoneButton->activeSelf());
  UI().FinishTopping();
  UI().FinishTopping();
  Until(
      [] {
        CustomerManager* c = CustomerManager::Instance();
        return c && c->customer && c->customer->item;
      },
      "the serving", 600);
  Seconds(2);
  const Customer* customer = CustomerManager::Instance()->customer.get();
  EXPECT_EQ(customer->item.get(), snowCone->cup.get());
  EXPECT_EQ(customer->item->transform()->parent(), customer->GetParent(LevelType::SnowCone, ConeMoldType::None));
  EXPECT_EQ(Placements(),
            (std::vector<std::string>{"post_snowcone_scoop", "post_snowcone_blend", "post_snowcone_syrup"}));
  EXPECT_EQ(Camera(), 0);
}

}  // namespace
}  // namespace game::testing
