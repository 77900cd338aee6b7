// Lets a GPU backend learn when CPU-side meshes and textures go away, so it can free what it
// uploaded for them, and hands out change stamps that are unique across all resources.
#pragma once
#include <cstdint>
#include <functional>

namespace engine::detail {

struct ResourceHooks {
  // Called with the address of a Mesh, Texture2D or RenderTexture being destroyed.
  std::function<void(const void*)> released;
};
ResourceHooks& Hooks();
inline void NotifyReleased(const void* resource) {
  if (Hooks().released) Hooks().released(resource);
}

// Never returns the same value twice, so a stale cache entry can never match new content.
std::uint64_t NextResourceVersion();

}  // namespace engine::detail
