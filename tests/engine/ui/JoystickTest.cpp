/*
 * Touches a dynamic joystick and checks where its ring and knob appear and what direction it
 * reports. The direction is the finger's offset from the ring's centre divided by the radius,
 * limited to length one. The fixture's constructor builds the joystick and steps a frame, so each
 * test starts with it laid out and hidden.
 */
#include "UiFixture.h"

namespace engine::test {
namespace {

// A 120-unit radius is 60 pixels on the half-scale screen.
class JoystickTest : public UiFixture {
 protected:
  JoystickTest() {
    joystick = UI::NewDynamicJoystick("Joystick", root(), 120);
    eng.Step();
  }
  Vec2 RingCentre() { return joystick->background->WorldRect().center(); }
  DynamicJoystick* joystick = nullptr;
};

TEST_F(JoystickTest, AppearsUnderTheFingerAndGivesADirectionUpToLengthOne) {
  EXPECT_FALSE(joystick->background->gameObject()->activeSelf()) << "hidden until touched";
  const Vec2 press{100, 200};
  Down(press);
  EXPECT_TRUE(joystick->background->gameObject()->activeSelf());
  EXPECT_NEAR(RingCentre().x, press.x, 0.01f);
  EXPECT_NEAR(RingCentre().y, press.y, 0.01f);
  EXPECT_EQ(joystick->Direction(), Vec2(0));

  struct Case {
    Vec2 offset;  // pixels from the press
    Vec2 want;
  };
  // Offsets are divided by 60 pixels: (18, 24) gives (0.3, 0.4). None goes beyond the rim, so the
  // ring stays at the press and each case can be measured from there.
  const Case cases[] = {
      {{30, 0}, {0.5f, 0}},
      {{0, -45}, {0, -0.75f}},
      {{-60, 0}, {-1, 0}},
      {{18, 24}, {0.3f, 0.4f}},
  };
  for (const Case& c : cases) {
    Move(press + c.offset);
    EXPECT_NEAR(joystick->Horizontal(), c.want.x, 1e-3f);
    EXPECT_NEAR(joystick->Vertical(), c.want.y, 1e-3f);
  }
  // Far past the rim: unit length, the same heading, and the ring follows the finger.
  Move(press + Vec2(180, 240));
  // The finger is 300 pixels away, so the heading is (0.6, 0.8) and the ring trails 60 pixels
  // behind it.
  EXPECT_NEAR(glm::length(joystick->Direction()), 1, 1e-4f);
  EXPECT_NEAR(joystick->Horizontal(), 0.6f, 1e-3f);
  EXPECT_NEAR(glm::distance(RingCentre(), press + Vec2(180, 240)), 60, 0.01f);
  // The knob sits on the rim.
  Vec2 knob = joystick->handle->WorldRect().center();
  EXPECT_NEAR(glm::distance(knob, RingCentre()), 60, 0.01f);
}

TEST_F(JoystickTest, ReleaseHidesItAndZeroesTheDirection) {
  Down({300, 300});
  Move({330, 300});
  EXPECT_GT(joystick->Horizontal(), 0);
  Up({330, 300});
  EXPECT_EQ(joystick->Direction(), Vec2(0));
  EXPECT_FALSE(joystick->background->gameObject()->activeSelf());
  // A further frame must not bring the old direction back.
  eng.Step();
  EXPECT_EQ(joystick->Direction(), Vec2(0));
  // A dead zone swallows small moves.
  joystick->deadZone = 0.2f;
  Down({300, 300});
  // 6 of 60 pixels is 0.1, inside the dead zone of 0.2. The later 30 pixels give a plain 0.5, not
  // rescaled from the zone's edge.
  Move({306, 300});
  EXPECT_EQ(joystick->Direction(), Vec2(0));
  Move({330, 300});
  EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-3f);
  Up({330, 300});
}

TEST_F(JoystickTest, ButtonsAboveTheAreaTakeTheirPressesInstead) {
  // Created after the joystick, the button is a later sibling and so is hit first where they
  // overlap.
  Button* button = UI::NewButton("Done", root(), "Done", {0, 0}, {200, 100});
  eng.Step();
  Down({270, 480});
  EXPECT_FALSE(joystick->background->gameObject()->activeSelf());
  Up({270, 480});
  Down({50, 50});
  EXPECT_TRUE(joystick->background->gameObject()->activeSelf());
  Up({50, 50});
  (void)button;
}

}  // namespace
}  // namespace engine::test
