// The joints every customer figure shares, by path below the figure's root, and the animator
// controller that moves them. Men and women share every clip but the voice of the fire clips.
#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace content::customers {

// The hips stand this high above the feet; clips bob them about it.
inline constexpr float kHipHeight = 2.1f;

inline constexpr const char* kHips = "Body";
inline constexpr const char* kLegL = "Body/LegL";
inline constexpr const char* kLegR = "Body/LegR";
inline constexpr const char* kSpine = "Body/Spine";
inline constexpr const char* kHead = "Body/Spine/Head";
inline constexpr const char* kArmL = "Body/Spine/ArmL";
inline constexpr const char* kArmR = "Body/Spine/ArmR";
inline constexpr const char* kForearmL = "Body/Spine/ArmL/ForearmL";
inline constexpr const char* kForearmR = "Body/Spine/ArmR/ForearmR";
inline constexpr const char* kVomit = "Body/Spine/Head/Vomit";
inline constexpr const char* kFire = "Body/Spine/Head/Fire";

std::shared_ptr<const engine::AnimatorController> CustomerController(bool male);

}  // namespace content::customers
