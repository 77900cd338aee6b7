#include "engine/store/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/PrefChanges.h"

namespace fs = std::filesystem;

namespace engine {

// Why a connection could not be made; busy means the file is sound but held by another process.
struct PrefStore::Failure {
  std::string reason;
  bool busy = false;
};

namespace {

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// Binds a view as text; an empty view may have no data pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Which SQLite value types a kind accepts: a whole number is a fine float, nothing else mixes.
bool TypeFits(std::string_view kind, int type) {
  if (kind == "int") return type == SQLITE_INTEGER;
  if (kind == "float") return type == SQLITE_FLOAT || type == SQLITE_INTEGER;
  return type == SQLITE_TEXT;
}

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "a whole number";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "NULL";
  }
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Runs a statement that yields at most one row and returns its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out = text ? text : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames a store that cannot be used, with its journal files, so that nothing the player saved
// is lost and no stale journal is replayed into the fresh store. Returns the new name.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
  std::string base = file.string() + ".damaged-" + LocalTimestamp();
  fs::path target = base;
  for (int n = 2; Exists(target) || Exists(target.string() + "-wal"); ++n) target = base + "-" + std::to_string(n);
  auto move = [&](const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = "cannot rename " + from.string() + ": " + std::strerror(errno);
    return false;
  };
  if (Exists(file) && !move(file, target)) return std::nullopt;
  for (const char* suffix : kJournalSuffixes) {
    fs::path side = file.string() + suffix;
    if (Exists(side) && !move(side, target.string() + suffix)) return std::nullopt;
  }
  return target;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  std::unique_ptr<PrefStore> store(new PrefStore);
  if (auto failure = store->Connect({}))
    Log::Error("In-memory preference store failed (" + failure->reason + "): preferences will not work");
  return store;
}

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::unique_ptr<PrefStore> store(new PrefStore);
  auto failure = store->Connect(file);
  if (!failure) return store;
  const std::string name = "Preference store " + file.string();
  if (failure->busy) {
    // The file is fine, only held elsewhere: keep it as it is.
    Log::Error(name + " is in use by another process (" + failure->reason +
               "); using an in-memory store, nothing will be saved this session");
    return OpenInMemory();
  }
  if (!Exists(file)) {
    Log::Error(name + " cannot be created (" + failure->reason +
               "); using an in-memory store, nothing will be saved this session");
    return OpenInMemory();
  }
  std::string moveError;
  auto movedTo = SetAside(file, moveError);
  if (!movedTo) {
    Log::Error(name + " cannot be used (" + failure->reason + ") and could not be set aside (" + moveError +
               "); using an in-memory store, nothing will be saved this session");
    return OpenInMemory();
  }
  Log::Error(name + " cannot be used (" + failure->reason + "); kept it as " + movedTo->string() +
             " and started a fresh store");
  if (auto again = store->Connect(file)) {
    Log::Error(name + " cannot be created (" + again->reason +
               "); using an in-memory store, nothing will be saved this session");
    return OpenInMemory();
  }
  return store;
}

PrefStore::~PrefStore() { Disconnect(); }

void PrefStore::Disconnect() {
  PrefChanges::Note();
  for (sqlite3_stmt** stmt : {&get_, &set_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

std::optional<PrefStore::Failure> PrefStore::Connect(const fs::path& file) {
  Disconnect();
  file_ = file;
  const bool onDisk = !file.empty();
  auto fail = [&](int rc, std::string reason) {
    if (db_ && rc != SQLITE_OK) reason += ": " + std::string(sqlite3_errmsg(db_));
    Disconnect();
    return Failure{std::move(reason), IsBusy(rc)};
  };
  int rc =
      sqlite3_open_v2(onDisk ? file.c_str() : ":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  sqlite3_busy_timeout(db_, 1000);

  // Until the store has passed every check, closing must leave a stale -wal file where it is
  // (SQLite deletes it on close), so that it can be set aside with the rest of the store.
  int persistWal = 1;
  if (onDisk) sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);

  // Read-only checks first: a file that fails them must keep its bytes as they were.
  std::string text, version, tables;
  if ((rc = QueryText(db_, "PRAGMA quick_check(1)", text)) != SQLITE_OK) return fail(rc, "cannot read");
  if (text != "ok") {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return fail(SQLITE_OK, "corrupt: " + text);
  }
  if ((rc = QueryText(db_, "PRAGMA user_version", version)) != SQLITE_OK ||
      (rc = QueryText(db_, "SELECT count(*) FROM sqlite_master", tables)) != SQLITE_OK)
    return fail(rc, "cannot read");
  const bool fresh = version == "0" && tables == "0";
  if (!fresh) {
    if (version == "0") return fail(SQLITE_OK, "another program's tables, no schema version");
    if (version != std::to_string(kSchemaVersion)) return fail(SQLITE_OK, "unknown schema version " + version);
    if (auto failure = Prepare()) return fail(failure->first, failure->second);
    // Still before the switch to WAL, which would rewrite the header of a file set aside.
    if (auto refused = CheckWrites()) {
      Disconnect();
      return refused;
    }
  }

  if (onDisk) {
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return fail(rc, "cannot write");
    if (text != "wal") return fail(SQLITE_OK, "cannot switch to WAL (journal mode " + text + ")");
  }
  // In WAL mode NORMAL writes every commit to the file before it returns and syncs at each
  // checkpoint: a killed game keeps every commit and the store never tears; only a power cut may
  // lose the last few commits. FULL's sync per commit cost more than the rest of a write.
  if ((rc = QueryText(db_, "PRAGMA synchronous=NORMAL", text)) != SQLITE_OK) return fail(rc, "cannot set sync mode");
  if (fresh) {
    rc = sqlite3_exec(db_,
                      "BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value); "
                      "PRAGMA user_version=1; COMMIT;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table");
    if (auto failure = Prepare()) return fail(failure->first, failure->second);
    if (auto refused = CheckWrites()) {
      Disconnect();
      return refused;
    }
  }
  persistWal = 0;
  if (onDisk) sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
  return std::nullopt;
}

std::optional<std::pair<int, std::string>> PrefStore::Prepare() {
  // Preparing checks the rest of the schema: the table, its columns and the key's uniqueness.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&set_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (auto [stmt, sql] : statements)
    if (int rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr); rc != SQLITE_OK)
      return std::pair{rc, std::string("wrong schema")};
  return std::nullopt;
}

std::optional<PrefStore::Failure> PrefStore::CheckWrites() {
  // A table can take the statements and still refuse every row (a NOT NULL column without a
  // default, an integer key): write one row of each kind and delete it, then roll it all back.
  // A rollback, not a savepoint released: that would commit and touch the file's header.
  constexpr std::string_view kProbe = "\x01write check";
  int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  std::string message = rc == SQLITE_OK ? "" : sqlite3_errmsg(db_);
  auto step = [&](sqlite3_stmt* stmt) {
    if (rc == SQLITE_OK && sqlite3_step(stmt) != SQLITE_DONE) {
      rc = sqlite3_extended_errcode(db_);
      message = sqlite3_errmsg(db_);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  };
  for (const char* kind : {"int", "float", "string"}) {
    BindText(set_, 1, kProbe);
    sqlite3_bind_text(set_, 2, kind, -1, SQLITE_STATIC);
    sqlite3_bind_int(set_, 3, 1);
    step(set_);
  }
  BindText(delete_, 1, kProbe);
  step(delete_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return std::nullopt;
  return Failure{"refuses writes: " + message, IsBusy(rc)};
}

void PrefStore::ReportOnce(std::string_view key, const std::string& problem) const {
  if (!reported_.insert(std::string(key)).second) return;
  Log::Error("Preference store: key '" + std::string(key) + "' " + problem);
}

template <class Read>
void PrefStore::Lookup(std::string_view key, std::string_view kind, Read read) const {
  if (!get_) return;
  BindText(get_, 1, key);
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    // Another client may have written any row: a kind or a value type of its own is reported.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    std::string_view storedKind = text ? text : "";
    int type = sqlite3_column_type(get_, 1);
    const bool known = storedKind == "int" || storedKind == "float" || storedKind == "string";
    if (!known)
      ReportOnce(key, (text ? "has the unknown kind '" + std::string(storedKind) + "'" : std::string("has no kind")) +
                          "; it reads as the default");
    else if (storedKind == kind && !TypeFits(kind, type))
      ReportOnce(key, "holds " + std::string(TypeName(type)) + " where " + std::string(kind) +
                          " belongs; it reads as the default");
    else if (storedKind == kind)
      read(get_);
    // A key of another known kind reads as the default without a word: callers probe kinds.
  } else if (rc != SQLITE_DONE) {
    Log::Error("Preference store: cannot read key '" + std::string(key) + "': " + sqlite3_errmsg(db_));
  }
  sqlite3_reset(get_);  // releases the read snapshot, so the next get sees other writers
  sqlite3_clear_bindings(get_);
}

bool PrefStore::Run(sqlite3_stmt* stmt, std::string_view key, const char* action) {
  if (!stmt) {
    ++writeFailures_;
    return false;
  }
  int rc = sqlite3_step(stmt);
  bool ok = rc == SQLITE_DONE;
  if (!ok) ++writeFailures_;
  if (!ok)
    Log::Error("Preference store: cannot " + std::string(action) + " key '" + std::string(key) +
               "': " + sqlite3_errmsg(db_));
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

bool PrefStore::Exec(const std::string& sql, std::string_view what) {
  if (!db_) return false;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  Log::Error("Preference store: cannot " + std::string(what) + ": " + sqlite3_errmsg(db_));
  return false;
}

template <class Bind>
void PrefStore::Write(std::string_view key, const char* kind, Bind bindValue) {
  PrefChanges::Note();
  if (!set_) {
    ++writeFailures_;
    return;
  }
  BindText(set_, 1, key);
  sqlite3_bind_text(set_, 2, kind, -1, SQLITE_STATIC);
  bindValue(set_);
  Run(set_, key, "save");
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  int result = defaultValue;
  Lookup(key, "int", [&](sqlite3_stmt* s) {
    // Another client may have stored a wider number: clamp instead of wrapping.
    sqlite3_int64 v = sqlite3_column_int64(s, 1);
    if (v < INT_MIN || v > INT_MAX) ReportOnce(key, "holds " + std::to_string(v) + ", beyond an int; it reads clamped");
    result = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
  });
  return result;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
  float result = defaultValue;
  Lookup(key, "float", [&](sqlite3_stmt* s) {
    // Converting a double beyond a float's range is undefined: such a value reads as the default.
    double v = sqlite3_column_double(s, 1);
    if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max())
      result = static_cast<float>(v);
    else
      ReportOnce(key, "holds " + Number(v) + ", beyond a float; it reads as the default");
  });
  return result;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  Lookup(key, "string", [&](sqlite3_stmt* s) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
  });
  return result;
}

void PrefStore::SetInt(std::string_view key, int value) {
  Write(key, "int", [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

void PrefStore::SetFloat(std::string_view key, float value) {
  Write(key, "float", [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  Write(key, "string", [&](sqlite3_stmt* s) { BindText(s, 3, value); });
}

bool PrefStore::HasKey(std::string_view key) const {
  if (!get_) return false;
  BindText(get_, 1, key);
  bool found = sqlite3_step(get_) == SQLITE_ROW;
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return found;
}

void PrefStore::DeleteKey(std::string_view key) {
  PrefChanges::Note();
  if (!delete_) return;
  BindText(delete_, 1, key);
  Run(delete_, key, "delete");
}

void PrefStore::DeleteAll() {
  PrefChanges::Note();
  Run(deleteAll_, "*", "delete");
}

}  // namespace engine
