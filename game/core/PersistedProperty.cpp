/*
 * Keeps stored integers within their bounds when reading and adding. Add starts from the clamped
 * result of Get and writes through Set.
 */
#include "game/core/PersistedProperty.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

int PersistedInt::Get() {
  int stored = engine::Prefs::GetInt(key_);
  if (stored >= min_ && stored <= max_) return value = stored;
  value = std::clamp(stored, min_, max_);
  if (reported_ != stored) {
    reported_ = stored;
    engine::Log::Error("stored '" + key_ + "' is " + std::to_string(stored) + ", outside " + std::to_string(min_) +
                       ".." + std::to_string(max_) + "; it reads as " + std::to_string(value));
  }
  return value;
}

int PersistedInt::Add(int delta) {
  // Summed in 64 bits because int could overflow: with the default maximum, 2147483646 plus 5
  // stores 2147483647.
  long long sum = static_cast<long long>(Get()) + delta;
  Set(static_cast<int>(std::clamp<long long>(sum, min_, max_)));
  return value;
}

}  // namespace game
