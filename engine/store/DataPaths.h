// Where the game's files live: the player's writable data folder and the read-only game data
// folder (records and tables read at run time), and reading a text resource from the latter.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::DataPaths {

// What the application says about itself: the engine names no game. Set once at start, before
// the folders are first used.
struct Settings {
  // The player's folder under $XDG_DATA_HOME or ~/.local/share.
  std::string folderName = "game";
  // A source tree whose "data" folder is searched after the program's own folders.
  std::filesystem::path sourceDir;
};
void Configure(const Settings& settings);
const Settings& CurrentSettings();

// Overrides the player's folder (--data-dir); an empty path restores the default.
void SetDataDir(const std::filesystem::path& dir);
// The player's folder, created on demand: the override, else $XDG_DATA_HOME/<folderName>, else
// $HOME/.local/share/<folderName>.
std::filesystem::path persistentDataPath();

// Overrides the game data folder; an empty path restores the search below.
void SetGameDataDir(const std::filesystem::path& dir);
// The game data folder: the override, else the first "data" folder found next to the
// executable or in one of its parents, in the settings' source tree, or in the current folder.
std::filesystem::path GameDataDir();

// The text of <GameDataDir>/<name>, trying name as is, then with ".json" and ".txt".
// A missing resource, or a name that leaves the folder, is logged and gives nullopt.
std::optional<std::string> ReadTextResource(std::string_view name);

}  // namespace engine::DataPaths
