// Bullet-side state of the physics world. Included only by the physics module's own sources.
//
// Every Bullet object is an Actor: a dynamic or kinematic Rigidbody with its solid colliders
// (one shape, or a compound of several), a static collider of its own, or a trigger collider of
// its own. Triggers stay separate even under a body so that they never push anything.
#pragma once
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
class MeshCollider;
class Rigidbody;
class Joint;
class GameObject;
class Transform;
class Mesh;
class Component;
}  // namespace engine

namespace engine::detail {

enum class ActorKind { Dynamic, Kinematic, Static, Trigger };

struct Actor;

// A triangle mesh refitted in place as its vertices move, to exactly the tree Bullet's own
// refit makes from the same bounds, for less: Bullet quantizes each triangle's corners afresh
// for every triangle they are in, here each vertex is quantized once. The tree is refitted when
// it is next searched, not at each move: a surface reshaped every frame is often searched only
// once before it moves again, and one search finds the same triangles, in the same order,
// without the tree.
ATTRIBUTE_ALIGNED16(class) DeformableMeshShape final : public btBvhTriangleMeshShape {
 public:
  using btBvhTriangleMeshShape::btBvhTriangleMeshShape;
  // mn..mx: the bounds of every vertex as they are now.
  void Refit(const btVector3& mn, const btVector3& mx);
  // Brings the tree up to the vertices. Searches do it themselves; a ray test reads the tree
  // without a search, so it must be settled first.
  void Settle() const;
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;

 private:
  // The tree's layout, which a refit keeps: each leaf with its triangle's corners, and each
  // inner node with its children, children before parents.
  struct Leaf {
    int node, triangle, corner[3];
  };
  struct Inner {
    int node, left, right;
  };
  bool Layout();
  void RefitNodes();
  void SearchWithoutTree(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const;

  std::vector<Leaf> leaves_;  // last node first
  std::vector<Inner> inner_;
  int vertexCount_ = 0;
  struct Corners {
    unsigned short lo[3], hi[3];
  };
  std::vector<Corners> quantized_;           // per vertex, as a low and as a high corner of a box
  mutable std::vector<std::uint8_t> sides_;  // per vertex, the sides of a query it lies beyond
  mutable bool stale_ = false;               // the vertices moved since the nodes were worked out
  mutable int staleSearches_ = 0;            // searches made without the tree since
};

// A ray test reads a mesh collider's tree without searching it: brings it up to date first.
void SettleTree(const btCollisionShape& shape);

// Triangles a concave mesh collider hands to Bullet, unscaled (a scaled wrapper is the
// collider's shape, so that a scale animation costs nothing); kept alive with the shape.
struct MeshGeometry {
  std::vector<btScalar> vertices;  // xyz, relative to the shape centre
  std::vector<int> indices;
  std::vector<int> triangleMap;  // Bullet triangle -> mesh triangle, when some were left out
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<DeformableMeshShape> bvh;
};

struct ColliderEntry {
  Collider* collider = nullptr;
  std::uint64_t id = 0;  // the collider's instance id
  Actor* actor = nullptr;
  std::unique_ptr<btCollisionShape> shape;  // null while there is nothing to collide with
  std::unique_ptr<MeshGeometry> geometry;
  Vec3 shapeCenter{0};   // in the collider's local space; its world point is the shape's origin
  Vec3 builtScale{1};
  float volume = 1;
  float minHalfExtent = 0.5f;  // smallest half size in world units
  std::uint64_t stamp = 0;     // transform stamp last pushed into Bullet
  std::uint64_t shapeVersion = 0;  // counts builds, refits and rescales of the shape
  int layer = 0;
  int childIndex = -1;  // in the actor's compound
  btTransform rel = btTransform::getIdentity();  // shape pose in the owning body's frame
  bool listedDirty = false;
  bool shapeDirty = true;
  // Mesh colliders: what the shape was built from.
  const Mesh* meshPtr = nullptr;
  std::uint64_t meshVersion = 0;
  bool builtConvex = false;
  bool builtTrigger = false;  // a convex hull cut down for a trigger
  bool warnedConvex = false;
  // The body it belongs to as last looked up, and what that answer rests on: the world's
  // bodies as they were (bodiesEpoch) and the objects from the collider up to the body (or the
  // root), each with the version of its components.
  Rigidbody* owner = nullptr;
  std::uint64_t ownerEpoch = 0;  // 0: never looked up
  std::vector<std::pair<const Transform*, std::uint64_t>> ownerPath;
};

struct Actor {
  ActorKind kind = ActorKind::Static;
  std::uint64_t id = 0;  // creation order; pairs and events are ordered by it
  // Dynamic/Kinematic: the body. Trigger: the body the trigger belongs to, if any.
  Rigidbody* rb = nullptr;
  std::vector<ColliderEntry*> colliders;  // rb actors: their solid colliders; else exactly one
  std::vector<ColliderEntry*> parts;      // those with a shape, in compound child order
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btSphereShape> placeholder;  // a body without solid colliders
  btTransform bodyFromRb = btTransform::getIdentity();
  btTransform lastPose = btTransform::getIdentity();  // body pose last written or pushed
  std::uint64_t stamp = 0;  // rb transform stamp last pushed into Bullet
  int depth = 0;            // of the rb's transform, so parents are written back first
  btVector3 preVelocity{0, 0, 0};
  bool inWorld = false;
  bool listedDirty = false;
  bool promoted = false;   // a static collider the game moved: kinematic inside Bullet
  bool noCollide = false;  // nothing to collide with (placeholder shape)
  bool wasKinematic = false;
  bool moveTarget = false;  // MovePosition/MoveRotation applied this step
  bool frozen = false;      // a dynamic body with every axis frozen
  // What the components it tells of its trigger overlaps act on: any overlap, or only those
  // with something carrying one of these tags (see Component::TriggerTag).
  bool hearsAll = false;
  std::vector<const char*> hearsTags;
  // The rb's pose and its inverse, for the transform stamp they were worked out at.
  btTransform rbPose = btTransform::getIdentity();
  btTransform rbPoseInverse = btTransform::getIdentity();
  std::uint64_t rbPoseStamp = ~std::uint64_t{0};  // none yet: a transform never moved has stamp 0
};

struct JointEntry {
  Joint* joint = nullptr;
  Actor* a = nullptr;  // actors the joint was built between (b null: the world)
  Actor* b = nullptr;
  bool built = false;
  bool listedDirty = false;
  std::unique_ptr<btTypedConstraint> constraint;  // fixed joints
  bool spring = false;
};

// Exposes which manifolds are the step's predictive (not yet touching) contacts.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void PredictiveManifolds(std::vector<const btPersistentManifold*>& out) const {
    out.clear();
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) out.push_back(m_predictiveManifolds[i]);
  }
};

struct WorldImpl;

struct PairFilter final : btOverlapFilterCallback {
  WorldImpl* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// One touching pair of actors after a step, with its contacts as seen from `a`.
struct PairRecord {
  std::uint64_t idA = 0, idB = 0;  // actor ids, idA < idB
  bool trigger = false;
  Ref<Collider> colA, colB;  // the first collider of each side that touches
  Ref<Rigidbody> rbA, rbB;
};

struct ContactEvent {
  enum Phase { Begin, Stay, End } phase = Begin;
  bool trigger = false;
  Ref<Collider> colA, colB;
  Ref<Rigidbody> rbA, rbB;
  Vec3 velA{0}, velB{0};
  int first = 0, count = 0;  // into the contact buffer (a's view)
};

struct WorldImpl {
  WorldImpl();
  ~WorldImpl();

  // Components joining and leaving.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  // Drops the ignored pairs a collider that is going away was part of.
  void ForgetIgnores(std::uint64_t colliderId);
  void ColliderChanged(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void BodyChanged(Rigidbody* rb);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  void JointChanged(Joint* j);

  // Structure first (new, removed or changed colliders and bodies), then moved transforms.
  void Flush();
  void Sync();
  void Step(float dt);

  // Settings.
  void SetLayerIgnored(int a, int b, bool ignore);
  bool LayerIgnored(int a, int b) const { return (layerIgnore[a] >> b) & 1u; }
  void SetPairIgnored(Collider* a, Collider* b, bool ignore);
  bool PairIgnored(std::uint64_t a, std::uint64_t b) const;

  // Filtering.
  bool ShouldPair(const Actor& a, const Actor& b) const;
  bool CollidersMayTouch(const ColliderEntry& a, const ColliderEntry& b) const;
  static Actor* ActorOf(const btCollisionObject* o) { return static_cast<Actor*>(o->getUserPointer()); }
  // The collider of `a` a contact or query result refers to (child index for compounds).
  ColliderEntry* EntryOf(const Actor& a, int child) const;

  // Helpers shared with the queries and colliders.
  Rigidbody* NearestBody(const Collider* c) const;
  Rigidbody* NearestBody(ColliderEntry& e);  // the same, kept until the hierarchy changes
  btTransform RbPose(const Rigidbody* rb) const;
  btTransform ShapePose(const ColliderEntry& e) const;
  void WakeAround(const btCollisionObject* o);
  void WakeIn(const btVector3& mn, const btVector3& mx);
  // Clears the contact points that `o` holds with the bodies in the box (all when null): after
  // its surface moved they are where the surface was, and would hold those bodies there.
  void ForgetContacts(const btCollisionObject& o, const btVector3* mn = nullptr, const btVector3* mx = nullptr);
  bool Touches(const btCollisionObject& o) const;  // holds a contact point with a body
  bool AnyAtRest() const;  // a dynamic body asleep or about to fall asleep
  // Limits a cast to where the world's objects are; false when it cannot hit anything.
  bool ClampToWorld(const btVector3& from, const btVector3& dir, float margin, float& length) const;

  // Shapes (Shapes.cpp).
  bool BuildShape(ColliderEntry& e, bool forceConvex);
  // A deformed mesh with the same triangles, in place. Asked for, the region where it moved,
  // in its shape's own space: the triangles a moved vertex belongs to, before and after (empty
  // when nothing moved).
  bool RefitMesh(ColliderEntry& e, btVector3* movedMin = nullptr, btVector3* movedMax = nullptr);
  bool RescaleMesh(ColliderEntry& e);  // a mesh shape takes a new scale in place
  bool MeshNeedsRebuild(const ColliderEntry& e) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btConvexPenetrationDepthSolver> depthSolver;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> multipoint;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<DynamicsWorld> world;
  PairFilter filter;

  std::vector<std::unique_ptr<ColliderEntry>> entries;
  std::vector<std::unique_ptr<Actor>> actors;
  std::vector<std::unique_ptr<JointEntry>> joints;
  std::vector<ColliderEntry*> dirtyEntries;
  std::vector<Actor*> dirtyActors;
  std::vector<JointEntry*> dirtyJoints;
  std::uint64_t nextActorId = 1;
  std::uint64_t bodiesEpoch = 1;  // bumped whenever a Rigidbody joins or leaves

  btVector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::uint32_t layerIgnore[32] = {};
  std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs;
  std::map<std::pair<const Actor*, const Actor*>, int> jointPairs;
  bool delivering = false;
  std::uint64_t hearersSeen = 0;  // the engine's count of trigger hearers last looked at

  // Contact bookkeeping.
  std::vector<PairRecord> pairs;  // touching after the last step, sorted by ids
  std::vector<ContactEvent> events;
  std::vector<ContactPoint> contactBuffer;
  int trimId = 0;  // its AssetCaches entry
  int ReleaseWorkMemory();

 private:
  void FlushEntry(ColliderEntry& e);
  void RebuildActor(Actor& a);
  void RemoveFromWorld(Actor& a);
  void DestroyActor(Actor* a);
  void DetachEntry(ColliderEntry& e);
  void MarkDirty(ColliderEntry& e);
  void MarkDirty(Actor& a);
  void MarkDirty(JointEntry& j);
  void ApplyBodyParams(Actor& a);
  void RefreshActor(Actor& a);
  void RefreshLayers(int a, int b);
  void Listen(Actor& a) const;
  void HearNewcomers();
  void RebuildJoint(JointEntry& j);
  void DropJoint(JointEntry& j);
  void ReleaseJointsOf(const Actor* a);
  void SyncActor(Actor& a);
  const btTransform& RbPoseOf(Actor& a);
  void PreStep(float dt);
  void WriteBack();
  void GatherContacts();
  void DeliverEvents();
  void Deliver(const ContactEvent& ev, bool sideA);
  Actor* NewActor(ActorKind kind);
  ColliderEntry* FindEntry(const Collider* c) const;

  std::vector<Actor*> scratchActors;
  // Per vertex, for RefitMesh's moved region: whether it moved, and where it was.
  std::vector<unsigned char> scratchMoved;
  std::vector<btVector3> scratchWas;
  std::vector<PairRecord> scratchPairs;
  std::vector<Ref<Component>> scratchComponents;
  Collision scratchCollision;
};

// Conversions between the engine's math and Bullet's.
inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

Vec3 MeshClosestPoint(const MeshCollider& mc, const Vec3& position);

// The world of the running engine, or null (teardown, no engine).
WorldImpl* TryWorld();
WorldImpl& World();

}  // namespace engine::detail
