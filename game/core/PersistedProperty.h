// A value kept under one key of the preference store: every get reads the store (so a change by
// any writer is seen at once), every set writes through at once. The last value read or written
// stays in `value`. Absent ints read 0 and absent strings "".
#pragma once
#include <climits>
#include <optional>
#include <string>

#include "engine/store/Prefs.h"

namespace game {

// Counts that grow by one a level or a day: ten million is decades of play without a break, so
// a stored count beyond it is damage, and + 1 on the largest count stays far from the int limit.
inline constexpr int kMaxCount = 10'000'000;

class PersistedInt {
 public:
  // The game only reaches min..max: a stored value outside is logged (once per value) and reads
  // clamped; Add saturates at the bounds. A set stores its value as given.
  explicit PersistedInt(std::string key, int min = INT_MIN, int max = INT_MAX)
      : key_(std::move(key)), min_(min), max_(max) {}
  int Get();
  void Set(int v) {
    value = v;
    engine::Prefs::SetInt(key_, v);
  }
  // Get, add, set, saturating at min and max.
  int Add(int delta);
  const std::string& key() const { return key_; }
  int min() const { return min_; }
  int max() const { return max_; }
  int value = 0;

 private:
  std::string key_;
  int min_, max_;
  std::optional<int> reported_;  // the last out-of-range value logged
};

class PersistedString {
 public:
  explicit PersistedString(std::string key) : key_(std::move(key)) {}
  const std::string& Get() { return value = engine::Prefs::GetString(key_); }
  void Set(const std::string& v) {
    value = v;
    engine::Prefs::SetString(key_, v);
  }
  const std::string& key() const { return key_; }
  std::string value;

 private:
  std::string key_;
};

}  // namespace game
