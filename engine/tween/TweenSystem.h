// Advances every running tween once a frame, after OnFrame and the routines, in scaled time (or
// unscaled for tweens that asked). Tweens whose target has been destroyed die here, uncompleted.
// Tweens made during the advance (in callbacks) first move on the next frame.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace detail {
class Tween;
}

class TweenSystem final : public System {
 public:
  ~TweenSystem() override;
  void AfterFrame() override;

  // Takes a new tween; it gets its first advance in the next AfterFrame.
  void Add(std::shared_ptr<detail::Tween> tween);
  // Kills the tweens whose target is `target`, nested ones included (those only stop animating;
  // their sequence goes on). Returns how many were running.
  int Kill(const Object* target, bool complete);
  int KillAll(bool complete);
  // Kills, without completing, every tween whose target is `root` or lies below it: an object
  // put away by the pool is animated no more.
  int KillInHierarchy(const GameObject* root);
  bool IsTweening(const Object* target) const;
  // Running root tweens (a sequence counts once).
  int Count() const;

 private:
  template <class Match>
  int KillMatching(Match match, bool complete);
  std::vector<std::shared_ptr<detail::Tween>> tweens_;
};

}  // namespace engine
