// The built-in player's hand on a tool that follows the finger: it looks where the tool and its
// target are on screen and moves the finger a step toward closing the gap.
#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace autoplay {

// The share of the tool's distance from its target the finger moves each 60th of a second, and
// at most how far (pixels).
inline constexpr float kSteerGain = 0.35f;
inline constexpr float kSteerStep = 14;

// This frame's time as a share of a 60th of a second: exactly 1 at 60 frames a second, so what a
// hand does each frame there stays as it was, and at other rates it does as much per second.
float FrameShare();

// Where the world point shows on the main camera's screen; nullopt behind it or with no camera.
std::optional<engine::Vec2> OnScreenAt(const engine::Vec3& world);
// Where the finger goes next to bring the tool onto the target, both seen on screen: a step of
// the way, as a hand corrects what it sees.
std::optional<engine::Vec2> Steer(engine::Vec2 finger, const std::optional<engine::Vec3>& tool,
                                  const std::optional<engine::Vec3>& target);

}  // namespace autoplay
