// CPU particles: emitted at a rate and in bursts from a cone, sphere or box, moved by their
// speed and gravity, drawn as camera-facing quads. The render system simulates every enabled
// system after OnLateFrame with the scaled frame time. Play/Stop/Clear act on child systems too
// unless told otherwise.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"

namespace engine {

// A constant, or a random value between two constants per particle.
struct MinMaxCurve {
  float constantMin = 0, constantMax = 0;
  bool random = false;
  MinMaxCurve(float c = 0) : constantMin(c), constantMax(c) {}
  MinMaxCurve(float a, float b) : constantMin(a), constantMax(b), random(true) {}
  float Evaluate(float random01) const { return random ? constantMin + (constantMax - constantMin) * random01 : constantMin; }
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of the system
  int count = 0;
  int cycleCount = 1;
  float repeatInterval = 0.01f;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemShapeType { Cone, Sphere, Box };

struct Particle {
  Vec3 position{0};  // in the simulation space
  Vec3 velocity{0};
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 1;
  Color startColor{1, 1, 1, 1};
};

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    MinMaxCurve startLifetime{5};
    MinMaxCurve startSpeed{5};
    MinMaxCurve startSize{1};
    MinMaxGradient startColor;
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    bool playOnAwake = true;
  } main;
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
  } emission;
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25;   // cone: degrees off the forward axis
    float radius = 1;   // cone base or sphere
    Vec3 boxSize{1};    // box
  } shape;
  // Drawn with this ("Particles" shader); null draws plain soft-edged quads.
  std::shared_ptr<Material> material;

  // World gravity that gravityModifier scales.
  static Vec3 gravity;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits now, whether playing or not.
  void Emit(int count);

  // From Play until Stop, or until a non-looping system has finished and its particles died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vec3 WorldPosition(const Particle& p) const;

  // Advances by dt seconds (before simulationSpeed); the render system calls it every frame.
  void Simulate(float dt);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren, bool includeInactive);
  void EmitOne();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  double time_ = 0;  // double, so a second of 1/60 s frames adds up to a second
  float delayLeft_ = 0;
  double rateCarry_ = 0;
};

}  // namespace engine
