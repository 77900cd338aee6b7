/*
 * Keeps a list of animators without duplicates and steps each by the frame time. Add and Remove
 * edit the live list while Animate walks a copy, so an animator added by an event first moves next
 * frame.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimationSystem::Animate() {
  float dt = Time::deltaTime();
  if (dt <= 0) return;
  // A copy: events may enable, disable or create animators.
  auto animators = animators_;
  // Checked just before each update, since an earlier animator's event may have disabled or
  // destroyed this one.
  for (auto& a : animators)
    if (Animator* anim = a.get(); anim && anim->isActiveAndEnabled() && !anim->gameObject()->destroyRequested())
      anim->Update(dt);
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return !a; }),
                   animators_.end());
}

void AnimationSystem::Add(Animator* animator) {
  for (auto& a : animators_)
    if (a.get() == animator) return;
  animators_.emplace_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                  [&](const Ref<Animator>& a) { return !a || a.get() == animator; }),
                   animators_.end());
}

void AnimationSystem::LogOnce(const std::string& key, LogLevel level, const std::string& message) {
  // Only the key decides: a repeat with other text is dropped too.
  if (logged_.insert(key).second) Log::Write(level, message);
}

}  // namespace engine
