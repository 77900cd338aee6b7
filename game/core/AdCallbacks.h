// What the ad entry points share: a callback that runs only while its owner lives.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

// Wraps fn so that, once owner is destroyed, a call is dropped with a log line naming the ad's
// location. A null owner or an empty fn is returned as it is.
template <class... A>
std::function<void(A...)> BoundToOwner(const std::string& location, const engine::Object* owner,
                                       std::function<void(A...)> fn) {
  if (!owner || !fn) return fn;
  std::weak_ptr<engine::detail::Life> life = owner->life();
  return [location, life, fn = std::move(fn)](A... a) {
    auto l = life.lock();
    if (!l || !l->alive) {
      engine::Log::Info("ad '" + location + "' closed after its owner was destroyed; callback dropped");
      return;
    }
    fn(a...);
  };
}

}  // namespace game
