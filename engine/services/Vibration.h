// The vibration kit. The desktop cannot vibrate; it records what it was asked to play.
#pragma once
#include <vector>

namespace engine::services::Vibration {

// kind: selection 0, success 1, warning 2, failure 3, light 4, medium 5, heavy 6, none 7.
void Play(int kind);
// Oldest first: the newest 512 to 1,024 of a long run.
const std::vector<int>& Played();

void ResetForTests();

}  // namespace engine::services::Vibration
