/*
 * Holds one process-wide PrefStore in a static slot and forwards the reads and writes to it
 * through Current(). Current() fills an empty slot on demand, so the accessors need no null check
 * of their own.
 */
#include "engine/store/Prefs.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine::Prefs {
namespace {
std::unique_ptr<PrefStore>& Slot() {
  static std::unique_ptr<PrefStore> current;
  return current;
}
}  // namespace

void Open(const std::filesystem::path& file) {
  Slot().reset();  // close the old connection first: it may be the same file
  Slot() = PrefStore::Open(file);
}
// The new store is built before the assignment destroys the old one; in Open the old one goes
// first.
void OpenInMemory() { Slot() = PrefStore::OpenInMemory(); }
void Close() { Slot().reset(); }

// The reference dies with the next Open, OpenInMemory or Close, so don't hold it across one of
// them.
PrefStore& Current() {
  auto& current = Slot();
  if (!current) {
    Log::Warning("Preferences used before a store was opened: using an in-memory store, nothing will be saved");
    // Filling the slot keeps the warning from repeating until the slot is empty again.
    current = PrefStore::OpenInMemory();
  }
  return *current;
}

int GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) { return Current().GetFloat(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
bool HasKey(std::string_view key) { return Current().HasKey(key); }
void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void DeleteAll() { Current().DeleteAll(); }

}  // namespace engine::Prefs
