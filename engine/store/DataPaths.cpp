#include "engine/store/DataPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace fs = std::filesystem;

namespace engine::DataPaths {
namespace {
fs::path dataDirOverride;
std::optional<fs::path> gameDataDir;  // found once, then kept

fs::path DefaultDataDir() {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "dessert";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/dessert";
  std::error_code ec;
  fs::path fallback = fs::temp_directory_path(ec) / "dessert";
  Log::Warning("Neither XDG_DATA_HOME nor HOME is set: keeping player data in " + fallback.string());
  return fallback;
}

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

fs::path FindGameDataDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (IsDir(dir / "data")) return dir / "data";
      if (dir == dir.parent_path()) break;
    }
  if (const char* source = std::getenv("DESSERT_SOURCE_DIR"); source && *source && IsDir(fs::path(source) / "data"))
    return fs::path(source) / "data";
  fs::path cwd = fs::current_path(ec) / "data";
  if (!IsDir(cwd)) Log::Error("No game data folder found (looked next to the program, in DESSERT_SOURCE_DIR and in " +
                              cwd.parent_path().string() + ")");
  return cwd;
}

// Resource names come from game data: keep them inside the data folder.
bool StaysInside(const fs::path& name) {
  if (name.empty() || name.is_absolute()) return false;
  for (const auto& part : name)
    if (part == "..") return false;
  return true;
}
}  // namespace

void SetDataDir(const fs::path& dir) { dataDirOverride = dir; }

fs::path persistentDataPath() {
  fs::path dir = dataDirOverride.empty() ? DefaultDataDir() : dataDirOverride;
  std::error_code ec;
  fs::create_directories(dir, ec);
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
    fs::path candidate = base.string() + ext;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return ReadFile(candidate);
  }
  Log::Error("Resource '" + std::string(name) + "' not found in " + GameDataDir().string());
  return std::nullopt;
}

}  // namespace engine::DataPaths
