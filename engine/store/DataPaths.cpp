/*
 * Decides where the player's files and the game's data live, and reads text resources from the
 * latter. The player's folder is worked out and created again at each request, so a changed
 * override or environment takes effect at once. The game data folder is searched for on first use
 * and then cached; Configure and SetGameDataDir replace or clear that cache. ReadTextResource
 * builds on it, after checking that the name cannot climb out of the folder.
 */
#include "engine/store/DataPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace fs = std::filesystem;

namespace engine::DataPaths {
namespace {
Settings settings;
fs::path dataDirOverride;
std::optional<fs::path> gameDataDir;  // found once, then kept

fs::path DefaultDataDir() {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string& name = settings.folderName;
  if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / name;
  // An empty HOME counts as unset; joining it would give a path relative to the current folder.
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share" / name;
  std::error_code ec;
  fs::path fallback = fs::temp_directory_path(ec) / name;
  Log::Warning("Neither XDG_DATA_HOME nor HOME is set: keeping player data in " + fallback.string());
  return fallback;
}

bool IsDir(const fs::path& p) {
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

fs::path FindGameDataDir() {
  std::error_code ec;
  // On Linux this link names the running program, so the search does not depend on the folder it
  // was started from.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      // For /opt/game/bin/app this tries /opt/game/bin/data, /opt/game/data, /opt/data and then
      // /data.
      if (IsDir(dir / "data")) return dir / "data";
      // The root is its own parent, so without this the loop would never end.
      if (dir == dir.parent_path()) break;
    }
  const fs::path& source = settings.sourceDir;
  if (!source.empty() && IsDir(source / "data")) return source / "data";
  fs::path cwd = fs::current_path(ec) / "data";
  if (!IsDir(cwd))
    Log::Error("No game data folder found (looked next to the program, in " +
               (source.empty() ? std::string("no source tree") : source.string()) + " and in " +
               cwd.parent_path().string() + ")");
  // Returned even when it does not exist. GameDataDir() caches it, so the failed search is not
  // repeated for each resource.
  return cwd;
}

// Resource names come from game data: keep them inside the data folder.
bool StaysInside(const fs::path& name) {
  if (name.empty() || name.is_absolute()) return false;
  // A purely textual test: any ".." is refused, even in "a/../b", which would stay inside.
  for (const auto& part : name)
    if (part == "..") return false;
  return true;
}
}  // namespace

void Configure(const Settings& s) {
  settings = s;
  // A folder name must stay one folder: it is joined to the player's data home.
  if (settings.folderName.empty() || settings.folderName.find('/') != std::string::npos || settings.folderName == "." ||
      settings.folderName == "..") {
    Log::Error("Data folder name '" + s.folderName + "' is not one folder name; using 'game'");
    settings.folderName = "game";
  }
  // A folder set by SetGameDataDir lives in the same variable and is cleared too, so configure
  // before overriding.
  gameDataDir.reset();  // search again with the new source tree
}

const Settings& CurrentSettings() { return settings; }

void SetDataDir(const fs::path& dir) { dataDirOverride = dir; }

fs::path persistentDataPath() {
  fs::path dir = dataDirOverride.empty() ? DefaultDataDir() : dataDirOverride;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The path is still returned after a failure, so callers must expect their own file operations
  // to fail.
  if (ec) Log::Error("Cannot create the data folder " + dir.string() + ": " + ec.message());
  return dir;
}

void SetGameDataDir(const fs::path& dir) {
  if (dir.empty())
    gameDataDir.reset();
  else
    gameDataDir = dir;
}

fs::path GameDataDir() {
  if (!gameDataDir) gameDataDir = FindGameDataDir();
  return *gameDataDir;
}

std::optional<std::string> ReadTextResource(std::string_view name) {
  fs::path relative(name);
  if (!StaysInside(relative)) {
    Log::Error("Resource name '" + std::string(name) + "' is not a path inside the game data folder");
    return std::nullopt;
  }
  fs::path base = GameDataDir() / relative;
  for (const char* ext : {"", ".json", ".txt"}) {
    // The extension is appended to the whole name, not swapped in, so "level.v2" is tried as
    // "level.v2.json".
    fs::path candidate = base.string() + ext;
    std::error_code ec;
    // The first candidate that exists decides: whatever ReadFile gives for it is the result, and
    // later extensions are not tried.
    if (fs::is_regular_file(candidate, ec)) return ReadFile(candidate);
  }
  Log::Error("Resource '" + std::string(name) + "' not found in " + GameDataDir().string());
  return std::nullopt;
}

}  // namespace engine::DataPaths
