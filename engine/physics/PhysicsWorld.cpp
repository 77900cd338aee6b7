#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/AssetCaches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerDispatcher.h"
#include "engine/physics/WorldImpl.h"

namespace engine {
namespace detail {

namespace {

WorldImpl* live = nullptr;  // Bullet's callbacks are global; one engine (so one world) at a time

// Bullet multiplies the two frictions; this gives the usual 0.6 for a pair.
constexpr btScalar kFriction = 0.7746f;
// Spinning is capped like the usual engine default, so huge torque impulses tumble, not blur.
constexpr btScalar kMaxAngularSpeed = 7.0f;

// The child of a compound a contact belongs to (-1 when the object is not a compound).
int ChildIndexOf(const btCollisionObjectWrapper* w) {
  const btCollisionObjectWrapper* child = nullptr;
  while (w->m_parent) {
    child = w;
    w = w->m_parent;
  }
  if (!child || !w->getCollisionShape()->isCompound()) return -1;
  return child->m_index;
}

// Keeps the compound child of each side in the point's part ids, which nothing else reads for
// the shapes we build; contacts are then attributed to the right collider of a compound body.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
  cp.m_partId0 = ChildIndexOf(w0);
  cp.m_partId1 = ChildIndexOf(w1);
  return false;
}

// Layer and pairwise ignores for the colliders inside compound bodies.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* e0 = static_cast<const ColliderEntry*>(s0->getUserPointer());
  auto* e1 = static_cast<const ColliderEntry*>(s1->getUserPointer());
  if (!live || !e0 || !e1) return true;
  return live->CollidersMayTouch(*e0, *e1);
}

bool IsBodyActor(const Actor& a) { return a.kind == ActorKind::Dynamic || a.kind == ActorKind::Kinematic; }

bool NearlyEqual(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > btScalar(1e-12)) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  auto close = [](const btQuaternion& d) {
    return std::max({std::fabs(d.x()), std::fabs(d.y()), std::fabs(d.z()), std::fabs(d.w())}) < btScalar(1e-6);
  };
  return close(qa - qb) || close(qa + qb);  // q and -q are the same turn
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Per-step damping that shrinks velocity by 1 / (1 + drag * dt), in Bullet's pow(1 - d, dt) form.
btScalar DragToDamping(float drag, float dt) {
  if (!(drag > 0) || dt <= 0) return 0;
  double keep = std::pow(1.0 + double(drag) * dt, -1.0 / dt);
  return btScalar(std::clamp(1.0 - keep, 0.0, 1.0));
}

int DepthOf(const Transform* t) {
  int d = 0;
  for (t = t->parent(); t; t = t->parent()) ++d;
  return d;
}

// The object's layer for the collision matrix; out-of-range layers count as layer 0.
int LayerOf(const GameObject* go) {
  int layer = go->layer;
  if (layer >= 0 && layer < 32) return layer;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Error("object '" + go->name + "' has layer " + std::to_string(layer) + ", outside 0..31; it collides as layer 0");
  }
  return 0;
}

struct WakeCallback final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o && !o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};

}  // namespace

WorldImpl* TryWorld() {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  PhysicsWorld* w = e->TryGetSystem<PhysicsWorld>();
  return w ? &w->impl() : nullptr;
}

WorldImpl& World() { return Engine::Get().GetSystem<PhysicsWorld>().impl(); }

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  Actor* a = o0 ? WorldImpl::ActorOf(o0) : nullptr;
  Actor* b = o1 ? WorldImpl::ActorOf(o1) : nullptr;
  return a && b && world->ShouldPair(*a, *b);
}

// ---- construction ---------------------------------------------------------------------------

WorldImpl::WorldImpl() {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<TriggerDispatcher>(config.get());
  // Several contact points from the first touch for boxes and hulls against hulls and
  // triangles: a small box landing on a corner of a thin triangle mesh otherwise tips through
  // it. Not for round shapes, which the perturbation would set rolling.
  depthSolver = std::make_unique<btGjkEpaPenetrationDepthSolver>();
  auto perturbed = std::make_unique<btConvexConvexAlgorithm::CreateFunc>(depthSolver.get());
  perturbed->m_numPerturbationIterations = 3;
  perturbed->m_minimumPointsPerturbationThreshold = 3;
  multipoint = std::move(perturbed);
  for (int a : {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE})
    for (int b : {CONVEX_HULL_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE}) {
      dispatcher->registerCollisionCreateFunc(a, b, multipoint.get());
      dispatcher->registerCollisionCreateFunc(b, a, multipoint.get());
    }
  // Contacts are kept up to a fixed 0.02 apart rather than a distance relative to the shapes:
  // relative thresholds are so tight for small pieces that their contacts drop out and they
  // sink into meshes. Contact callbacks count only the closer points (PhysicsContacts.cpp).
  dispatcher->setDispatcherFlags(dispatcher->getDispatcherFlags() &
                                 ~btCollisionDispatcher::CD_USE_RELATIVE_CONTACT_BREAKING_THRESHOLD);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(btVector3(0, 0, 0));  // each body gets its own, see PreStep
  world->setForceUpdateAllAabbs(false);    // static objects are updated when they move
  filter.world = this;
  world->getPairCache()->setOverlapFilterCallback(&filter);
  live = this;
  gContactAddedCallback = OnContactAdded;
  gCompoundChildShapePairCallback = ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = ChildPairAllowed;
  trimId = AssetCaches::Add([this] { return ReleaseWorkMemory(); });
}

// The solver's pools and the contact buffers grow to the largest heap of pieces ever simulated
// and Bullet never shrinks them; between levels a fresh solver (it keeps no state from step to
// step) and empty buffers hand that memory back.
int WorldImpl::ReleaseWorkMemory() {
  if (delivering) return 0;
  auto fresh = std::make_unique<btSequentialImpulseConstraintSolver>();
  world->setConstraintSolver(fresh.get());
  solver = std::move(fresh);
  if (events.empty()) events.shrink_to_fit();
  if (contactBuffer.empty()) contactBuffer.shrink_to_fit();
  scratchPairs.shrink_to_fit();
  return 0;
}

WorldImpl::~WorldImpl() {
  AssetCaches::Remove(trimId);
  for (auto& j : joints) {
    if (j->constraint) world->removeConstraint(j->constraint.get());
    j->joint->entry_ = nullptr;
  }
  for (auto& a : actors) {
    if (a->inWorld) world->removeRigidBody(a->body.get());
    a->inWorld = false;
    if (IsBodyActor(*a) && a->rb) a->rb->actor_ = nullptr;
  }
  for (auto& e : entries) e->collider->entry_ = nullptr;
  joints.clear();
  actors.clear();
  entries.clear();
  if (live == this) {
    live = nullptr;
    gContactAddedCallback = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
  }
}

// ---- membership -----------------------------------------------------------------------------
// Components only register and mark things dirty here; the Bullet objects are (re)built in
// Flush, before the next step or query, so a builder may set fields after AddComponent and a
// burst of changes costs one rebuild.

Actor* WorldImpl::NewActor(ActorKind kind) {
  auto a = std::make_unique<Actor>();
  a->kind = kind;
  a->id = nextActorId++;
  Actor* raw = a.get();
  actors.push_back(std::move(a));
  return raw;
}

namespace {
// The dirty lists hold each entry at most once; `listedDirty` says whether it is there.
template <class E>
void ListDirty(std::vector<E*>& dirty, E& e) {
  if (e.listedDirty) return;
  e.listedDirty = true;
  dirty.push_back(&e);
}

// Drops an entry the world owns, and its place in the dirty list.
template <class E>
void Forget(std::vector<std::unique_ptr<E>>& owned, std::vector<E*>& dirty, E* e) {
  if (e->listedDirty) std::erase(dirty, e);
  auto it = std::find_if(owned.begin(), owned.end(), [e](const auto& p) { return p.get() == e; });
  if (it != owned.end()) owned.erase(it);
}
}  // namespace

void WorldImpl::MarkDirty(ColliderEntry& e) { ListDirty(dirtyEntries, e); }

void WorldImpl::MarkDirty(Actor& a) { ListDirty(dirtyActors, a); }

void WorldImpl::MarkDirty(JointEntry& j) { ListDirty(dirtyJoints, j); }

void WorldImpl::AddCollider(Collider* c) {
  if (c->entry_) return;
  auto e = std::make_unique<ColliderEntry>();
  e->collider = c;
  e->id = c->instanceId();
  e->layer = LayerOf(c->gameObject());
  c->entry_ = e.get();
  MarkDirty(*e);
  entries.push_back(std::move(e));
}

// Leaves at once: the entry and its shape go now, so nothing may keep pointing at them.
void WorldImpl::RemoveCollider(Collider* c) {
  // Ignores die with the collider, also one already out of the world (disabled or inactive).
  if (c->destroyRequested() || c->gameObject()->destroyRequested()) ForgetIgnores(c->instanceId());
  ColliderEntry* e = c->entry_;
  if (!e) return;
  DetachEntry(*e);
  c->entry_ = nullptr;
  Forget(entries, dirtyEntries, e);
}

void WorldImpl::ForgetIgnores(std::uint64_t colliderId) {
  for (auto it = ignoredPairs.begin(); it != ignoredPairs.end();)
    it = (it->first == colliderId || it->second == colliderId) ? ignoredPairs.erase(it) : std::next(it);
}

void WorldImpl::ColliderChanged(Collider* c) {
  if (ColliderEntry* e = c->entry_) MarkDirty(*e);
}

void WorldImpl::AddBody(Rigidbody* rb) {
  if (rb->actor_) return;
  Actor* a = NewActor(rb->isKinematic() ? ActorKind::Kinematic : ActorKind::Dynamic);
  a->rb = rb;
  rb->actor_ = a;
  ++bodiesEpoch;
  MarkDirty(*a);
  // Colliders below may now belong to it, and triggers below get it as their owner.
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
    if (c->entry_) MarkDirty(*c->entry_);
}

// The body's colliders stay; they become static or join a body further up at the next flush.
void WorldImpl::RemoveBody(Rigidbody* rb) {
  Actor* a = rb->actor_;
  if (!a) return;
  for (ColliderEntry* e : a->colliders) {
    e->actor = nullptr;
    e->childIndex = -1;
    MarkDirty(*e);
  }
  a->colliders.clear();
  a->parts.clear();
  for (auto& t : actors)
    if (t->kind == ActorKind::Trigger && t->rb == rb) {
      t->rb = nullptr;  // the next flush finds their new owner
      for (ColliderEntry* e : t->colliders) MarkDirty(*e);
    }
  rb->movePosition_.reset();
  rb->moveRotation_.reset();
  DestroyActor(a);
}

// Switching kinematic needs a rebuild (flags, mass, hull or not); the rest is set in place.
void WorldImpl::BodyChanged(Rigidbody* rb) {
  Actor* a = rb->actor_;
  if (!a) return;
  ActorKind want = rb->isKinematic() ? ActorKind::Kinematic : ActorKind::Dynamic;
  if (a->kind != want) {
    RemoveFromWorld(*a);
    MarkDirty(*a);
  } else if (a->inWorld && a->kind == ActorKind::Dynamic) {
    ApplyBodyParams(*a);
  }
}

void WorldImpl::AddJoint(Joint* j) {
  if (j->entry_) return;
  auto e = std::make_unique<JointEntry>();
  e->joint = j;
  j->entry_ = e.get();
  MarkDirty(*e);
  joints.push_back(std::move(e));
}

void WorldImpl::RemoveJoint(Joint* j) {
  JointEntry* e = j->entry_;
  if (!e) return;
  DropJoint(*e);
  j->entry_ = nullptr;
  Forget(joints, dirtyJoints, e);
}

void WorldImpl::JointChanged(Joint* j) {
  if (JointEntry* e = j->entry_) MarkDirty(*e);
}

void WorldImpl::RemoveFromWorld(Actor& a) {
  if (!a.inWorld) return;
  WakeAround(a.body.get());  // bodies resting on it must notice it is gone
  world->removeRigidBody(a.body.get());
  a.inWorld = false;
}

void WorldImpl::DestroyActor(Actor* a) {
  ReleaseJointsOf(a);
  RemoveFromWorld(*a);
  if (IsBodyActor(*a) && a->rb) {
    a->rb->actor_ = nullptr;
    ++bodiesEpoch;
  }
  for (ColliderEntry* e : a->colliders)
    if (e->actor == a) e->actor = nullptr;
  Forget(actors, dirtyActors, a);
}

// Takes the collider out of its actor: a body is rebuilt without it, a collider's own actor goes.
void WorldImpl::DetachEntry(ColliderEntry& e) {
  Actor* a = e.actor;
  if (!a) return;
  e.actor = nullptr;
  e.childIndex = -1;
  if (IsBodyActor(*a)) {
    a->colliders.erase(std::remove(a->colliders.begin(), a->colliders.end(), &e), a->colliders.end());
    a->parts.erase(std::remove(a->parts.begin(), a->parts.end(), &e), a->parts.end());
    RemoveFromWorld(*a);  // its shape may be about to go
    MarkDirty(*a);
  } else {
    DestroyActor(a);
  }
}

// The registered body a collider belongs to: the nearest on its object or above it.
Rigidbody* WorldImpl::NearestBody(const Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>())
      if (rb->actor_) return rb;
  return nullptr;
}

// The answer only changes when a body joins or leaves, when an object on the way up gains or
// loses components, or when the way up itself changes; checking those is a walk of pointers.
Rigidbody* WorldImpl::NearestBody(ColliderEntry& e) {
  const Transform* t = e.collider->transform();
  if (e.ownerEpoch == bodiesEpoch) {
    bool same = true;
    for (const auto& [at, version] : e.ownerPath) {
      if (t != at || t->gameObject()->componentsVersion() != version) {
        same = false;
        break;
      }
      t = t->parent();
    }
    if (same && (e.owner || !t)) return e.owner;
  }
  e.owner = NearestBody(e.collider);
  e.ownerEpoch = bodiesEpoch;
  e.ownerPath.clear();
  const Transform* end = e.owner ? e.owner->transform()->parent() : nullptr;
  for (t = e.collider->transform(); t != end; t = t->parent())
    e.ownerPath.emplace_back(t, t->gameObject()->componentsVersion());
  return e.owner;
}

// ---- flushing structure ---------------------------------------------------------------------

// Puts a collider where it belongs now: its own trigger actor, into its body, or its own static
// actor. It may have been any of these before (trigger toggled, body added or removed,
// reparented), so the old place is left first.
void WorldImpl::FlushEntry(ColliderEntry& e) {
  e.listedDirty = false;
  Collider* c = e.collider;
  Rigidbody* owner = NearestBody(e);
  Actor* cur = e.actor;
  if (c->isTrigger()) {
    if (cur && cur->kind == ActorKind::Trigger) {
      if (e.shapeDirty) {
        RemoveFromWorld(*cur);
        MarkDirty(*cur);
      }
      if (cur->rb != owner) {
        cur->rb = owner;
        Listen(*cur);
        RefreshActor(*cur);
      }
      return;
    }
    DetachEntry(e);
    Actor* a = NewActor(ActorKind::Trigger);
    a->rb = owner;
    a->colliders = {&e};
    e.actor = a;
    MarkDirty(*a);
  } else if (owner) {
    Actor* ra = owner->actor_;
    if (cur == ra) {
      if (e.shapeDirty) {
        RemoveFromWorld(*ra);
        MarkDirty(*ra);
      }
      return;
    }
    DetachEntry(e);
    ra->colliders.push_back(&e);
    e.actor = ra;
    RemoveFromWorld(*ra);
    MarkDirty(*ra);
  } else {
    if (cur && cur->kind == ActorKind::Static) {
      if (e.shapeDirty) {
        RemoveFromWorld(*cur);
        MarkDirty(*cur);
      }
      return;
    }
    DetachEntry(e);
    Actor* a = NewActor(ActorKind::Static);
    a->colliders = {&e};
    e.actor = a;
    MarkDirty(*a);
  }
}

// Colliders first (they mark actors), then actors (which free joints to build), then joints.
void WorldImpl::Flush() {
  while (!dirtyEntries.empty() || !dirtyActors.empty() || !dirtyJoints.empty()) {
    std::vector<ColliderEntry*> es;
    es.swap(dirtyEntries);
    for (ColliderEntry* e : es) FlushEntry(*e);
    std::vector<Actor*> as;
    as.swap(dirtyActors);
    for (Actor* a : as) {
      a->listedDirty = false;
      RebuildActor(*a);
    }
    std::vector<JointEntry*> js;
    js.swap(dirtyJoints);
    for (JointEntry* j : js) {
      j->listedDirty = false;
      RebuildJoint(*j);
    }
  }
  HearNewcomers();
}

// Poses without scale: Bullet has none, the shapes carry it instead.
btTransform WorldImpl::RbPose(const Rigidbody* rb) const {
  const Transform* t = rb->transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

const btTransform& WorldImpl::RbPoseOf(Actor& a) {
  const Transform* t = a.rb->transform();
  if (a.rbPoseStamp != t->changeStamp()) {
    a.rbPose = RbPose(a.rb);
    a.rbPoseInverse = a.rbPose.inverse();
    a.rbPoseStamp = t->changeStamp();
  }
  return a.rbPose;
}

btTransform WorldImpl::ShapePose(const ColliderEntry& e) const {
  const Transform* t = e.collider->transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(e.shapeCenter)));
}

// Builds an actor's Bullet body from its colliders. A body's frame in Bullet is its single
// collider's shape pose, or for several the volume-weighted centre with a compound around it;
// bodyFromRb maps back to the Rigidbody's transform when the pose is written back.
void WorldImpl::RebuildActor(Actor& a) {
  RemoveFromWorld(a);
  const bool bodyActor = IsBodyActor(a);
  if (bodyActor) a.kind = a.rb->isKinematic() ? ActorKind::Kinematic : ActorKind::Dynamic;
  const bool forceConvex = a.kind == ActorKind::Dynamic;
  for (ColliderEntry* e : a.colliders) {
    bool rebuild = e->shapeDirty;
    if (!rebuild && e->collider->kind() == Collider::Kind::Mesh) {
      auto* mc = static_cast<MeshCollider*>(e->collider);
      rebuild = e->shape && (e->builtConvex != (mc->convex() || forceConvex) ||
                             (e->builtConvex && e->builtTrigger != mc->isTrigger()));
    }
    if (rebuild) BuildShape(*e, forceConvex);
    e->layer = LayerOf(e->collider->gameObject());
    e->stamp = e->collider->transform()->changeStamp();
  }
  a.parts.clear();
  for (ColliderEntry* e : a.colliders) {
    e->childIndex = -1;
    if (e->shape) a.parts.push_back(e);
  }
  a.compound.reset();
  a.noCollide = false;
  Listen(a);

  // The shape and where the Bullet body sits.
  btCollisionShape* shape = nullptr;
  btTransform pose;
  if (bodyActor) {
    btTransform rbPose = RbPose(a.rb);
    btTransform inv = rbPose.inverse();
    for (ColliderEntry* e : a.parts) e->rel = inv * ShapePose(*e);
    if (a.parts.empty()) {
      // Still a body (it falls, joints hold it), just one that touches nothing.
      if (!a.placeholder) a.placeholder = std::make_unique<btSphereShape>(btScalar(0.05));
      shape = a.placeholder.get();
      a.noCollide = true;
      a.bodyFromRb.setIdentity();
    } else if (a.parts.size() == 1) {
      shape = a.parts[0]->shape.get();
      a.bodyFromRb = a.parts[0]->rel;
    } else {
      btVector3 com(0, 0, 0);
      btScalar volume = 0;
      for (ColliderEntry* e : a.parts) {
        com += e->rel.getOrigin() * e->volume;
        volume += e->volume;
      }
      com = volume > 0 ? com / volume : a.parts[0]->rel.getOrigin();
      a.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(a.parts.size()));
      for (size_t i = 0; i < a.parts.size(); ++i) {
        btTransform child = a.parts[i]->rel;
        child.getOrigin() -= com;
        a.compound->addChildShape(child, a.parts[i]->shape.get());
        a.parts[i]->childIndex = static_cast<int>(i);
      }
      shape = a.compound.get();
      a.bodyFromRb = btTransform(btQuaternion::getIdentity(), com);
    }
    a.depth = DepthOf(a.rb->transform());
    a.stamp = a.rb->transform()->changeStamp();
    pose = rbPose * a.bodyFromRb;
  } else {
    if (a.parts.empty()) return;  // an empty mesh: nothing to add until it has triangles
    shape = a.parts[0]->shape.get();
    pose = ShapePose(*a.parts[0]);
  }

  // The same btRigidBody lives as long as the actor, so joints keep pointing at it.
  bool fresh = !a.body;
  if (fresh) {
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, shape, btVector3(0, 0, 0));
    ci.m_friction = kFriction;
    a.body = std::make_unique<btRigidBody>(ci);
    a.body->setUserPointer(&a);
  } else {
    a.body->setCollisionShape(shape);
  }
  btRigidBody& b = *a.body;
  b.setWorldTransform(pose);
  b.setInterpolationWorldTransform(pose);
  a.lastPose = pose;
  // Triggers and moved static colliders are kinematic inside Bullet: they can be moved every
  // step, and Bullet works out the velocity a kinematic object pushes with from its motion.
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                        btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  if (a.compound) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  switch (a.kind) {
    case ActorKind::Dynamic: break;
    case ActorKind::Kinematic: flags |= btCollisionObject::CF_KINEMATIC_OBJECT; break;
    case ActorKind::Static:
      flags |= a.promoted ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
      break;
    case ActorKind::Trigger:
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
      break;
  }
  b.setCollisionFlags(flags);
  b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (a.kind == ActorKind::Dynamic) {
    ApplyBodyParams(a);
    if (fresh) {
      b.setLinearVelocity(ToBt(a.rb->pendingVelocity_) * b.getLinearFactor());
      b.setAngularVelocity(ToBt(a.rb->pendingAngularVelocity_) * b.getAngularFactor());
    } else if (a.wasKinematic) {
      b.setLinearVelocity(btVector3(0, 0, 0));
      b.setAngularVelocity(btVector3(0, 0, 0));
    }
    // Velocities set before the body existed; a body switched from kinematic starts at rest.
    a.rb->pendingVelocity_ = Vec3(0);
    a.rb->pendingAngularVelocity_ = Vec3(0);
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(0);
  } else {
    b.setMassProps(0, btVector3(0, 0, 0));
    b.updateInertiaTensor();
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setLinearFactor(btVector3(1, 1, 1));
    b.setAngularFactor(btVector3(1, 1, 1));
    b.setCcdMotionThreshold(0);
    b.forceActivationState(ACTIVE_TAG);
  }
  a.wasKinematic = a.kind != ActorKind::Dynamic;
  world->addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  a.inWorld = true;
  WakeAround(&b);
  // Joints waiting for this body can be built now.
  for (auto& j : joints)
    if (!j->built) MarkDirty(*j);
}

// Mass, inertia, freezes, gravity, drag, sleeping and CCD of a dynamic body, from its Rigidbody.
void WorldImpl::ApplyBodyParams(Actor& a) {
  Rigidbody* rb = a.rb;
  btRigidBody& b = *a.body;
  btScalar mass = std::max(rb->mass(), 1e-7f);
  btVector3 inertia(0, 0, 0);
  b.getCollisionShape()->calculateLocalInertia(mass, inertia);
  b.setMassProps(mass, inertia);
  b.updateInertiaTensor();
  // Freezes are Bullet's linear and angular factors; motion already under way stops too.
  RigidbodyConstraints c = rb->constraints();
  using RC = RigidbodyConstraints;
  btVector3 lin(HasFlag(c, RC::FreezePositionX) ? 0 : 1, HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                HasFlag(c, RC::FreezePositionZ) ? 0 : 1);
  btVector3 ang(HasFlag(c, RC::FreezeRotationX) ? 0 : 1, HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                HasFlag(c, RC::FreezeRotationZ) ? 0 : 1);
  b.setLinearFactor(lin);
  b.setAngularFactor(ang);
  // Pairs of frozen bodies get a cheaper algorithm (TriggerDispatcher), chosen when the pair
  // forms: freezing or releasing one makes its pairs choose again.
  const bool frozen = lin.isZero() && ang.isZero();
  if (frozen != a.frozen) {
    a.frozen = frozen;
    if (a.inWorld && b.getBroadphaseHandle())
      broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(), dispatcher.get());
  }
  b.setLinearVelocity(b.getLinearVelocity() * lin);
  b.setAngularVelocity(b.getAngularVelocity() * ang);
  b.setGravity(rb->useGravity() ? gravity : btVector3(0, 0, 0));
  b.setDamping(DragToDamping(rb->drag(), 0.02f), DragToDamping(rb->angularDrag(), 0.02f));
  // Thresholds scaled to the body, so small pieces neither freeze mid-slide nor tunnel.
  btVector3 mn, mx;
  b.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 half = (mx - mn) * btScalar(0.5);
  btScalar minHalf = std::max(btScalar(1e-3), std::min({half.x(), half.y(), half.z()}));
  if (a.noCollide) minHalf = 0.05f;
  b.setSleepingThresholds(std::clamp(btScalar(0.4) * minHalf, btScalar(0.02), btScalar(0.8)), btScalar(0.5));
  b.setCcdMotionThreshold(minHalf);
  b.setCcdSweptSphereRadius(minHalf * btScalar(0.8));
}

// Bullet filters pairs only when they first overlap: a changed filter needs the pairs made again.
void WorldImpl::RefreshActor(Actor& a) {
  if (!a.inWorld) return;
  world->refreshBroadphaseProxy(a.body.get());
  if (a.kind == ActorKind::Dynamic) a.body->activate(true);
  WakeAround(a.body.get());
}

// What the components an actor's side of an event is delivered to (its body's and its
// colliders') act on.
void WorldImpl::Listen(Actor& a) const {
  a.hearsAll = false;
  a.hearsTags.clear();
  auto listen = [&a](const GameObject* go) {
    for (auto& c : go->components()) {
      if (!c->HearsTriggers()) continue;
      const char* tag = c->TriggerTag();
      if (!tag)
        a.hearsAll = true;
      else if (std::none_of(a.hearsTags.begin(), a.hearsTags.end(), [tag](const char* t) { return !std::strcmp(t, tag); }))
        a.hearsTags.push_back(tag);
    }
  };
  if (a.rb) listen(a.rb->gameObject());
  for (const ColliderEntry* e : a.colliders) listen(e->collider->gameObject());
}

// A component that hears triggers joined an object already in the world: its trigger overlaps
// are worked out from the next step on.
void WorldImpl::HearNewcomers() {
  Engine* engine = Engine::TryGet();
  if (!engine || engine->triggerHearersAdded() == hearersSeen) return;
  hearersSeen = engine->triggerHearersAdded();
  for (auto& a : actors) Listen(*a);
}

void WorldImpl::RefreshLayers(int la, int lb) {
  for (auto& a : actors) {
    bool hit = false;
    for (ColliderEntry* e : a->parts) hit = hit || e->layer == la || e->layer == lb;
    if (hit) RefreshActor(*a);
  }
}

// Bodies asleep around an object that appeared, went or changed shape would otherwise float.
void WorldImpl::WakeAround(const btCollisionObject* o) {
  if (!o || !o->getBroadphaseHandle()) return;
  btVector3 mn, mx;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
  WakeIn(mn, mx);
}

// What lies this close to a changed region may rest on it.
const btVector3 kWakePad(0.05f, 0.05f, 0.05f);

void WorldImpl::WakeIn(const btVector3& mn, const btVector3& mx) {
  WakeCallback cb;
  broadphase->aabbTest(mn - kWakePad, mx + kWakePad, cb);
}

// Bullet refreshes a manifold by how far its stored points drift apart, so a point whose
// surface went down stays put and the body rests on nothing. Trigger touches are found afresh
// every step and are left alone.
void WorldImpl::ForgetContacts(const btCollisionObject& o, const btVector3* mn, const btVector3* mx) {
  if (!o.hasContactResponse()) return;
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0 || (m->getBody0() != &o && m->getBody1() != &o)) continue;
    const btCollisionObject* other = m->getBody0() == &o ? m->getBody1() : m->getBody0();
    if (!other->hasContactResponse()) continue;
    if (mn && mx) {
      const btBroadphaseProxy* h = other->getBroadphaseHandle();
      if (!h || !TestAabbAgainstAabb2(*mn - kWakePad, *mx + kWakePad, h->m_aabbMin, h->m_aabbMax)) continue;
    }
    m->clearManifold();
  }
}

bool WorldImpl::Touches(const btCollisionObject& o) const {
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (m->getNumContacts() > 0 && (m->getBody0() == &o || m->getBody1() == &o)) return true;
  }
  return false;
}

bool WorldImpl::AnyAtRest() const {
  for (const auto& a : actors)
    if (a->inWorld && a->kind == ActorKind::Dynamic &&
        (a->body->getActivationState() == ISLAND_SLEEPING || a->body->getActivationState() == WANTS_DEACTIVATION))
      return true;
  return false;
}

// ---- joints ---------------------------------------------------------------------------------
// Fixed joints are Bullet constraints; spring joints are applied as impulses in PreStep, which
// gives their min/max-distance slack directly. Either way the two bodies stop colliding.

void WorldImpl::DropJoint(JointEntry& j) {
  for (Actor* x : {j.a, j.b})
    if (x && x->inWorld && x->kind == ActorKind::Dynamic) x->body->activate(true);
  if (j.constraint) {
    world->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  if (j.built && j.b) {
    auto key = j.a->id < j.b->id ? std::make_pair((const Actor*)j.a, (const Actor*)j.b)
                                 : std::make_pair((const Actor*)j.b, (const Actor*)j.a);
    auto it = jointPairs.find(key);
    if (it != jointPairs.end() && --it->second <= 0) jointPairs.erase(it);
    RefreshActor(*j.a);
    RefreshActor(*j.b);
  }
  j.built = false;
  j.spring = false;
  j.a = j.b = nullptr;
}

void WorldImpl::ReleaseJointsOf(const Actor* a) {
  for (auto& j : joints)
    if (j->built && (j->a == a || j->b == a)) {
      DropJoint(*j);
      MarkDirty(*j);
    }
}

// Built once both bodies are in the world; until then, and after one goes, the joint waits.
void WorldImpl::RebuildJoint(JointEntry& j) {
  DropJoint(j);
  Joint* jt = j.joint;
  Rigidbody* own = jt->GetComponent<Rigidbody>();
  if (!own || !own->actor_ || !own->actor_->inWorld) return;
  if (jt->hasConnected_ && !jt->connected_) return;  // its connected body is gone: the joint ends
  Rigidbody* other = jt->connected_.get();
  if (other == own) return;
  if (other && (!other->actor_ || !other->actor_->inWorld)) return;
  Actor* A = own->actor_;
  Actor* B = other ? other->actor_ : nullptr;
  // The connected anchor is placed where the anchor is now, once per connection.
  if (jt->autoConfigure_ && !jt->configured_) {
    Vec3 aw = own->transform()->TransformPoint(jt->anchor_);
    jt->connectedAnchor_ = other ? other->transform()->InverseTransformPoint(aw) : aw;
  }
  jt->configured_ = true;
  if (dynamic_cast<SpringJoint*>(jt)) {
    j.spring = true;
  } else {
    btTransform ta = A->body->getWorldTransform();
    btTransform tb = B ? B->body->getWorldTransform() : btTransform::getIdentity();
    btRigidBody& rbB = B ? *B->body : btTypedConstraint::getFixedBody();
    j.constraint = std::make_unique<btFixedConstraint>(*A->body, rbB, btTransform::getIdentity(), tb.inverse() * ta);
    world->addConstraint(j.constraint.get(), true);
  }
  j.a = A;
  j.b = B;
  j.built = true;
  if (B) {
    auto key = A->id < B->id ? std::make_pair((const Actor*)A, (const Actor*)B)
                             : std::make_pair((const Actor*)B, (const Actor*)A);
    ++jointPairs[key];
    RefreshActor(*A);
    RefreshActor(*B);
  }
}

// ---- filtering ------------------------------------------------------------------------------

bool WorldImpl::PairIgnored(std::uint64_t a, std::uint64_t b) const {
  return ignoredPairs.count(a < b ? std::make_pair(a, b) : std::make_pair(b, a)) != 0;
}

bool WorldImpl::CollidersMayTouch(const ColliderEntry& a, const ColliderEntry& b) const {
  if (LayerIgnored(a.layer, b.layer)) return false;
  return ignoredPairs.empty() || !PairIgnored(a.id, b.id);
}

// Broad-phase filter: whether Bullet looks at this pair of actors at all.
bool WorldImpl::ShouldPair(const Actor& a, const Actor& b) const {
  if (&a == &b || a.noCollide || b.noCollide) return false;
  if (a.rb && a.rb == b.rb) return false;  // a body's triggers and its own shape
  const bool trigA = a.kind == ActorKind::Trigger, trigB = b.kind == ActorKind::Trigger;
  if (!trigA && !trigB) {
    // Something has to be dynamic for a solid pair to matter.
    if (a.kind != ActorKind::Dynamic && b.kind != ActorKind::Dynamic) return false;
  } else if (!a.rb && !b.rb) {
    return false;  // triggers report only when a rigid body is involved
  }
  if (!jointPairs.empty() && a.rb && b.rb && IsBodyActor(a) && IsBodyActor(b)) {
    auto key = a.id < b.id ? std::make_pair(&a, &b) : std::make_pair(&b, &a);
    if (jointPairs.count(key)) return false;
  }
  if (a.compound || b.compound) return true;  // per collider, in ChildPairAllowed
  if (a.parts.empty() || b.parts.empty()) return false;
  return CollidersMayTouch(*a.parts[0], *b.parts[0]);
}

// Compound children are numbered as the actor's parts; anything else is its one part.
ColliderEntry* WorldImpl::EntryOf(const Actor& a, int child) const {
  if (a.parts.empty()) return nullptr;
  if (a.compound && child >= 0 && child < static_cast<int>(a.parts.size())) return a.parts[child];
  return a.parts[0];
}

void WorldImpl::SetLayerIgnored(int a, int b, bool ignore) {
  bool was = LayerIgnored(a, b);
  if (was == ignore) return;
  if (ignore) {
    layerIgnore[a] |= 1u << b;
    layerIgnore[b] |= 1u << a;
  } else {
    layerIgnore[a] &= ~(1u << b);
    layerIgnore[b] &= ~(1u << a);
  }
  Flush();
  RefreshLayers(a, b);
}

void WorldImpl::SetPairIgnored(Collider* a, Collider* b, bool ignore) {
  std::uint64_t ia = a->instanceId(), ib = b->instanceId();
  auto key = ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia);
  bool changed = ignore ? ignoredPairs.insert(key).second : ignoredPairs.erase(key) > 0;
  if (!changed) return;
  Flush();
  for (Collider* c : {a, b})
    if (ColliderEntry* e = c->entry_)
      if (e->actor) RefreshActor(*e->actor);
}

// ---- syncing transforms ---------------------------------------------------------------------

// Everything the game changed since the last look goes into Bullet: structure (Flush), then
// moved transforms, edited meshes and changed layers (SyncActor).
void WorldImpl::Sync() {
  Flush();
  for (auto& a : actors) SyncActor(*a);
  // Meshes that had nothing to collide with may have gained triangles.
  for (auto& e : entries)
    if (!e->shape && e->actor && e->collider->kind() == Collider::Kind::Mesh && MeshNeedsRebuild(*e)) {
      e->shapeDirty = true;
      RemoveFromWorld(*e->actor);
      MarkDirty(*e->actor);
    }
  Flush();
}

// Compares an actor's transforms, layers and meshes with what Bullet has. Transform stamps make
// this cheap for the common case of nothing having changed.
void WorldImpl::SyncActor(Actor& a) {
  if (!a.inWorld) return;
  btRigidBody& b = *a.body;
  bool refresh = false;
  bool reshaped = false;
  // Refitted meshes wake only around what moved; any other change of shape wakes all around.
  bool wakeAll = false;
  bool refitAll = false;  // a refitted mesh moved somewhere it cannot tell
  btVector3 wakeMin(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), wakeMax = -wakeMin;
  for (ColliderEntry* e : a.parts) {
    int layer = LayerOf(e->collider->gameObject());
    if (layer != e->layer) {
      e->layer = layer;
      refresh = true;
    }
    if (e->collider->kind() == Collider::Kind::Mesh && MeshNeedsRebuild(*e)) {
      // Moving bodies away from it see the new surface anyway; those asleep or about to sleep
      // need waking, and those touching it lose the points they have on where it was.
      btVector3 lo(1, 1, 1), hi(0, 0, 0);
      const bool regionNeeded = AnyAtRest() || Touches(b);
      if (!RefitMesh(*e, regionNeeded ? &lo : nullptr, regionNeeded ? &hi : nullptr)) {
        e->shapeDirty = true;
        RemoveFromWorld(a);
        MarkDirty(a);
        return;
      }
      if (a.compound) {
        btTransform child = e->rel;
        child.getOrigin() -= a.bodyFromRb.getOrigin();
        a.compound->updateChildTransform(e->childIndex, child, false);
      }
      reshaped = true;
      if (e->shape->getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        wakeAll = refitAll = true;
      } else if (lo.x() <= hi.x()) {
        const btVector3& s = static_cast<btScaledBvhTriangleMeshShape*>(e->shape.get())->getLocalScaling();
        btVector3 smn = lo * s, smx = hi * s;
        btVector3 lmn = smn, lmx = smx;
        lmn.setMin(smx);
        lmx.setMax(smn);
        btTransform pose = b.getWorldTransform();
        if (a.compound) pose = pose * a.compound->getChildTransform(e->childIndex);
        btVector3 wmn, wmx;
        btTransformAabb(lmn, lmx, e->shape->getMargin(), pose, wmn, wmx);
        wakeMin.setMin(wmn);
        wakeMax.setMax(wmx);
      }
    }
  }

  if (IsBodyActor(a)) {
    // A body moves when its own transform changed; a child collider moved relative to the
    // body only shifts its part of the shape.
    Transform* rt = a.rb->transform();
    bool moved = rt->changeStamp() != a.stamp;
    bool relChanged = false;
    for (ColliderEntry* e : a.parts) {
      Transform* ct = e->collider->transform();
      if (ct->changeStamp() == e->stamp) continue;
      e->stamp = ct->changeStamp();
      if (NearestBody(*e) != a.rb) {
        MarkDirty(*e);  // reparented under another body: moves there at the flush
        continue;
      }
      if (e->collider->WorldScale() != e->builtScale) {
        // Meshes take a new scale in place; primitives are simply rebuilt.
        if (!RescaleMesh(*e)) {
          e->shapeDirty = true;
          RemoveFromWorld(a);
          MarkDirty(a);
          return;
        }
        reshaped = true;
        wakeAll = true;
        if (a.compound) {
          btTransform child = e->rel;
          child.getOrigin() -= a.bodyFromRb.getOrigin();
          a.compound->updateChildTransform(e->childIndex, child, false);
        }
        if (a.kind == ActorKind::Dynamic) ApplyBodyParams(a);
      }
      // A collider on the body's own object has the body's turn; only its centre is off.
      const btTransform& body = RbPoseOf(a);
      const btTransform shape =
          ct == rt ? btTransform(body.getBasis(), ToBt(ct->TransformPoint(e->shapeCenter))) : ShapePose(*e);
      btTransform rel = a.rbPoseInverse * shape;
      if (NearlyEqual(rel, e->rel)) continue;
      e->rel = rel;
      relChanged = true;
      if (a.compound) {
        btTransform child = rel;
        child.getOrigin() -= a.bodyFromRb.getOrigin();
        a.compound->updateChildTransform(e->childIndex, child, false);
      }
    }
    if (relChanged) {
      if (a.compound)
        a.compound->recalculateLocalAabb();
      else
        a.bodyFromRb = a.parts[0]->rel;
      moved = true;
    }
    if (reshaped && a.compound) a.compound->recalculateLocalAabb();
    if (moved) {
      a.stamp = rt->changeStamp();
      a.depth = DepthOf(rt);
      btTransform pose = RbPoseOf(a) * a.bodyFromRb;
      b.setWorldTransform(pose);
      // A kinematic body keeps its previous pose as the interpolation one: Bullet derives the
      // velocity it pushes with from the difference. A dynamic body is simply put there.
      if (a.kind == ActorKind::Dynamic) {
        b.setInterpolationWorldTransform(pose);
        a.lastPose = pose;
      }
      b.activate(true);
      world->updateSingleAabb(&b);
    }
  } else {
    // A static or trigger collider of its own.
    ColliderEntry* e = a.parts[0];
    Transform* ct = e->collider->transform();
    if (ct->changeStamp() != e->stamp) {
      e->stamp = ct->changeStamp();
      if (NearestBody(*e) != a.rb) {
        MarkDirty(*e);  // now under a body (or a trigger under another one)
        return;
      }
      if (e->collider->WorldScale() != e->builtScale) {
        if (!RescaleMesh(*e)) {
          e->shapeDirty = true;
          RemoveFromWorld(a);
          MarkDirty(a);
          return;
        }
        reshaped = true;
        wakeAll = true;
      }
      btTransform pose = ShapePose(*e);
      if (!NearlyEqual(pose, b.getWorldTransform())) {
        if (a.kind == ActorKind::Static && !a.promoted) {
          // Moved by the game: from now on a kinematic object inside Bullet, so it pushes.
          a.promoted = true;
          RemoveFromWorld(a);
          MarkDirty(a);
          return;
        }
        b.setWorldTransform(pose);
        b.activate(true);
        world->updateSingleAabb(&b);
      }
    }
  }
  if (reshaped) {
    world->updateSingleAabb(&b);
    if (wakeAll)
      WakeAround(&b);
    else if (wakeMin.x() <= wakeMax.x())
      WakeIn(wakeMin, wakeMax);
    if (refitAll)
      ForgetContacts(b);
    else if (wakeMin.x() <= wakeMax.x())
      ForgetContacts(b, &wakeMin, &wakeMax);
  }
  if (refresh) RefreshActor(a);
}

// ---- stepping -------------------------------------------------------------------------------

// Per step, before Bullet runs: MovePosition targets, gravity and drag of each dynamic body
// (both may change at any time), the spin cap, the velocities contacts report, springs.
void WorldImpl::PreStep(float dt) {
  const btVector3 zero(0, 0, 0);
  for (auto& ap : actors) {
    Actor& a = *ap;
    if (!a.inWorld || !IsBodyActor(a)) continue;
    btRigidBody& b = *a.body;
    Rigidbody* rb = a.rb;
    a.moveTarget = false;
    if (rb->movePosition_ || rb->moveRotation_) {
      Transform* t = rb->transform();
      Vec3 p = rb->movePosition_.value_or(t->position());
      Quat q = rb->moveRotation_.value_or(t->rotation());
      rb->movePosition_.reset();
      rb->moveRotation_.reset();
      if (Finite(p)) {
        btTransform target = btTransform(ToBt(glm::normalize(q)), ToBt(p)) * a.bodyFromRb;
        b.setWorldTransform(target);
        if (a.kind == ActorKind::Dynamic) b.setInterpolationWorldTransform(target);
        b.activate(true);
        a.moveTarget = true;
      }
    }
    if (a.kind != ActorKind::Dynamic) continue;
    b.setGravity(rb->useGravity() ? gravity : zero);
    b.setDamping(DragToDamping(rb->drag(), dt), DragToDamping(rb->angularDrag(), dt));
    btVector3 w = b.getAngularVelocity();
    if (w.length2() > kMaxAngularSpeed * kMaxAngularSpeed) b.setAngularVelocity(w.normalized() * kMaxAngularSpeed);
    a.preVelocity = b.getLinearVelocity();
  }

  // Springs: an implicit step of a damped spring along the line between the anchors, stable
  // whatever the stiffness.
  for (auto& jp : joints) {
    JointEntry& j = *jp;
    if (!j.built || !j.spring) continue;
    auto* sj = static_cast<SpringJoint*>(j.joint);
    Actor* A = j.a;
    Actor* B = j.b;
    btRigidBody& ba = *A->body;
    btVector3 pa = ToBt(A->rb->transform()->TransformPoint(sj->anchor()));
    btVector3 pb = B ? ToBt(B->rb->transform()->TransformPoint(sj->connectedAnchor())) : ToBt(sj->connectedAnchor());
    btVector3 d = pb - pa;
    btScalar dist = d.length();
    btScalar lo = std::max(0.0f, sj->minDistance), hi = std::max(lo, sj->maxDistance);
    btScalar x = dist > hi ? dist - hi : (dist < lo ? dist - lo : 0);
    if (x == 0) continue;
    btVector3 n = dist > btScalar(1e-6) ? d / dist : btVector3(0, 1, 0);
    btVector3 ra = pa - ba.getCenterOfMassPosition();
    btVector3 va = ba.getVelocityInLocalPoint(ra);
    btVector3 vb(0, 0, 0), rbv(0, 0, 0);
    btScalar invMass = A->kind == ActorKind::Dynamic ? ba.computeImpulseDenominator(pa, n) : 0;
    if (B) {
      rbv = pb - B->body->getCenterOfMassPosition();
      vb = B->body->getVelocityInLocalPoint(rbv);
      if (B->kind == ActorKind::Dynamic) invMass += B->body->computeImpulseDenominator(pb, n);
    }
    if (invMass <= 0) continue;
    btScalar k = std::max(0.0f, sj->spring), c = std::max(0.0f, sj->damper), h = dt;
    // Gravity is part of the prediction, so a hanging weight rests at exactly m g / k.
    auto fall = [&](const Actor* x) {
      return x && x->kind == ActorKind::Dynamic && x->rb->useGravity() ? gravity * h : btVector3(0, 0, 0);
    };
    btScalar u = (vb + fall(B) - va - fall(A)).dot(n);
    btScalar impulse = h * (k * x + (k * h + c) * u) / (1 + h * (k * h + c) * invMass);
    if (A->kind == ActorKind::Dynamic) {
      ba.applyImpulse(n * impulse, ra);
      ba.activate(true);
    }
    if (B && B->kind == ActorKind::Dynamic) {
      B->body->applyImpulse(-n * impulse, rbv);
      B->body->activate(true);
    }
  }
}

void WorldImpl::Step(float dt) {
  if (!(dt > 0)) return;
  if (delivering) {
    Log::Error("a physics step was asked for from inside a contact callback; ignored");
    return;
  }
  Sync();
  PreStep(dt);
  // One step of exactly dt: with no sub-step count Bullet steps the given time once.
  world->stepSimulation(dt, 0);
  WriteBack();
  world->updateAabbs();  // so queries between steps see where the bodies went
  GatherContacts();
  DeliverEvents();
}

// Dynamic bodies that moved, and kinematic ones moved by MovePosition, back into transforms.
// The stamps are noted afterwards so the next sync does not take the write for a game move.
void WorldImpl::WriteBack() {
  scratchActors.clear();
  bool nested = false;
  for (auto& ap : actors) {
    Actor& a = *ap;
    if (!a.inWorld || !IsBodyActor(a)) continue;
    if (a.kind == ActorKind::Dynamic) {
      const btTransform& now = a.body->getWorldTransform();
      if (now.getOrigin() == a.lastPose.getOrigin() && now.getBasis() == a.lastPose.getBasis()) continue;
    } else if (!a.moveTarget) {
      continue;
    }
    scratchActors.push_back(&a);
    nested = nested || a.depth > 0;
  }
  // Parents first, so a child body's world pose is not shifted by its parent's write.
  if (nested)
    std::stable_sort(scratchActors.begin(), scratchActors.end(),
                     [](const Actor* x, const Actor* y) { return x->depth < y->depth; });
  for (Actor* a : scratchActors) {
    const btTransform& now = a->body->getWorldTransform();
    a->lastPose = now;
    btTransform pose = now * a->bodyFromRb.inverse();
    Vec3 p = ToVec(pose.getOrigin());
    if (!Finite(p)) continue;
    Transform* t = a->rb->transform();
    t->SetPositionAndRotation(p, ToQuat(pose.getRotation()));
    a->stamp = t->changeStamp();
    for (ColliderEntry* e : a->parts) e->stamp = e->collider->transform()->changeStamp();
  }
}

// Casts of unlimited length are cut at the edge of everything in the world, which keeps the
// sweep's fractions precise.
bool WorldImpl::ClampToWorld(const btVector3& from, const btVector3& dir, float margin, float& length) const {
  if (world->getNumCollisionObjects() == 0) return false;
  btVector3 mn, mx;
  broadphase->getBroadphaseAabb(mn, mx);
  btVector3 pad(margin + 1, margin + 1, margin + 1);
  mn -= pad;
  mx += pad;
  btScalar tmin = 0, tmax = BT_LARGE_FLOAT;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < btScalar(1e-12)) {
      if (from[i] < mn[i] || from[i] > mx[i]) return false;
      continue;
    }
    btScalar t1 = (mn[i] - from[i]) / dir[i], t2 = (mx[i] - from[i]) / dir[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (tmin > length) return false;
  length = std::min(length, static_cast<float>(tmax));
  return length > 0;
}

}  // namespace detail

// ---- the system -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::WorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::PhysicsStep(float dt) { impl_->Step(dt); }
void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

}  // namespace engine
