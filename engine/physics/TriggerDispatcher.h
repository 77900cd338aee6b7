// The collision dispatcher of the world: pairs with a trigger, and a body frozen on every axis
// with another or with something fixed, only need to know whether the two shapes overlap, so they
// get one distance query (per triangle of a mesh, stopping at the first that overlaps) instead of
// the contact manifolds a pair that pushes needs. A test whose shapes have neither moved nor
// changed since the last step keeps its answer.
#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

// Points of a solid pair's manifold closer than this count as touching (Bullet keeps them up to
// 0.02 apart).
constexpr btScalar kTouchDistance = 0.01f;

class TriggerDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                      const btCollisionObjectWrapper* body1Wrap, btPersistentManifold* sharedManifold,
                                      ebtDispatcherQueryType queryType) override;
};

}  // namespace engine::detail
