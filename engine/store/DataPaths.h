// Where the game's files live: the player's writable data folder and the read-only game data
// folder (records and tables read at run time), and reading a text resource from the latter.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::DataPaths {

// Overrides the player's folder (--data-dir); an empty path restores the default.
void SetDataDir(const std::filesystem::path& dir);
// The player's folder, created on demand: the override, else $XDG_DATA_HOME/dessert, else
// $HOME/.local/share/dessert.
std::filesystem::path persistentDataPath();

// Overrides the game data folder; an empty path restores the search below.
void SetGameDataDir(const std::filesystem::path& dir);
// The game data folder: the override, else the first "data" folder found next to the
// executable or in one of its parents, in $DESSERT_SOURCE_DIR, or in the current folder.
std::filesystem::path GameDataDir();

// The text of <GameDataDir>/<name>, trying name as is, then with ".json" and ".txt".
// A missing resource, or a name that leaves the folder, is logged and gives nullopt.
std::optional<std::string> ReadTextResource(std::string_view name);

}  // namespace engine::DataPaths
