/*
 * Holds the root tweens in one list, steps them once a frame, and serves kills and queries from
 * that same list. A kill leaves its entry in place; finished, killed and adopted tweens leave
 * together in the sweep that ends AfterFrame, so indexes stay valid while callbacks run. Tweens
 * nested in a sequence are reached through that sequence, not through the list.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenState.h"

namespace engine {

using detail::SequenceTween;
using detail::Tween;

namespace {
// A tween with a parent is driven by its sequence; stepping it from the list as well would advance
// it twice.
bool Gone(const Tween& t) { return t.parent || t.killed || t.finished; }
}  // namespace

TweenSystem::~TweenSystem() = default;

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
  // Null is dropped here, so the loops can dereference entries unchecked.
  if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::AfterFrame() {
  const Engine::Clock& clock = Engine::Get().clock();
  const double dt = clock.deltaTime, unscaledDt = clock.unscaledDeltaTime;
  // By index and up to today's count: callbacks may add tweens, which wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];  // keeps it alive through its own callbacks
    if (Gone(*t)) continue;
    // Tested before the step, so a setter is not run for a destroyed target.
    if (t->TargetDead()) {
      t->killed = true;
      continue;
    }
    detail::StepTween(*t, t->unscaledTime ? unscaledDt : dt);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return Gone(*t); });
}

template <class Match>
int TweenSystem::KillMatching(Match match, bool complete) {
  int killed = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // Completing a tween can run callbacks that add others and reallocate the vector, hence the
    // index and the owning copy.
    std::shared_ptr<Tween> t = tweens_[i];
    if (Gone(*t)) continue;
    // A matching sequence counts once and its children are not searched: KillAll on a lone
    // sequence of three tweens returns 1.
    if (match(*t)) {
      ++killed;
      detail::KillTween(*t, complete);
      continue;
    }
    if (t->IsSequence())
      static_cast<SequenceTween&>(*t).ForEachNested([&](Tween& nested) {
        if (!nested.killed && match(nested)) {
          ++killed;
          // Flagged only, whatever `complete` says.
          nested.killed = true;
        }
      });
  }
  return killed;
}

int TweenSystem::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  return KillMatching([target](const Tween& t) { return t.target == target; }, complete);
}

int TweenSystem::KillAll(bool complete) {
  return KillMatching([](const Tween&) { return true; }, complete);
}

int TweenSystem::KillInHierarchy(const GameObject* root) {
  if (!root) return 0;
  const Transform* top = root->transform();
  auto under = [top](const Tween& t) {
    // The life is checked first because dynamic_cast reads the target, which may already be freed.
    if (!t.target || !t.targetLife || !t.targetLife->alive) return false;
    const GameObject* go = dynamic_cast<const GameObject*>(t.target);
    if (!go)
      if (auto* c = dynamic_cast<const Component*>(t.target)) go = c->gameObject();
    return go && go->transform()->IsChildOf(top);
  };
  return KillMatching(under, false);
}

bool TweenSystem::IsTweening(const Object* target) const {
  if (!target) return false;
  for (auto& t : tweens_) {
    // Dead also catches a destroyed target that AfterFrame has not marked yet.
    if (Gone(*t) || t->Dead()) continue;
    if (t->target == target) return true;
    bool found = false;
    if (t->IsSequence())
      static_cast<SequenceTween&>(*t).ForEachNested([&](Tween& nested) {
        if (!nested.killed && nested.target == target) found = true;
      });
    if (found) return true;
  }
  return false;
}

int TweenSystem::Count() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !Gone(*t) && !t->Dead(); }));
}

}  // namespace engine
