// A player's store file as a test seeds it before the game starts and checks it after the game
// has gone: SQLite's own integrity check, the numbers kept under the game's keys and whether the
// level records among them are whole.
#pragma once
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/Prefs.h"
#include "game/core/LevelRecords.h"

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

// The keys a level's record moves together.
struct LevelRecordKeys {
  int levelCount, dayCount, day, level, dayLevels, vipCount, isVip, revengeCount;
};

inline LevelRecordKeys ReadLevelRecord(const std::map<std::string, std::string>& keys) {
  return {StoreInt(keys, "NlevelCount"),      StoreInt(keys, "NDayCount"),     StoreInt(keys, "NDay"),
          StoreInt(keys, "NLevel"),           StoreInt(keys, "NtotalLevelCount"), StoreInt(keys, "VIPLevelCount"),
          StoreInt(keys, "IsVipLevel"),       StoreInt(keys, "RevengeLevelCount")};
}

// "" when `after` follows from `before` by whole level records over the days of the schedule
// (the last day repeats; revengeSet revenge levels before the index wraps); else what does not
// fit. A record cut short leaves, say, the day counter moved without the level count.
inline std::string RecordsFit(const LevelRecordKeys& before, const LevelRecordKeys& after,
                              const std::vector<game::Days>& days, int revengeSet) {
  if (days.empty()) return "no days";
  const int last = static_cast<int>(days.size()) - 1;
  auto dayOf = [&](int k) -> const game::Days& { return days[static_cast<size_t>(std::min(k, last))]; };
  // Levels from the very first one to the record's place in the schedule.
  auto place = [&](const LevelRecordKeys& r) {
    long n = r.level;
    for (int k = 0; k < r.dayCount; ++k) n += static_cast<long>(dayOf(k).levels.size());
    return n;
  };
  const long from = place(before), to = place(after);
  const int levels = after.levelCount - before.levelCount;
  std::string why;
  auto expect = [&why](bool ok, const std::string& what) {
    if (!ok) why += (why.empty() ? "" : "; ") + what;
  };
  expect(to - from == levels, "the day moved " + std::to_string(to - from) + " levels, the count " +
                                  std::to_string(levels));
  if (before.dayLevels == before.level) expect(after.dayLevels == after.level, "the day's dots are not its level");
  if (before.day == std::min(before.dayCount, last))
    expect(after.day == std::min(after.dayCount, last), "the day index is not the day counter's");
  int marks = 0, revenge = 0;
  for (long n = from, k = before.dayCount, i = before.level; n < to; ++n) {
    if (i >= static_cast<long>(dayOf(static_cast<int>(k)).levels.size())) i = 0, ++k;
    const game::Level& l = dayOf(static_cast<int>(k)).levels[static_cast<size_t>(i++)];
    marks += l.isVIP;
    revenge += l.isRevenge;
  }
  // Each mark passed makes a VIP level due; each VIP level played or declined counts and clears it.
  expect(marks == after.vipCount - before.vipCount + after.isVip - before.isVip,
         std::to_string(marks) + " VIP marks passed, " + std::to_string(after.vipCount - before.vipCount) +
             " VIP levels recorded, due " + std::to_string(before.isVip) + " then " + std::to_string(after.isVip));
  if (revengeSet > 0)
    expect(((after.revengeCount - before.revengeCount - revenge) % revengeSet + revengeSet) % revengeSet == 0,
           std::to_string(revenge) + " revenge levels passed, the revenge index moved from " +
               std::to_string(before.revengeCount) + " to " + std::to_string(after.revengeCount));
  return why;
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
