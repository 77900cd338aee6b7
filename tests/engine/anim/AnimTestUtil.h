// Small builders shared by the animation tests.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"

namespace engine::test {

// A clip whose curve on `path` moves x from 0 to `length` over the clip, so x reads the clip time.
inline std::shared_ptr<AnimationClip> TimeClip(const std::string& name, float length, bool loop,
                                               const std::string& path = "") {
  auto clip = std::make_shared<AnimationClip>(name, loop);
  clip->SetCurve(path, CurveProperty::PositionX, AnimationCurve::Linear(0, 0, length, length));
  return clip;
}

// An empty-curve clip of a given length, for events and timing.
inline std::shared_ptr<AnimationClip> EmptyClip(const std::string& name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>(name, loop);
  clip->SetLength(length);
  return clip;
}

}  // namespace engine::test
