// How the machines, molds, bowls and tools of the level kinds come and go: in from 10
// units above or 25 along x, and out the same way, in 0.5 s each; and a routine that waits for
// such a move to end, so a stage can be written as one routine on its level flow; and the press
// of a mold: its lid turned shut and open, the steam with the freeze sound between.
#pragma once
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace game::stations {

inline constexpr float kAbove = 10;
inline constexpr float kAside = 25;
inline constexpr float kMoveTime = 0.5f;
inline constexpr float kLidTime = 0.5f;
inline constexpr float kPressTime = 1.25f;  // the steam between the lid shut and open

// Shown at its place raised by kAbove, it comes down to the place.
engine::TweenRef EnterFromAbove(engine::Transform* t);
// Placed kAside further along x, it comes back to its x after the delay.
engine::TweenRef EnterFromSide(engine::Transform* t, float delay = 0);
engine::TweenRef LeaveUp(engine::Transform* t);
engine::TweenRef LeaveSide(engine::Transform* t);
// The lid turned to the local angles in kLidTime; an empty tween without a lid.
engine::TweenRef TurnLid(engine::Transform* lid, engine::Vec3 angles);
// The steam shown and playing; gives the freeze sound started under parent (null without sounds).
engine::Ref<engine::GameObject> StartSteam(const engine::Ref<engine::ParticleSystem>& steam, engine::Transform* parent);
// The steam left under parent where it stands while the mold moves on; the freeze sound stopped
// and back in the pool.
void EndSteam(const engine::Ref<engine::ParticleSystem>& steam, engine::Ref<engine::GameObject>& freeze,
              engine::Transform* parent);
// Ends when the tween has completed or died.
engine::Routine Finished(engine::TweenRef tween);

}  // namespace game::stations
