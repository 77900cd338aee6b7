// The vibration kit. The desktop cannot vibrate; it records what it was asked to play.
#pragma once
#include <vector>

namespace engine::services {

// The kit's haptic kinds, under the kit's own numbers.
enum class HapticKind {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

namespace Vibration {

void Play(HapticKind kind);
// Oldest first: the newest 512 to 1,024 of a long run.
const std::vector<HapticKind>& Played();

void ResetForTests();

}  // namespace Vibration

}  // namespace engine::services
