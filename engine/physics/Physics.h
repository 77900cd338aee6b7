// Physics queries and settings for game code: gravity, casts and overlaps against layer masks,
// the layer collision matrix and pairwise ignores. Including it brings every physics type.
#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

namespace Physics {

inline constexpr int IgnoreRaycastLayer = 1 << 2;
inline constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
inline constexpr int AllLayers = ~0;
// Distances default to unlimited.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// (0, -9.81, 0) at start; changing it affects every body from the next step.
Vec3 gravity();
void SetGravity(const Vec3& g);
// Whether queries see triggers when they say UseGlobal; true at start.
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);

// Casts report the nearest collider they meet, not those they start inside of.
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// One hit per collider, nearest first.
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// A box of the half extents, turned by `orientation`, swept from `center` along `direction`.
bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
             const Quat& orientation = QuatIdentity, float maxDistance = Infinity,
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

// Colliders touching or inside the volume.
std::vector<Collider*> OverlapSphere(const Vec3& position, float radius, int layerMask = AllLayers,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation = QuatIdentity,
                                  int layerMask = AllLayers,
                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

// Layers 0..31. Ignored pairs neither collide nor raise contacts or trigger callbacks.
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
bool GetIgnoreCollision(const Collider* a, const Collider* b);
// Pairs IgnoreCollision holds; a pair goes when either collider is destroyed.
int IgnoredPairCount();

}  // namespace Physics
}  // namespace engine
