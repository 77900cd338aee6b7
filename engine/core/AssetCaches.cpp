#include "engine/core/AssetCaches.h"

#include <vector>

namespace engine::AssetCaches {
namespace {
std::vector<Trim>& Trims() {
  static std::vector<Trim> trims;
  return trims;
}
}  // namespace

void Add(Trim trim) {
  if (trim) Trims().push_back(std::move(trim));
}

int UnloadUnused() {
  int n = 0;
  // By index and by copy: a trim that frees an asset may run code that makes a new cache.
  for (size_t i = 0; i < Trims().size(); ++i) {
    Trim trim = Trims()[i];
    n += trim();
  }
  return n;
}

}  // namespace engine::AssetCaches
