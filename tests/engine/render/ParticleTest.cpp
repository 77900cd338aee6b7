/*
 * Runs particle systems frame by frame in a real engine and checks how many particles are alive,
 * what state the system is in and where particles end up. The expected counts follow from the
 * fixed frame time, so frame numbers, rates and lifetimes have to be changed together. Systems are
 * configured inside a build scope and start playing when it closes, before the first frame is run.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  ParticleSystem* Make(const char* name = "Fx", Transform* parent = nullptr) {
    BuildScope scope;  // fields set before OnEnabled, as a content builder does
    auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1;
    ps->main.startSpeed = 0;
    ps->emission.rateOverTime = 10;
    return ps;
  }
  Engine eng;  // 1/60 s per frame
};

}  // namespace

TEST_F(ParticleTest, CountsOverTimeFromRateAndLifetime) {
  auto* ps = Make();
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  struct Check {
    int frames;
    int count;
  };
  // 10 per second (one every 6 frames), each living 1 s: growing to 10, then steady. The
  // checks avoid the frames where the oldest particle is exactly one second old.
  for (Check c : {Check{6, 1}, Check{24, 5}, Check{30, 10}, Check{63, 10}}) {
    // The frames add up over the checks: 6, 30, 60 and 123. At frame 123 the particles born at
    // frames 66 to 120 are alive, which is ten.
    eng.RunFrames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.count) << "after " << Time::frameCount() << " frames";
  }
}

TEST_F(ParticleTest, BurstsCapAndOneShotEnd) {
  ParticleSystem* ps;
  {
    BuildScope scope;
    ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 0.5f;
    ps->main.maxParticles = 25;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 20}, {0.25f, 10}};
  }
  eng.Step();
  EXPECT_EQ(ps->particleCount(), 20);
  // Frame 16 is 0.27 s, just past the second burst at 0.25 s. Only 5 of its 10 particles fit
  // beside the first 20.
  eng.RunFrames(15);
  EXPECT_EQ(ps->particleCount(), 25) << "capped at maxParticles";
  // Frame 48 is 0.8 s: the second burst died at 0.75 s, but the duration of 1 s is not over.
  eng.RunFrames(32);  // everything older than half a second is gone
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying()) << "still inside its duration";
  eng.RunFrames(20);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  // Play starts the cycle again.
  ps->Play();
  eng.Step();
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleTest, StopLetsParticlesDieAndClearRemovesThemWithChildren) {
  auto* parent = Make("Parent");
  auto* child = Make("Child", parent->transform());
  eng.RunFrames(30);
  EXPECT_EQ(parent->particleCount(), 5);
  EXPECT_EQ(child->particleCount(), 5);

  parent->Stop();
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // The last particle was born at frame 30 and lives 60 frames, so some remain at frame 60 and
  // none at frame 91.
  eng.RunFrames(30);
  EXPECT_GT(parent->particleCount(), 0) << "stopping only ends the emission";
  eng.RunFrames(31);
  EXPECT_EQ(parent->particleCount(), 0);

  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying()) << "without children";
  child->Play();
  eng.RunFrames(30);
  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);
  // More frames show that the child was stopped as well as emptied; a system still emitting would
  // have particles again.
  eng.RunFrames(30);
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleTest, DeactivatingClearsAndPlayOnAwakeRestarts) {
  auto* ps = Make();
  eng.RunFrames(30);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  eng.RunFrames(30);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  // One particle after 6 frames means a fresh cycle: the 30 frames spent inactive add nothing.
  eng.RunFrames(6);
  EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleTest, StartColourFromTwoGradientsAndGravity) {
  ParticleSystem* ps;
  {
    BuildScope scope;
    ps = GameObject::Create("Stream")->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 2;
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 1;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 200}};
    ps->shape.enabled = false;  // all from the system's own position
    // Both ends of each gradient are equal, so the colour can vary only by how far a particle lies
    // between red and blue.
    Gradient red = Gradient::TwoColors({1, 0, 0, 1}, {1, 0, 0, 1});
    Gradient blue = Gradient::TwoColors({0, 0, 1, 1}, {0, 0, 1, 1});
    ps->main.startColor = MinMaxGradient(red, blue);
  }
  ps->transform()->SetPosition({0, 10, 0});
  eng.Step();
  ASSERT_EQ(ps->particleCount(), 200);
  float minR = 1, maxR = 0;
  for (const Particle& p : ps->particles()) {
    // Between the two gradients: red + blue = 1, green 0.
    EXPECT_NEAR(p.startColor.r + p.startColor.b, 1, 1e-5f);
    EXPECT_EQ(p.startColor.g, 0);
    minR = std::min(minR, p.startColor.r);
    maxR = std::max(maxR, p.startColor.r);
  }
  EXPECT_LT(minR, 0.2f);
  EXPECT_GT(maxR, 0.8f);
  eng.RunFrames(60);
  // Free fall from rest for about a second.
  float y = ps->WorldPosition(ps->particles()[0]).y;
  // One frame at the final speed of about 9.81 per second covers 0.16, so the tolerance of 0.2
  // allows for roughly one frame of difference.
  EXPECT_NEAR(y, 10 - 0.5f * 9.81f, 0.2f);
}
