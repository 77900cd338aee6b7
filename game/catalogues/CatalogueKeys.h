// Key helpers shared by the item catalogues: unlock keys hold 1 for unlocked, seen keys ("_New")
// 1 once the item was chosen; older versions kept the same values under keys with a leading "A".
#pragma once
#include <memory>
#include <string>

#include "engine/store/Prefs.h"

namespace engine {
struct Sprite;
class Texture2D;
}  // namespace engine

namespace game {

using Icon = std::shared_ptr<engine::Sprite>;

namespace CatalogueKeys {

inline bool IsOne(const std::string& key) { return engine::Prefs::GetInt(key) == 1; }
inline bool IsZero(const std::string& key) { return engine::Prefs::GetInt(key) == 0; }
inline std::string NewKey(const std::string& key) { return key + "_New"; }

// Copies an older key's value into key when the older key holds a number; an older key that
// holds anything else is reported and the current value kept.
void CopyOlder(const std::string& olderKey, const std::string& key);

// Copies olderKey and olderKey + "_New" into key and key + "_New".
inline void CopyOlderPair(const std::string& olderKey, const std::string& key) {
  CopyOlder(olderKey, key);
  CopyOlder(NewKey(olderKey), NewKey(key));
}

// Whether id indexes a list of n records; a bad id from data is reported once per call.
bool ValidId(int id, size_t n, const char* catalogue);

}  // namespace CatalogueKeys
}  // namespace game
