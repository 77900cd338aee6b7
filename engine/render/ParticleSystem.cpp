/*
 * Drives particles on the CPU from birth to death. Simulate first ages and moves the living
 * particles, then runs the emission clock, which turns the rate and bursts into Emit calls;
 * EmitOne places each new particle by the shape and a random stream shared by all systems.
 * Particles born in a step therefore first move in the next one. The clock needs Play, but Emit
 * works without it, and living particles keep moving after a plain Stop.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vec3 ParticleSystem::gravity{0, -9.81f, 0};

namespace {
// One stream for all systems, so a run is repeatable.
std::mt19937& Rng() {
  static std::mt19937 rng(20240601u);
  return rng;
}
float Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Rng()); }
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren, bool includeInactive) {
  if (!withChildren) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(includeInactive);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren, false)) {
    // A one-shot that has finished emitting but still has living particles is not skipped here: it
    // restarts and keeps them.
    if (p->playing_ && p->emitting_) continue;
    // A stopped or finished system starts its cycle again; a playing one keeps its time.
    p->time_ = 0;
    p->rateCarry_ = 0;
    p->delayLeft_ = p->main.startDelay;
    p->playing_ = true;
    p->emitting_ = true;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren, true)) {
    p->playing_ = false;
    p->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren, true)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit new particles are dropped, not queued, and this holds for direct Emit calls too.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Vec3 pos{0}, dir{0, 0, 1};
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleSystemShapeType::Cone: {
        // The square root spreads points evenly over the disc; a plain random radius would crowd
        // them at the centre.
        float a = Random01() * 2 * Mathf::PI, r = shape.radius * std::sqrt(Random01());
        pos = {std::cos(a) * r, std::sin(a) * r, 0};
        // Directions spread evenly over the cone's cap.
        float cosMax = std::cos(Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad);
        // With angle 90 cosMax is about 0, so a draw of 0.5 gives c = 0.5, a direction 60 degrees
        // off the axis.
        float c = 1 - Random01() * (1 - cosMax), s = std::sqrt(std::max(0.0f, 1 - c * c));
        float b = Random01() * 2 * Mathf::PI;
        dir = {std::cos(b) * s, std::sin(b) * s, c};
        break;
      }
      case ParticleSystemShapeType::Sphere: {
        float z = Random01() * 2 - 1, a = Random01() * 2 * Mathf::PI, s = std::sqrt(1 - z * z);
        dir = {std::cos(a) * s, std::sin(a) * s, z};
        // The cube root fills the ball's volume evenly; particles fly straight out from the
        // centre.
        pos = dir * shape.radius * std::cbrt(Random01());
        break;
      }
      case ParticleSystemShapeType::Box:
        pos = (Vec3(Random01(), Random01(), Random01()) - 0.5f) * shape.boxSize;
        break;
    }
  }
  Particle p;
  // The floor keeps the lifetime above zero. A random number is drawn even for a constant curve,
  // so switching one to random does not shift later draws.
  p.startLifetime = p.remainingLifetime = std::max(main.startLifetime.Evaluate(Random01()), 1e-4f);
  p.startSize = main.startSize.Evaluate(Random01());
  float progress = main.duration > 0 ? Mathf::Clamp01(static_cast<float>(time_) / main.duration) : 0.0f;
  p.startColor = main.startColor.Evaluate(progress, Random01());
  Vec3 v = dir * main.startSpeed.Evaluate(Random01());
  // World particles use the transform once, at birth; local ones go through it at each
  // WorldPosition call and so follow the object.
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = transform()->TransformPoint(pos);
    p.velocity = transform()->TransformDirection(v);
  } else {
    p.position = pos;
    p.velocity = v;
  }
  particles_.push_back(p);
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == ParticleSystemSimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

void ParticleSystem::Simulate(float dt) {
  dt *= main.simulationSpeed;
  if (dt <= 0 || (!playing_ && particles_.empty())) return;
  Vec3 g = gravity * main.gravityModifier * dt;
  if (main.simulationSpace == ParticleSystemSimulationSpace::Local) g = transform()->InverseTransformDirection(g);
  size_t w = 0;
  for (size_t r = 0; r < particles_.size(); ++r) {
    // Survivors are packed toward the front in order; w never passes r, so no unread particle is
    // overwritten.
    Particle p = particles_[r];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) continue;
    p.velocity += g;
    p.position += p.velocity * dt;
    particles_[w++] = p;
  }
  particles_.resize(w);

  if (playing_ && emitting_) {
    double step = dt;
    if (delayLeft_ > 0) {
      float used = std::min(delayLeft_, dt);
      delayLeft_ -= used;
      step -= used;
    }
    double duration = std::max(main.duration, 1e-3f);
    // A step across the cycle's end is split: duration 5, time 4.9 and step 0.3 give slices 4.9 to
    // 5 and, when looping, 0 to 0.2.
    while (step > 0 && emitting_) {
      double t0 = time_, t1 = std::min(time_ + step, duration);
      if (t1 <= t0) break;  // a step too small to move the clock
      step -= t1 - t0;
      if (emission.enabled) {
        rateCarry_ += emission.rateOverTime * (t1 - t0);
        // The fraction is kept for later: rate 10 over 0.25 s gives 2 and carries 0.5. The small
        // margin counts 0.9999999 as a whole particle.
        int n = static_cast<int>(std::floor(rateCarry_ + 1e-6));
        rateCarry_ -= n;
        Emit(n);
        for (const ParticleBurst& b : emission.bursts)
          for (int c = 0; c < std::max(b.cycleCount, 1); ++c) {
            double bt = b.time + c * static_cast<double>(b.repeatInterval);
            // Half-open, so a burst on a slice boundary fires once; one at or past the duration
            // never fires.
            if (bt >= t0 && bt < t1) Emit(b.count);
          }
      }
      time_ = t1;
      if (time_ >= duration) {
        if (main.loop)
          time_ = 0;
        else
          emitting_ = false;
      }
    }
  }
  // A finished one-shot system stops playing once its last particle is gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnabled() {
  RenderSystem::AddTo<ParticleSystem>(&RenderSystem::particleSystems, this);
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisabled() {
  RenderSystem::RemoveFrom<ParticleSystem>(&RenderSystem::particleSystems, this);
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace engine
