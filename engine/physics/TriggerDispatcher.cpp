#include "engine/physics/TriggerDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btPoolAllocator.h>

#include <cstdint>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldImpl.h"

namespace engine::detail {

namespace {

// Where two convex shapes overlap, in the frame their poses are given in: a point on the second,
// the normal from the second towards the first, and how far apart they are (0 or less).
struct Touch {
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 1, 0};
  btScalar gap = 0;
};

// A touch with nothing better to go on: halfway between two centres, along the line from the
// second to the first.
Touch Midway(const btVector3& first, const btVector3& second) {
  const btVector3 apart = first - second;
  Touch t;
  t.normal = apart.fuzzyZero() ? btVector3(0, 1, 0) : apart.normalized();
  t.point = (first + second) * btScalar(0.5);
  return t;
}

// The fifteen axes that can part two turned boxes: 0-2 the first box's faces, 3-5 the second's,
// 6-14 the pairs of their edges. `apart` is the axis that parted the pair last time (or -1): a
// pair that is apart tends to stay apart along the same axis, so it is tried first and most
// tests end after one axis. Which axis is tried first cannot change the answer. `slack` asks
// for a gap clearly wider than rounding, as a share of the distances compared.
struct BoxAxes {
  btVector3 h0, h1, d;  // half extents, and the second centre from the first
  btVector3 c0[3], c1[3];
  btScalar slack = 0;

  BoxAxes(const btVector3& halfs0, const btMatrix3x3& r0, const btVector3& halfs1, const btMatrix3x3& r1,
          const btVector3& apartBy, btScalar share)
      : h0(halfs0),
        h1(halfs1),
        d(apartBy),
        c0{r0.getColumn(0), r0.getColumn(1), r0.getColumn(2)},
        c1{r1.getColumn(0), r1.getColumn(1), r1.getColumn(2)},
        slack(share) {}

  bool Parts(const btVector3& a) const {
    btScalar reach = 0;
    for (int i = 0; i < 3; ++i) reach += h0[i] * btFabs(c0[i].dot(a)) + h1[i] * btFabs(c1[i].dot(a));
    const btScalar along = btFabs(d.dot(a));
    return slack == 0 ? along > reach : along > reach + slack * (reach + along);
  }
  bool Separates(int k) const {
    if (k < 3) return Parts(c0[k]);
    if (k < 6) return Parts(c1[k - 3]);
    const btVector3 c = c0[(k - 6) / 3].cross(c1[(k - 6) % 3]);
    return c.length2() > btScalar(1e-10) && Parts(c);  // parallel edges add nothing
  }
  bool LastSeparates(int apart) const { return apart >= 0 && apart < 15 && Separates(apart); }
  // Any axis but the last one; the one found becomes the last.
  bool OtherSeparates(int& apart) const {
    for (int k = 0; k < 15; ++k)
      if (k != apart && Separates(k)) {
        apart = k;
        return true;
      }
    return false;
  }
};

// Two boxes overlap unless one of the fifteen axes of separation parts them.
bool BoxesOverlap(const btBoxShape& b0, const btTransform& t0, const btBoxShape& b1, const btTransform& t1,
                  int& apart) {
  const BoxAxes axes(b0.getHalfExtentsWithMargin(), t0.getBasis(), b1.getHalfExtentsWithMargin(), t1.getBasis(),
                     t1.getOrigin() - t0.getOrigin(), 0);
  const btVector3 &h0 = axes.h0, &h1 = axes.h1, &d = axes.d;
  // The point of the inner box nearest the outer one's centre, well inside the outer box: then
  // along every axis the two overlap by at least the lesser of that depth and the inner box's
  // thickness, far more than rounding could take away, so none can part them.
  const btScalar depth = btScalar(1e-3) * (h0[h0.maxAxis()] + h1[h1.maxAxis()]);
  auto nearestInside = [&](const btVector3 outer[3], const btVector3& ho, const btVector3 inner[3], const btVector3& hi,
                           const btVector3& fromOuter) {
    if (2 * hi[hi.minAxis()] < depth) return false;
    btVector3 q = fromOuter;  // the inner centre, then moved towards the outer centre
    for (int i = 0; i < 3; ++i) q -= inner[i] * btClamped(inner[i].dot(fromOuter), -hi[i], hi[i]);
    for (int i = 0; i < 3; ++i)
      if (btFabs(outer[i].dot(q)) > ho[i] - depth) return false;
    return true;
  };
  // The axis that parted them last goes first: most pairs that are apart stay so. It cannot
  // part two boxes one of which reaches well inside the other.
  if (axes.LastSeparates(apart)) return false;
  if (nearestInside(axes.c0, h0, axes.c1, h1, d) || nearestInside(axes.c1, h1, axes.c0, h0, -d)) return true;
  return !axes.OtherSeparates(apart);
}

// Whether the boxes bounding two convex shapes (each in its own frame, margins included) are
// parted along one of their fifteen axes by clearly more than rounding. Then the shapes are
// farther apart than their margins, and so is anything the distance query finds on them (it
// never reports less than the true distance): it would find them apart too, at many times the
// cost. `apart` as for BoxAxes.
bool BoundsApart(const btConvexShape* s0, const btTransform& t0, const btConvexShape* s1, const btTransform& t1,
                 int& apart) {
  const btTransform identity = btTransform::getIdentity();
  btVector3 mn0, mx0, mn1, mx1;
  s0->getAabb(identity, mn0, mx0);
  s1->getAabb(identity, mn1, mx1);
  const BoxAxes axes((mx0 - mn0) * btScalar(0.5), t0.getBasis(), (mx1 - mn1) * btScalar(0.5), t1.getBasis(),
                     t1 * ((mn1 + mx1) * btScalar(0.5)) - t0 * ((mn0 + mx0) * btScalar(0.5)), btScalar(1e-4));
  return axes.LastSeparates(apart) || axes.OtherSeparates(apart);
}

// A box (half extents h, centred at the origin of its own frame) and a triangle given in that
// frame overlap unless one of the thirteen axes of separation parts them.
bool BoxTriangleOverlap(const btVector3& h, const btVector3 v[3]) {
  const btVector3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  auto parts = [&](const btVector3& a) {
    const btScalar p0 = v[0].dot(a), p1 = v[1].dot(a), p2 = v[2].dot(a);
    const btScalar r = h.x() * btFabs(a.x()) + h.y() * btFabs(a.y()) + h.z() * btFabs(a.z());
    return btMin(p0, btMin(p1, p2)) > r || btMax(p0, btMax(p1, p2)) < -r;
  };
  for (int i = 0; i < 3; ++i) {
    btVector3 a(0, 0, 0);
    a[i] = 1;
    if (parts(a)) return false;
    for (const btVector3& edge : e) {
      const btVector3 c = a.cross(edge);
      if (c.length2() > btScalar(1e-12) && parts(c)) return false;
    }
  }
  const btVector3 n = e[0].cross(e[1]);
  return n.length2() <= btScalar(1e-12) || !parts(n);
}

// `boxAxis` carries the pair's last separating axis (of the boxes, or of their bounds) from one
// test to the next.
bool Touching(const btConvexShape* s0, const btTransform& t0, const btConvexShape* s1, const btTransform& t1,
              Touch& out, int& boxAxis) {
  if (s0->getShapeType() == BOX_SHAPE_PROXYTYPE && s1->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    if (!BoxesOverlap(*static_cast<const btBoxShape*>(s0), t0, *static_cast<const btBoxShape*>(s1), t1, boxAxis))
      return false;
    out = Midway(t0.getOrigin(), t1.getOrigin());
    return true;
  }
  if (BoundsApart(s0, t0, s1, t1, boxAxis)) return false;
  btGjkEpaSolver2::sResults r;
  const btVector3 guess = t0.getOrigin() - t1.getOrigin();
  if (btGjkEpaSolver2::Distance(s0, t0, s1, t1, guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, r)) {
    // The query leaves the margins out; they are part of the shapes.
    const btScalar gap = r.distance - s0->getMargin() - s1->getMargin();
    if (gap > 0) return false;
    out.normal = r.distance > SIMD_EPSILON ? r.normal : (guess.fuzzyZero() ? btVector3(0, 1, 0) : guess.normalized());
    out.point = r.witnesses[1] + out.normal * s1->getMargin();
    out.gap = gap;
    return true;
  }
  if (r.status != btGjkEpaSolver2::sResults::Penetrating) return false;
  out = Midway(t0.getOrigin(), t1.getOrigin());
  return true;
}

// The first triangle of a mesh that touches a convex shape; everything in the mesh's frame.
struct FirstTouchingTriangle final : btTriangleCallback {
  const btConvexShape* convex = nullptr;
  btTransform convexPose;
  bool convexFirst = true;  // the convex shape is the pair's body 0
  btScalar margin = 0;
  bool found = false;
  Touch touch;

  void processTriangle(btVector3* t, int, int) override {
    if (found) return;
    if (margin == 0 && convex->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      // A box against a bare triangle: the exact test of their axes, in the box's frame.
      const btTransform toBox = convexPose.inverse();
      const btVector3 local[3] = {toBox * t[0], toBox * t[1], toBox * t[2]};
      if (!BoxTriangleOverlap(static_cast<const btBoxShape*>(convex)->getHalfExtentsWithMargin(), local)) return;
      found = true;
      const btVector3 centre = (t[0] + t[1] + t[2]) / btScalar(3);
      touch = convexFirst ? Midway(convexPose.getOrigin(), centre) : Midway(centre, convexPose.getOrigin());
      return;
    }
    btTriangleShape triangle(t[0], t[1], t[2]);
    triangle.setMargin(margin);
    const btTransform identity = btTransform::getIdentity();
    int axis = -1;  // each triangle is tested once
    found = convexFirst ? Touching(convex, convexPose, &triangle, identity, touch, axis)
                        : Touching(&triangle, identity, convex, convexPose, touch, axis);
  }
};

// What an overlap test was made of: each side's shape as built and where it stood. The same again
// gives the same answer.
struct Posed {
  const ColliderEntry* entry = nullptr;
  std::uint64_t version = 0;
  btTransform pose;

  static Posed Of(const btCollisionObjectWrapper* w) {
    Posed p;
    p.entry = static_cast<const ColliderEntry*>(w->getCollisionShape()->getUserPointer());
    p.version = p.entry ? p.entry->shapeVersion : 0;
    p.pose = w->getWorldTransform();
    return p;
  }
  bool operator==(const Posed& o) const {
    return entry && entry == o.entry && version == o.version && pose.getOrigin() == o.pose.getOrigin() &&
           pose.getBasis() == o.pose.getBasis();
  }
};

bool IsTrigger(const btCollisionObjectWrapper* w) { return !w->getCollisionObject()->hasContactResponse(); }

// Whether an actor carries the tag: on one of its colliders' objects or on its body's.
bool Carries(const Actor& a, const char* tag) {
  if (a.rb && a.rb->gameObject()->tag == tag) return true;
  for (const ColliderEntry* e : a.colliders)
    if (e->collider->gameObject()->tag == tag) return true;
  return false;
}

// Whether what `a` tells of its trigger overlaps would act on one with `b`.
bool Heard(const Actor& a, const Actor& b) {
  if (a.hearsAll) return true;
  for (const char* tag : a.hearsTags)
    if (Carries(b, tag)) return true;
  return false;
}

// A trigger pair neither side acts on. A frozen body's touches are contacts, always told.
bool Unheard(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1) {
  if (!IsTrigger(w0) && !IsTrigger(w1)) return false;
  const Actor* a = WorldImpl::ActorOf(w0->getCollisionObject());
  const Actor* b = WorldImpl::ActorOf(w1->getCollisionObject());
  return a && b && !Heard(*a, *b) && !Heard(*b, *a);
}

class TouchAlgorithm final : public btCollisionAlgorithm {
 public:
  TouchAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                 const btCollisionObjectWrapper* w1)
      : btCollisionAlgorithm(ci), manifold_(ci.m_manifold) {
    if (!manifold_) {
      manifold_ = m_dispatcher->getNewManifold(w0->getCollisionObject(), w1->getCollisionObject());
      own_ = true;
    }
  }
  ~TouchAlgorithm() override {
    if (own_ && manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, const btDispatcherInfo&,
                        btManifoldResult* out) override {
    out->setPersistentManifold(manifold_);
    // A trigger overlap nobody on either side hears of is not worked out. The pair and its
    // manifold stay, empty, so that every other pair keeps its place in Bullet's lists.
    if (Unheard(w0, w1)) {
      if (own_) manifold_->clearManifold();
      tested_ = false;
      return;
    }
    // The touch is worked out afresh every step: nothing of the last one is kept, unless neither
    // side has moved or changed since (a trigger and a piece at rest), when it is the last one.
    const Posed now0 = Posed::Of(w0), now1 = Posed::Of(w1);
    if (tested_ && now0 == last0_ && now1 == last1_) {
      // A manifold of its own still holding just what it was given last time is left as it is.
      if (own_ && Holds(found_)) return;
      if (own_) manifold_->clearManifold();
      if (found_) out->addContactPoint(touch_.normal, touch_.point, touch_.gap);
      return;
    }
    if (own_) manifold_->clearManifold();
    const btCollisionShape* s0 = w0->getCollisionShape();
    const btCollisionShape* s1 = w1->getCollisionShape();
    Touch touch;
    bool found = false;
    if (s0->isConvex() && s1->isConvex()) {
      found = Touching(static_cast<const btConvexShape*>(s0), w0->getWorldTransform(),
                       static_cast<const btConvexShape*>(s1), w1->getWorldTransform(), touch, boxAxis_);
    } else {
      const bool meshSecond = s1->isConcave();
      const btCollisionObjectWrapper* meshWrap = meshSecond ? w1 : w0;
      const btCollisionObjectWrapper* convexWrap = meshSecond ? w0 : w1;
      auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
      FirstTouchingTriangle cb;
      cb.convex = static_cast<const btConvexShape*>(convexWrap->getCollisionShape());
      cb.convexPose = meshWrap->getWorldTransform().inverse() * convexWrap->getWorldTransform();
      cb.convexFirst = meshSecond;
      cb.margin = mesh->getMargin();
      btVector3 mn, mx;
      cb.convex->getAabb(cb.convexPose, mn, mx);
      const btVector3 pad(cb.margin, cb.margin, cb.margin);
      mesh->processAllTriangles(&cb, mn - pad, mx + pad);
      found = cb.found;
      if (found) {
        const btTransform& meshPose = meshWrap->getWorldTransform();
        touch.point = meshPose * cb.touch.point;
        touch.normal = meshPose.getBasis() * cb.touch.normal;
        touch.gap = cb.touch.gap;
      }
    }
    tested_ = true;
    last0_ = now0;
    last1_ = now1;
    found_ = found;
    touch_ = touch;
    if (found) out->addContactPoint(touch.normal, touch.point, touch.gap);
  }

  // The manifold holds the last touch as it was added, or nothing when there was none.
  bool Holds(bool touched) const {
    if (!touched) return manifold_->getNumContacts() == 0;
    if (manifold_->getNumContacts() != 1) return false;
    const btManifoldPoint& p = manifold_->getContactPoint(0);
    return p.m_normalWorldOnB == touch_.normal && p.m_positionWorldOnB == touch_.point && p.m_distance1 == touch_.gap;
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_ && own_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool own_ = false;
  int boxAxis_ = -1;
  // The last test.
  bool tested_ = false, found_ = false;
  Posed last0_, last1_;
  Touch touch_;
};

// A dynamic body with every axis frozen (a piece held in place): no contact can move it.
bool Frozen(const btCollisionObjectWrapper* w) {
  const btRigidBody* body = btRigidBody::upcast(w->getCollisionObject());
  return body && !body->isStaticOrKinematicObject() && body->getLinearFactor().isZero() &&
         body->getAngularFactor().isZero();
}

// Frozen, or fixed in place (not moved by the game, so pushing nothing).
bool Held(const btCollisionObjectWrapper* w) { return Frozen(w) || w->getCollisionObject()->isStaticObject(); }

}  // namespace

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
  // A frozen body touching another or something fixed cannot be pushed either: the touch is only
  // reported.
  if (queryType == BT_CONTACT_POINT_ALGORITHMS &&
      (IsTrigger(body0Wrap) || IsTrigger(body1Wrap) || (Frozen(body0Wrap) && Held(body1Wrap)) ||
       (Frozen(body1Wrap) && Held(body0Wrap)))) {
    const btCollisionShape* s0 = body0Wrap->getCollisionShape();
    const btCollisionShape* s1 = body1Wrap->getCollisionShape();
    // Compounds hand each child back here; two meshes never touch.
    const bool convexPair = s0->isConvex() && s1->isConvex();
    const bool meshPair = (s0->isConvex() && s1->isConcave()) || (s0->isConcave() && s1->isConvex());
    if (convexPair || meshPair) {
      btCollisionAlgorithmConstructionInfo ci;
      ci.m_dispatcher1 = this;
      ci.m_manifold = sharedManifold;
      // The pool's slots are sized for Bullet's own algorithms; freeing tells the two apart.
      const bool fits =
          sizeof(TouchAlgorithm) <= static_cast<size_t>(m_collisionAlgorithmPoolAllocator->getElementSize());
      void* mem =
          fits ? allocateCollisionAlgorithm(sizeof(TouchAlgorithm)) : btAlignedAlloc(sizeof(TouchAlgorithm), 16);
      return new (mem) TouchAlgorithm(ci, body0Wrap, body1Wrap);
    }
  }
  return btCollisionDispatcher::findAlgorithm(body0Wrap, body1Wrap, sharedManifold, queryType);
}

}  // namespace engine::detail
