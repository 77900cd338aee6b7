// How the machines, molds, bowls and tools of the cone and waffle levels come and go: in from 10
// units above or 25 along x, and out the same way, in 0.5 s each; and a routine that waits for
// such a move to end, so a stage can be written as one routine on its level flow.
#pragma once
#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"

namespace game::stations {

inline constexpr float kAbove = 10;
inline constexpr float kAside = 25;
inline constexpr float kMoveTime = 0.5f;

// Shown at its place raised by kAbove, it comes down to the place.
engine::TweenRef EnterFromAbove(engine::Transform* t);
// Placed kAside further along x, it comes back to its x after the delay.
engine::TweenRef EnterFromSide(engine::Transform* t, float delay = 0);
engine::TweenRef LeaveUp(engine::Transform* t);
engine::TweenRef LeaveSide(engine::Transform* t);
// Ends when the tween has completed or died.
engine::Routine Finished(engine::TweenRef tween);

}  // namespace game::stations
