/*
 * Checks the easing curves, which map a tween's progress to the share of its change already made.
 * One test compares single points with worked values, and the others check rules that hold across
 * the whole enum, such as exact ends and clamped progress. Failures carry the ease's name, because
 * the checks run in loops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct Point {
  Ease ease;
  float t;
  float expected;
};

// Values of the standard equations worked out by hand.
const std::vector<Point> kKnownPoints = {
    {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.25f, 0.4726563f}, {Ease::InOutBounce, 0.25f, 0.1171875f},
};

// Relies on the enumerators being consecutive, with Linear first and InOutBounce last; an ease
// placed outside those two would not be tested.
std::vector<Ease> AllEases() {
  std::vector<Ease> all;
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e)
    all.push_back(static_cast<Ease>(e));
  return all;
}

}  // namespace

TEST(Ease, KnownPointsOfTheStandardEquations) {
  // For example, InOutQuint at 0.75 is 1 - 0.5^5 / 2 = 0.984375.
  for (const Point& p : kKnownPoints)
    EXPECT_NEAR(Eases::Evaluate(p.ease, p.t), p.expected, 2e-5f) << Eases::Name(p.ease) << " at " << p.t;
}

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndInOutsMeetHalfWay) {
  for (Ease e : AllEases()) {
    SCOPED_TRACE(Eases::Name(e));
    EXPECT_EQ(Eases::Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Eases::Evaluate(e, 1.0f), 1.0f);
    // Outside 0..1 the ends hold, so a tween never runs past its end value.
    EXPECT_EQ(Eases::Evaluate(e, -0.5f), 0.0f);
    EXPECT_EQ(Eases::Evaluate(e, 2.0f), 1.0f);
    // Close to the ends the curves are continuous with them (no jump on the last frame).
    EXPECT_NEAR(Eases::Evaluate(e, 1e-6f), 0.0f, 0.01f);
    // The slack is for curves that are steep at an end: OutCirc at 1e-6 has already risen to about
    // 0.0014.
    EXPECT_NEAR(Eases::Evaluate(e, 1 - 1e-6f), 1.0f, 0.01f);
    std::string name = Eases::Name(e);
    // Matches the prefix alone, so the halfway rule is not asked of In or Out eases, which are
    // elsewhere at 0.5: InQuad gives 0.25.
    if (name.rfind("InOut", 0) == 0) {
      EXPECT_NEAR(Eases::Evaluate(e, 0.5f), 0.5f, 1e-5f);
    }
  }
}

// NaN fails every ordered comparison, so a plain range check would let it through and the tweened
// value would become NaN too.
TEST(Ease, NaNProgressReadsAsStart) { EXPECT_EQ(Eases::Evaluate(Ease::OutQuad, std::nanf("")), 0.0f); }
