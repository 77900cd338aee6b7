#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

Joint::~Joint() {
  if (entry_)
    if (auto* w = detail::TryWorld()) w->RemoveJoint(this);
}

void Joint::OnEnabled() {
  if (!GetComponent<Rigidbody>())
    Log::Warning("joint on '" + gameObject()->name + "' has no Rigidbody on its object; it does nothing until one is added");
  detail::World().AddJoint(this);
}

void Joint::OnDisabled() {
  if (auto* w = detail::TryWorld()) w->RemoveJoint(this);
}

void Joint::OnDestroyed() {
  if (auto* w = detail::TryWorld()) w->RemoveJoint(this);
}

void Joint::Changed() {
  if (entry_)
    if (auto* w = detail::TryWorld()) w->JointChanged(this);
}

// Rebuilt at the next flush, between this object's body and the new one.
void Joint::SetConnectedBody(Rigidbody* body) {
  connected_ = body;
  hasConnected_ = body != nullptr;
  configured_ = false;  // the connected anchor is worked out again for the new body
  Changed();
}

void Joint::SetAnchor(const Vec3& a) {
  anchor_ = a;
  Changed();
}

void Joint::SetConnectedAnchor(const Vec3& a) {
  connectedAnchor_ = a;
  configured_ = true;  // set by hand: keep it
  Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  Changed();
}

}  // namespace engine
