// Whole-file reads and crash-safe writes for files the game keeps in the player's folder.
// A replaced file is either the old or the new content after a crash, never a mix.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces path with bytes: temporary file in the same folder, fsync, rename, fsync the folder.
// Returns false (and logs) on failure, leaving the old file untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
// The whole file; nullopt when it is missing (not logged) or cannot be read (logged).
std::optional<std::string> ReadFile(const std::filesystem::path& path);
// Appends line and a newline (JSON-lines files), creating the file when needed.
bool AppendLine(const std::filesystem::path& path, std::string_view line);

}  // namespace engine
