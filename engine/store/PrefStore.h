// The player's key-value preferences (int, float and string under one case-sensitive key space),
// kept in a SQLite file that any SQLite client can read. Every set is written through at once.
// A file that cannot be used is set aside (renamed, never deleted) and replaced by a fresh one.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefTransaction;

// One SQLite connection: use a store from one thread at a time.
class PrefStore {
 public:
  // Schema version kept in the file's user_version.
  static constexpr int kSchemaVersion = 1;

  // Opens or creates the store at file; never fails: a damaged file is set aside and a fresh
  // store created, and where even that is impossible the store lives in memory only.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
  // A store that lives in memory and is gone when closed (tests, fallback).
  static std::unique_ptr<PrefStore> OpenInMemory();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Absent keys, and keys stored with another kind, read as the default. A row that another
  // client wrote with an unknown kind or a value of the wrong type also reads as the default,
  // and is logged once; an int beyond the int range is clamped (and logged once).
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // A set replaces whatever the key held, whatever its kind.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The file behind the store; empty when it lives in memory.
  const std::filesystem::path& file() const { return file_; }

 private:
  friend class PrefTransaction;
  PrefStore() = default;
  // Runs one statement, logging what failed (PrefTransaction's savepoints).
  bool Exec(const std::string& sql, std::string_view what);
  int scopeDepth_ = 0;  // open PrefTransactions
  long writeFailures_ = 0;                               // sets and deletes that did not reach the file
  std::shared_ptr<int> life_ = std::make_shared<int>();  // transactions check it before touching the store
  // Opens the connection and prepares the statements; returns why it failed.
  struct Failure;
  std::optional<Failure> Connect(const std::filesystem::path& file);
  void Disconnect();
  // Prepares the statements; returns SQLite's code and a reason when the schema does not fit.
  std::optional<std::pair<int, std::string>> Prepare();
  // Tries a write of each kind and undoes it; a store that refuses them cannot be used.
  std::optional<Failure> CheckWrites();
  void ReportOnce(std::string_view key, const std::string& problem) const;
  template <class Read>
  void Lookup(std::string_view key, std::string_view kind, Read read) const;
  template <class Bind>
  void Write(std::string_view key, const char* kind, Bind bindValue);
  bool Run(sqlite3_stmt* stmt, std::string_view key, const char* action);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  mutable std::unordered_set<std::string> reported_;  // keys whose bad rows were logged
};

}  // namespace engine
