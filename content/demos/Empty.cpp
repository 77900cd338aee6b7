// An empty scene, for runs that only need the engine.
#include "engine/core/Core.h"

namespace {
const bool registered = [] {
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  return true;
}();
}  // namespace
