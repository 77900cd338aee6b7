// A value kept under one key of the preference store: every get reads the store (so a change by
// any writer is seen at once), every set writes through at once. The last value read or written
// stays in `value`. Absent ints read 0 and absent strings "".
#pragma once
#include <string>

#include "engine/store/Prefs.h"

namespace game {

class PersistedInt {
 public:
  explicit PersistedInt(std::string key) : key_(std::move(key)) {}
  int Get() { return value = engine::Prefs::GetInt(key_); }
  void Set(int v) {
    value = v;
    engine::Prefs::SetInt(key_, v);
  }
  // Get, add, set.
  int Add(int delta) {
    Set(Get() + delta);
    return value;
  }
  const std::string& key() const { return key_; }
  int value = 0;

 private:
  std::string key_;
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
