// A store file as another SQLite client sees it: every key it holds, and a statement run on it
// (a trigger that refuses a key, as a full disk or a kill at that moment would); and a fixture
// with a folder of its own for such files.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "GameFixture.h"

namespace game::testing {

// Every key of a store file, with its kind and value as text ("int:3").
inline std::map<std::string, std::string> StoreFileKeys(const std::filesystem::path& file) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
          std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + ":" +
          reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);  // a failed open still hands back a handle to close
  return out;
}

inline void ExecOnStoreFile(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class StoreFileFixture : public GameFixture {
 protected:
  explicit StoreFileFixture(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / ("dessert-" + name + "-" + std::to_string(::getpid()))) {}
  void SetUp() override {
    GameFixture::SetUp();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    engine::Prefs::Close();
    GameFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

}  // namespace game::testing
