// The game's entry to the preference store: a facade over the store the application opened.
// Used before any store is opened, it falls back to an in-memory store (with one warning).
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/PrefStore.h"

namespace engine::Prefs {

// Opens the store file (usually persistentDataPath()/"prefs.db") as the current store.
void Open(const std::filesystem::path& file);
// Makes a fresh in-memory store current (tests).
void OpenInMemory();
// Closes the current store; later calls fall back to an in-memory store again.
void Close();
// The current store, opening the in-memory fallback when there is none.
PrefStore& Current();

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

}  // namespace engine::Prefs
