#include "engine/core/AssetCaches.h"

#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::AssetCaches {
namespace {
struct Entry {
  int id;
  Trim trim;
};
std::vector<Entry>& Trims() {
  static std::vector<Entry> trims;
  return trims;
}
int nextId = 1;
}  // namespace

int Add(Trim trim) {
  if (!trim) return 0;
  Trims().push_back({nextId, std::move(trim)});
  return nextId++;
}

void Remove(int id) {
  std::erase_if(Trims(), [id](const Entry& e) { return e.id == id; });
}

int UnloadUnused() {
  int n = 0;
  // By index and by copy: a trim that frees an asset may run code that makes a new cache.
  for (size_t i = 0; i < Trims().size(); ++i) {
    Trim trim = Trims()[i].trim;
    n += trim();
  }
  ReleaseFreePages();
  return n;
}

void ReleaseFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine::AssetCaches
