// The physics system: one Bullet world for every loaded scene. Each physics step it pushes what
// the game moved into Bullet, steps it by exactly the step time, writes dynamic bodies back into
// their transforms and delivers the contact callbacks. Fetched with GetSystem<PhysicsWorld>().
#pragma once
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

namespace detail {
struct WorldImpl;
}

class PhysicsWorld final : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void PhysicsStep(float dt) override;
  // Brings Bullet up to date with the scene now (queries do this themselves).
  void SyncTransforms();

  detail::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
