/*
 * Prepares a folder from which an autoplay run can be repeated. SaveStore checks the source and
 * target, makes the folder, has SQLite copy the store to a temporary file and then renames that
 * into place. SaveScript builds the replay command from the same folder and hands it to the
 * recorder as part of the script's header. The methods share no state, and failures come back as
 * false with a reason in error.
 */
#include "app/autoplay/PlaySave.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace autoplay {

namespace {

// A path as a shell would take it, for the replay line.
std::string ShellWord(const fs::path& p) {
  std::string s = p.string();
  if (s.find_first_of(" \t'\"\\$`!*?[]{}()<>|&;#~") == std::string::npos) return s;
  std::string quoted = "'";
  // A single quote can't stand inside single quotes, so each one closes the word, adds an escaped
  // quote and reopens it: it's becomes 'it'\''s'.
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Resolves links and dots even where the tail of a path doesn't exist yet. A path that can't be
// resolved counts as different.
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec1, ec2;
  fs::path ca = fs::weakly_canonical(a, ec1), cb = fs::weakly_canonical(b, ec2);
  return !ec1 && !ec2 && ca == cb;
}

// The SQLite online backup: a consistent copy of what the store holds, whatever sits in its log.
bool Backup(const fs::path& from, const fs::path& to, std::string& error) {
  sqlite3* src = nullptr;
  sqlite3* dst = nullptr;
  bool ok = sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_open_v2(to.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
    // Finish comes before && ok so that it runs even after a failed step and releases the backup.
    // On a null b it returns SQLITE_OK, and ok stays false.
    ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
    // One self-contained file: the game turns its log back on when it opens the copy.
    ok = ok && sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // The message belongs to a connection, so it must be read before the closes below.
  if (!ok) error = std::string(sqlite3_errmsg(dst && sqlite3_errcode(dst) != SQLITE_OK ? dst : src));
  sqlite3_close(dst);
  sqlite3_close(src);
  return ok;
}

}  // namespace

fs::path PlaySave::FolderFromEnvironment() {
  const char* folder = std::getenv("DESSERT_PLAY_SAVE");
  return folder && *folder ? fs::path(folder) : fs::path();
}

bool PlaySave::SaveStore(const fs::path& store, const fs::path& folder, std::string& error) {
  if (store.empty() || !fs::is_regular_file(store)) {
    error = "there is no store file to copy";
    return false;
  }
  if (SameFolder(store.parent_path(), folder)) {
    error = "'" + folder.string() + "' is the data folder being played; name another";
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make '" + folder.string() + "': " + ec.message();
    return false;
  }
  const fs::path copy = folder / "prefs.db";
  fs::path temp = copy;
  temp += ".copying";
  fs::remove(temp, ec);
  // Working on a temporary name leaves an earlier prefs.db intact if the backup fails.
  if (!Backup(store, temp, error)) {
    error = "cannot copy the store '" + store.string() + "': " + error;
    fs::remove(temp, ec);
    return false;
  }
  // An earlier copy's log would be read into this one as if it belonged to it.
  for (const char* stale : {"-wal", "-shm", "-journal"}) {
    fs::path side = copy;
    side += stale;
    fs::remove(side, ec);
  }
  fs::rename(temp, copy, ec);
  if (ec) {
    error = "cannot put the store copy in place at '" + copy.string() + "': " + ec.message();
    return false;
  }
  return true;
}

bool PlaySave::SaveScript(const PointerRecorder& recorder, const fs::path& folder, unsigned seed, long frames,
                          const std::vector<std::string>& replayFlags, std::string& error) {
  std::string replay = "dessert --headless --data-dir " + ShellWord(folder) + " --seed " + std::to_string(seed) +
                       " --script " + ShellWord(folder / "play.txt") + " --frames " + std::to_string(frames);
  // Flags are added unquoted, so each must already be fit for a shell.
  for (const std::string& flag : replayFlags) replay += " " + flag;
  std::vector<std::string> header = {"The pointer events of an autoplay run (seed " + std::to_string(seed) + ", " +
                                         std::to_string(frames) + " frames), from the store saved beside this file.",
                                     "replay: " + replay};
  if (!recorder.Write(folder / "play.txt", header)) {
    error = "cannot write '" + (folder / "play.txt").string() + "'";
    return false;
  }
  return true;
}

}  // namespace autoplay
