// Joints tie the Rigidbody on their own object to a connected body, or to a fixed point in the
// world when there is none. The two bodies of a joint do not collide with each other.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody;
namespace detail {
struct JointEntry;
struct WorldImpl;
}  // namespace detail

class Joint : public Component {
 public:
  ~Joint() override;

  // nullptr ties the body to the world. A connected body that is destroyed ends the joint.
  Rigidbody* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody* body);
  // Where the joint sits on this body, in its object's local space.
  Vec3 anchor() const { return anchor_; }
  void SetAnchor(const Vec3& a);
  // Where it sits on the connected body (its local space), or in the world without one.
  Vec3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vec3& a);
  // On by default: when the joint starts, the connected anchor is put where the anchor is.
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  void Changed();

 private:
  friend struct detail::WorldImpl;
  detail::JointEntry* entry_ = nullptr;
  Ref<Rigidbody> connected_;
  bool hasConnected_ = false;  // a body was set (so losing it ends the joint)
  Vec3 anchor_{0};
  Vec3 connectedAnchor_{0};
  bool autoConfigure_ = true;
  bool configured_ = false;
};

// Pulls the anchors together like a damped spring while their distance is outside
// [minDistance, maxDistance]; inside that range it applies no force.
class SpringJoint final : public Joint {
 public:
  float spring = 10;
  float damper = 0.2f;
  float minDistance = 0;
  float maxDistance = 0;
};

// Keeps the two bodies in the relative pose they had when the joint started.
class FixedJoint final : public Joint {};

}  // namespace engine
