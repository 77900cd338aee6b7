#include "game/catalogues/CatalogueKeys.h"

#include "engine/core/Log.h"

namespace game::CatalogueKeys {

bool ValidId(int id, size_t n, const char* catalogue) {
  if (id >= 0 && static_cast<size_t>(id) < n) return true;
  engine::Log::Warning(std::string(catalogue) + ": no item " + std::to_string(id) + " among " + std::to_string(n));
  return false;
}

}  // namespace game::CatalogueKeys
