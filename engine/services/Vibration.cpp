/*
 * Appends each requested haptic to one bounded list; Played() returns a reference to it, so later
 * plays show through.
 */
#include "engine/services/Vibration.h"

#include "engine/services/RecentLog.h"

namespace engine::services::Vibration {
namespace {
// A play arriving at 1,024 entries first drops the oldest 512.
constexpr std::size_t kKeptPlays = 1024;

std::vector<HapticKind>& Log() {
  static std::vector<HapticKind> played;
  return played;
}
}  // namespace

void Play(HapticKind kind) { KeepRecent(Log(), kind, kKeptPlays); }
const std::vector<HapticKind>& Played() { return Log(); }
void ResetForTests() { Log().clear(); }

}  // namespace engine::services::Vibration
