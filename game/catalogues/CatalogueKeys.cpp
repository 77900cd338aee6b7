#include "game/catalogues/CatalogueKeys.h"

#include "engine/core/Log.h"

namespace game::CatalogueKeys {

void CopyOlder(const std::string& olderKey, const std::string& key) {
  if (!engine::Prefs::HasKey(olderKey)) return;
  // Two different defaults tell a stored int from a value of another kind.
  int value = engine::Prefs::GetInt(olderKey, 0);
  if (value != engine::Prefs::GetInt(olderKey, 1)) {
    engine::Log::Error("older key '" + olderKey + "' holds no number; '" + key + "' keeps its value");
    return;
  }
  engine::Prefs::SetInt(key, value);
}

bool ValidId(int id, size_t n, const char* catalogue) {
  if (id >= 0 && static_cast<size_t>(id) < n) return true;
  engine::Log::Warning(std::string(catalogue) + ": no item " + std::to_string(id) + " among " + std::to_string(n));
  return false;
}

}  // namespace game::CatalogueKeys
