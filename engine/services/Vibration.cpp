#include "engine/services/Vibration.h"

#include "engine/services/RecentLog.h"

namespace engine::services::Vibration {
namespace {
constexpr std::size_t kKeptPlays = 1024;

std::vector<int>& Log() {
  static std::vector<int> played;
  return played;
}
}  // namespace

void Play(int kind) { KeepRecent(Log(), kind, kKeptPlays); }
const std::vector<int>& Played() { return Log(); }
void ResetForTests() { Log().clear(); }

}  // namespace engine::services::Vibration
