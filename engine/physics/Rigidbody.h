// A body the physics world moves: dynamic (gravity, forces, contacts move it and its transform
// follows after each step) or kinematic (the game or an animation moves its transform, or
// MovePosition does, and it pushes dynamic bodies). Its colliders are those on its object and
// below it, down to the next Rigidbody. Values may be set before the body is enabled.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
struct Actor;
struct WorldImpl;
}  // namespace detail

enum class ForceMode {
  Force,           // continuous, mass-dependent: applied over the next step
  Acceleration,    // continuous, ignores mass
  Impulse,         // instant, mass-dependent
  VelocityChange,  // instant, ignores mass
};

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return RigidbodyConstraints(~std::uint32_t(a) & std::uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (std::uint32_t(set) & std::uint32_t(flag)) != 0;
}

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // clamped to at least 1e-7
  // Linear and angular drag: the velocity shrinks by 1 / (1 + drag * dt) per step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  // Freezing an axis also stops the motion along it. None clears them all.
  void SetConstraints(RigidbodyConstraints c);

  // World velocity in units per second; for a kinematic body, how it moved in the last step.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);  // ignored by kinematic bodies
  // Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // Moves the body to the pose during the next physics step; a kinematic body moved this way
  // carries and pushes dynamic ones. The transform follows after that step.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend struct detail::WorldImpl;
  void Changed();  // mass, drag, gravity or constraints: reapplied to the live body
  detail::Actor* actor_ = nullptr;  // set while the world holds the body
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Velocities set before the body joined the world.
  Vec3 pendingVelocity_{0};
  Vec3 pendingAngularVelocity_{0};
  std::optional<Vec3> movePosition_;
  std::optional<Quat> moveRotation_;
};

}  // namespace engine
