// A player's store file as a test seeds it before the game starts and checks it after the game
// has gone: SQLite's own integrity check and the numbers kept under the game's keys.
#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/Prefs.h"

namespace autoplay::testing {

// "ok" for a sound file, else what SQLite found (or why it could not look).
inline std::string IntegrityCheck(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return "no file " + file.string();
  sqlite3* db = nullptr;
  std::string result;
  // Read-write, as the game opens it: a write-ahead log left by a killed process is replayed.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    result = std::string("cannot open: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
      result = std::string("cannot check: ") + sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      result += (result.empty() ? "" : "; ") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// The int kept under the key ("int:3" in StoreKeys), or the default.
inline int StoreInt(const std::map<std::string, std::string>& keys, const std::string& key, int defaultValue = 0) {
  auto at = keys.find(key);
  if (at == keys.end() || at->second.rfind("int:", 0) != 0) return defaultValue;
  return std::stoi(at->second.substr(4));
}

// Runs `fill` with the store file (made when absent) open as the game's store, as a player's
// earlier sessions would have written it.
inline void SeedStore(const std::filesystem::path& file, const std::function<void()>& fill) {
  std::filesystem::create_directories(file.parent_path());
  engine::Prefs::Open(file);
  fill();
  engine::Prefs::Close();
}

inline void SeedStore(const std::filesystem::path& file, const std::vector<std::pair<std::string, int>>& ints) {
  SeedStore(file, [&ints] {
    for (const auto& [key, value] : ints) engine::Prefs::SetInt(key, value);
  });
}

}  // namespace autoplay::testing
