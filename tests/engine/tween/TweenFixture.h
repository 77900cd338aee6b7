// An engine with one object to animate, stepped in quarter seconds (exact in binary, so the
// expected values need no slack for accumulated time). Eases are linear unless a test says.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.25f;
  void SetUp() override { engine::Tweens::SetDefaultEase(engine::Ease::Linear); }
  void TearDown() override { engine::Tweens::SetDefaultEase(engine::Ease::OutQuad); }
  // Runs frames of kStep until `seconds` have passed.
  void Advance(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) eng.Step(kStep);
  }

  engine::Engine eng;
  engine::GameObject* go = engine::GameObject::Create("box");
  engine::Transform* t = go->transform();
};

#define EXPECT_VEC3_NEAR(actual, ex, ey, ez) \
  do {                                       \
    engine::Vec3 v_ = (actual);              \
    EXPECT_NEAR(v_.x, (ex), 1e-4f) << "x";   \
    EXPECT_NEAR(v_.y, (ey), 1e-4f) << "y";   \
    EXPECT_NEAR(v_.z, (ez), 1e-4f) << "z";   \
  } while (0)
