#include "engine/anim/SecondaryMotion.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kStep = 1.0f / 120.0f;  // springs are stiff; long frames are split
constexpr int kMaxSteps = 16;
}  // namespace

void SecondaryMotion::Gather() {
  std::vector<Transform*> chainTs;
  if (chain.empty()) {
    for (Transform* t = transform(); t; t = t->GetChild(0)) chainTs.push_back(t);
  } else {
    for (auto& r : chain)
      if (r) chainTs.push_back(r.get());
  }
  source_.clear();
  for (auto& r : chain) source_.push_back(r.get());
  links_.clear();
  for (size_t i = 0; i + 1 < chainTs.size(); ++i) {
    Link l;
    l.transform = chainTs[i];
    l.rest = l.written = chainTs[i]->localRotation();
    // The next link's position in this link's space, scale included, so the length is kept.
    l.offset = chainTs[i]->InverseTransformPoint(chainTs[i + 1]->position());
    links_.push_back(l);
  }
  primed_ = false;
}

void SecondaryMotion::ResetChain() {
  RestorePose();
  primed_ = false;
}

void SecondaryMotion::RestorePose() {
  for (Link& l : links_)
    if (Transform* t = l.transform.get()) {
      t->SetLocalRotation(l.rest);
      l.written = l.rest;
    }
}

void SecondaryMotion::OnEnabled() {
  if (links_.empty() || ChainChanged()) Gather();
  primed_ = false;
}

void SecondaryMotion::OnDisabled() { RestorePose(); }

bool SecondaryMotion::ChainChanged() const {
  if (chain.size() != source_.size()) return true;
  for (size_t i = 0; i < chain.size(); ++i)
    if (chain[i].get() != source_[i]) return true;
  return false;
}

void SecondaryMotion::OnLateFrame() {
  if (ChainChanged()) {
    RestorePose();
    Gather();
  }
  if (links_.empty()) return;
  // A rotation someone else wrote this frame (an animator) becomes the new rest pose.
  for (Link& l : links_)
    if (Transform* t = l.transform.get()) {
      if (t->localRotation() != l.written) l.rest = t->localRotation();
      t->SetLocalRotation(l.rest);
    }
  float dt = Time::deltaTime();
  if (!primed_) {
    for (Link& l : links_)
      if (Transform* t = l.transform.get()) {
        l.particle = t->TransformPoint(l.offset);
        l.velocity = Vec3(0);
      }
    primed_ = true;
  } else if (dt > 0) {
    int steps = std::clamp(static_cast<int>(dt / kStep + 0.999f), 1, kMaxSteps);
    for (int i = 0; i < steps; ++i) Simulate(dt / steps);
  }
  // Turn each link so that its next link points at the particle, root first.
  for (Link& l : links_) {
    Transform* t = l.transform.get();
    if (!t) continue;
    Vec3 origin = t->position();
    Vec3 restDir = t->TransformPoint(l.offset) - origin;
    Vec3 wantDir = l.particle - origin;
    if (glm::length(restDir) > 1e-6f && glm::length(wantDir) > 1e-6f) {
      Quat turn = FromToRotation(restDir, wantDir);
      t->SetRotation(glm::normalize(turn * t->rotation()));
    }
    l.written = t->localRotation();
  }
}

void SecondaryMotion::Simulate(float dt) {
  // Each link's target is its rest direction from where the link before it actually is; the
  // particle is then held at the link's length from there.
  Transform* root = links_.front().transform.get();
  if (!root) return;
  Vec3 origin = root->position();
  for (Link& l : links_) {
    Transform* t = l.transform.get();
    if (!t) continue;
    Vec3 restVec = t->TransformPoint(l.offset) - t->position();
    float len = glm::length(restVec);
    Vec3 target = origin + restVec;
    // A jump far beyond the link's length is a teleport, not motion to follow.
    if (glm::length(target - l.particle) > 10 * len + 1e-3f) {
      l.particle = target;
      l.velocity = Vec3(0);
    }
    Vec3 accel = stiffness * (target - l.particle) - damping * l.velocity;
    l.velocity += accel * dt;
    l.particle += l.velocity * dt;
    Vec3 d = l.particle - origin;
    float dl = glm::length(d);
    if (dl > 1e-6f) l.particle = origin + d * (len / dl);
    origin = l.particle;
  }
}

}  // namespace engine
