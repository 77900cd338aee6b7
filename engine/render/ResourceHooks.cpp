/*
 * Keeps the hook set and the version counter, one of each for every caller.
 */
#include "engine/render/ResourceHooks.h"

namespace engine::detail {

ResourceHooks& Hooks() {
  static ResourceHooks hooks;
  return hooks;
}

std::uint64_t NextResourceVersion() {
  static std::uint64_t next = 1;
  return ++next;
}

}  // namespace engine::detail
