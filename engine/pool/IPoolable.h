// Implemented by components of pooled objects that want to hear when their object comes out of
// the pool and when it goes back. Both reach every implementing component of the object's
// hierarchy, inactive parts included, so every part of a reused object can reset itself.
#pragma once

namespace engine {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // On every spawn, the first too: after the object is placed, parented and enabled (and, for a
  // new copy, after OnCreated and OnEnabled).
  virtual void OnSpawned() {}
  // While the object is still active, before it is deactivated and put away.
  virtual void OnDespawned() {}
};

}  // namespace engine
