/*
 * Checks AnimationCurve as a function of time and as an editable list of keys. A table compares
 * Evaluate with expected values inside segments, at steps, outside the key range and with one key
 * or none. A second test follows a single curve through adds, moves and removals, where each edit
 * relies on the key order the one before it left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"

namespace engine {
namespace {

// Works on its own copy, so a temporary curve can be wrapped inside a table row; both ends get the
// same mode.
AnimationCurve Looped(AnimationCurve c, WrapMode mode) {
  c.preWrapMode = c.postWrapMode = mode;
  return c;
}

struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndWrapModes) {
  // As an out tangent, the fourth number of a key, infinity turns the segment into a step. For
  // finite tangents, take tangent 2 over 2 s at the middle: the tangent adds 0.125 * 2 * 2 = 0.5
  // and the right key 0.5 * 1, which makes 1.0.
  const float inf = std::numeric_limits<float>::infinity();
  // Expected values worked out by hand from the Hermite basis.
  const CurveCase cases[] = {
      {"flat tangents, middle", AnimationCurve{{0, 0}, {1, 1}}, 0.5f, 0.5f},
      {"flat tangents, quarter (3s^2 - 2s^3)", AnimationCurve{{0, 0}, {1, 1}}, 0.25f, 0.15625f},
      {"out tangent 2 over a 2 s segment, middle", AnimationCurve{{0, 0, 0, 2}, {2, 1, 0, 0}}, 1.0f, 1.0f},
      {"out tangent 2 over a 2 s segment, quarter", AnimationCurve{{0, 0, 0, 2}, {2, 1, 0, 0}}, 0.5f, 0.71875f},
      {"second segment of three keys", AnimationCurve{{0, 0}, {1, 1, 1, 1}, {2, 0}}, 1.5f, 0.625f},
      {"linear", AnimationCurve::Linear(0, 2, 4, 10), 1.0f, 4.0f},
      {"polyline, second leg", AnimationCurve::Polyline({{0, 0}, {1, 2}, {3, 0}}), 2.0f, 1.0f},
      {"smooth through a peak", AnimationCurve::Smooth({{0, 0}, {1, 1}, {2, 0}}), 0.5f, 0.5f},
      {"infinite tangent holds the left key", AnimationCurve{{0, 3, 0, inf}, {1, 7}}, 0.99f, 3.0f},
      {"step reaches the right key at its time", AnimationCurve{{0, 3, 0, inf}, {1, 7}}, 1.0f, 7.0f},
      {"clamped before the first key", AnimationCurve::Linear(1, 5, 2, 9), -3.0f, 5.0f},
      {"clamped after the last key", AnimationCurve::Linear(1, 5, 2, 9), 8.0f, 9.0f},
      {"loop after the end", Looped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::Loop), 2.25f, 0.25f},
      {"loop before the start", Looped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::Loop), -0.25f, 0.75f},
      {"ping-pong coming back", Looped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::PingPong), 1.25f, 0.75f},
      {"ping-pong second climb", Looped(AnimationCurve::Linear(0, 0, 1, 1), WrapMode::PingPong), 2.5f, 0.5f},
      {"single key everywhere", AnimationCurve{{4, 2.5f}}, -10.0f, 2.5f},
      {"no keys", AnimationCurve{}, 1.0f, 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeysStaySortedThroughEdits) {
  AnimationCurve c;
  // AddKey returns the index the key lands on: time 0 goes in front of time 2, and time 1 between
  // them.
  EXPECT_EQ(c.AddKey(2, 20), 0);
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 10), 1);
  EXPECT_EQ(c.AddKey(1, 99), -1) << "a second key at the same time is refused";
  EXPECT_FLOAT_EQ(c.Evaluate(1), 10);

  // Moving the first key past the others re-sorts it.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 30)), 2);
  EXPECT_FLOAT_EQ(c.startTime(), 1);
  EXPECT_FLOAT_EQ(c.endTime(), 3);
  // Onto an occupied time it replaces that key instead of vanishing.
  EXPECT_EQ(c.MoveKey(2, Keyframe(2, 5)), 1);
  EXPECT_EQ(c.length(), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 5);

  c.RemoveKey(7);  // out of range: ignored
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 1);
  EXPECT_EQ(c.MoveKey(5, Keyframe(0, 0)), -1);

  // Keys handed over out of order are sorted as well: time 1 lies midway between 0 at time 0 and 1
  // at time 2.
  AnimationCurve unsorted{{2, 1}, {0, 0}};
  EXPECT_FLOAT_EQ(unsorted.Evaluate(1), 0.5f);
}

}  // namespace
}  // namespace engine
