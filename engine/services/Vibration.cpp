#include "engine/services/Vibration.h"

namespace engine::services::Vibration {
namespace {
std::vector<int>& Log() {
  static std::vector<int> played;
  return played;
}
}  // namespace

void Play(int kind) { Log().push_back(kind); }
const std::vector<int>& Played() { return Log(); }
void ResetForTests() { Log().clear(); }

}  // namespace engine::services::Vibration
