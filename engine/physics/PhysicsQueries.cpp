// Ray casts, sweeps and overlap tests. Compound bodies are tested collider by collider so that
// every hit names the collider it met and each collider's layer counts on its own.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshSweep.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WorldImpl.h"

namespace engine {

namespace detail {

namespace {

using glm::dvec3;

dvec3 ToD(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 ToBtD(const dvec3& v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }

// Triangles touched this close (as a distance) after the first count as touched with it: a
// box laid on a flat surface meets all the triangles under it at once.
constexpr double kTie = 0.001;

// The convex polygon `in` less what lies beyond |p[axis]| <= limit.
void ClipSlab(std::vector<dvec3>& in, std::vector<dvec3>& out, int axis, double limit) {
  for (double side : {1.0, -1.0}) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const dvec3& a = in[i];
      const dvec3& b = in[(i + 1) % in.size()];
      const double da = side * a[axis] - limit, db = side * b[axis] - limit;
      if (da <= 0) out.push_back(a);
      if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    in.swap(out);
  }
}

}  // namespace

BoxSweep::BoxSweep(const btBoxShape& box, const btTransform& from, const btTransform& to, const btTransform& meshPose,
                   btScalar margin) {
  const btTransform toMesh = meshPose.inverse();
  start_ = ToD(toMesh * from.getOrigin());
  const btMatrix3x3 basis = toMesh.getBasis() * from.getBasis();
  for (int i = 0; i < 3; ++i) axes_[i] = ToD(basis.getColumn(i));
  const dvec3 travel = ToD(toMesh * to.getOrigin()) - start_;
  travel_ = {glm::dot(axes_[0], travel), glm::dot(axes_[1], travel), glm::dot(axes_[2], travel)};
  half_ = ToD(box.getHalfExtentsWithMargin());
  margin_ = double(margin);
}

void BoxSweep::ToBox(const btVector3 triangle[3], dvec3 p[3]) const {
  for (int i = 0; i < 3; ++i) {
    const dvec3 v = ToD(triangle[i]) - start_;
    p[i] = {glm::dot(axes_[0], v), glm::dot(axes_[1], v), glm::dot(axes_[2], v)};
  }
}

dvec3 BoxSweep::ToMesh(const dvec3& p) const { return start_ + axes_[0] * p.x + axes_[1] * p.y + axes_[2] * p.z; }

bool BoxSweep::Touch(const btVector3 triangle[3], double& fraction, dvec3& normal) const {
  // In the box's frame, from where it starts: its faces face the axes, and the sums stay small.
  dvec3 p[3];
  ToBox(triangle, p);
  const dvec3 e[3] = {p[1] - p[0], p[2] - p[1], p[0] - p[2]};
  const dvec3& h = half_;
  // The 13 axes and how far the box reaches along each: the triangle's normal, the box's faces,
  // and each box axis crossed with each edge.
  const dvec3 n = glm::cross(e[0], e[1]);
  dvec3 axis[13] = {n, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double box[13] = {h.x * std::fabs(n.x) + h.y * std::fabs(n.y) + h.z * std::fabs(n.z), h.x, h.y, h.z};
  for (int j = 0; j < 3; ++j) {
    const dvec3& d = e[j];
    axis[4 + j] = {0, -d.z, d.y};
    box[4 + j] = h.y * std::fabs(d.z) + h.z * std::fabs(d.y);
    axis[7 + j] = {d.z, 0, -d.x};
    box[7 + j] = h.x * std::fabs(d.z) + h.z * std::fabs(d.x);
    axis[10 + j] = {-d.y, d.x, 0};
    box[10 + j] = h.x * std::fabs(d.y) + h.y * std::fabs(d.x);
  }
  double first = 0, last = 1;
  int entered = -1;
  for (int k = 0; k < 13; ++k) {
    const dvec3& a = axis[k];
    const double length2 = glm::dot(a, a);
    // An edge nearly along a box axis gives an axis of next to no length, all rounding: the
    // other axes part them as well.
    const double scale = k == 0 ? glm::dot(e[0], e[0]) * glm::dot(e[1], e[1])
                         : k < 4 ? 1
                                 : glm::dot(e[(k - 4) % 3], e[(k - 4) % 3]);
    if (!(length2 > 1e-12 * scale)) continue;
    const double q0 = glm::dot(p[0], a), q1 = glm::dot(p[1], a), q2 = glm::dot(p[2], a);
    const double reach = margin_ * std::sqrt(length2) + box[k];
    const double lo = std::min({q0, q1, q2}) - reach, hi = std::max({q0, q1, q2}) + reach;
    const double speed = glm::dot(travel_, a);
    if (speed == 0) {
      if (!(lo < 0 && hi > 0)) return false;
      continue;
    }
    double enter = lo / speed, leave = hi / speed;
    if (speed < 0) std::swap(enter, leave);
    if (enter > first) {
      first = enter;
      entered = k;
    }
    last = std::min(last, leave);
    if (!(first <= last)) return false;
  }
  if (entered < 0) return false;  // overlapping where it starts
  dvec3 a = glm::normalize(axis[entered]);
  if (glm::dot(a, travel_) > 0) a = -a;
  fraction = first;
  normal = axes_[0] * a.x + axes_[1] * a.y + axes_[2] * a.z;
  return true;
}

void BoxSweep::AddPatch(const btVector3 triangle[3], double fraction, double slack, dvec3& sum, double& weight) const {
  dvec3 p[3];
  ToBox(triangle, p);
  const dvec3 at = travel_ * fraction;
  static thread_local std::vector<dvec3> poly, spare;
  poly.assign({p[0] - at, p[1] - at, p[2] - at});
  const double grow = margin_ + slack;
  for (int axis = 0; axis < 3 && !poly.empty(); ++axis) ClipSlab(poly, spare, axis, half_[axis] + grow);
  if (poly.empty()) return;
  dvec3 centre(0), mean(0);
  double area = 0;
  for (size_t i = 1; i + 1 < poly.size(); ++i) {
    const double a = 0.5 * glm::length(glm::cross(poly[i] - poly[0], poly[i + 1] - poly[0]));
    area += a;
    centre += (poly[0] + poly[i] + poly[i + 1]) * (a / 3);
  }
  for (const dvec3& q : poly) mean += q;
  mean /= double(poly.size());
  if (area > 1e-12) {
    sum += ToMesh(centre / area + at) * area;
    weight += area;
  } else {
    sum += ToMesh(mean + at) * 1e-12;
    weight += 1e-12;
  }
}

dvec3 BoxSweep::Nearest(const btVector3 triangle[3], double fraction) const {
  dvec3 p[3];
  ToBox(triangle, p);
  const dvec3 c = travel_ * fraction;
  // The nearest point of the triangle to c, by the region c projects into.
  const dvec3 ab = p[1] - p[0], ac = p[2] - p[0], ap = c - p[0];
  const double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  dvec3 q;
  if (d1 <= 0 && d2 <= 0) {
    q = p[0];
  } else {
    const dvec3 bp = c - p[1];
    const double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    const dvec3 cp = c - p[2];
    const double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    const double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
    if (d3 >= 0 && d4 <= d3) {
      q = p[1];
    } else if (d6 >= 0 && d5 <= d6) {
      q = p[2];
    } else if (vc <= 0 && d1 >= 0 && d3 <= 0) {
      q = p[0] + ab * (d1 / (d1 - d3));
    } else if (vb <= 0 && d2 >= 0 && d6 <= 0) {
      q = p[0] + ac * (d2 / (d2 - d6));
    } else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
      q = p[1] + (p[2] - p[1]) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    } else {
      const double denom = va + vb + vc;
      q = denom != 0 ? p[0] + ab * (vb / denom) + ac * (vc / denom) : (p[0] + p[1] + p[2]) / 3.0;
    }
  }
  return ToMesh(q);
}

// Only the triangles near the sweep are looked at, nearest first along it; a box stops at the
// first it touches, a search stops once the rest cannot be reached before the nearest hit so
// far. Bullet's search hits are handed over in Bullet's own triangle order, so ties resolve as
// Bullet resolves them.
void SweepMesh(const btConvexShape& shape, const btTransform& fromT, const btTransform& toT, const btCollisionObject* o,
               const btConcaveShape& mesh, const btTransform& meshPose, btCollisionWorld::ConvexResultCallback& cb) {
  const btTransform toMesh = meshPose.inverse();
  const btVector3 fromLocal = toMesh * fromT.getOrigin();
  const btVector3 toLocal = toMesh * toT.getOrigin();
  const btMatrix3x3 rotation = toMesh.getBasis() * toT.getBasis();
  btVector3 boxMin, boxMax;
  shape.getAabb(btTransform(rotation), boxMin, boxMax);
  btVector3 sweepMin = fromLocal, sweepMax = fromLocal;
  sweepMin.setMin(toLocal);
  sweepMax.setMax(toLocal);

  struct Triangle {
    btVector3 v[3];
    int part, index;
    btScalar reach;  // how far along the sweep it could first be touched, at the least
  };
  struct Report {
    int seq;
    btVector3 normal, point;
    btScalar fraction;
  };
  // Kept from cast to cast: a spatula casts every frame.
  struct Scratch {
    std::vector<Triangle> found;
    std::vector<int> order;
    std::vector<Report> reports;
    std::vector<std::pair<int, double>> touched;
  };
  static thread_local Scratch scratch;
  std::vector<Triangle>& found = scratch.found;
  std::vector<int>& order = scratch.order;
  std::vector<Report>& reports = scratch.reports;
  found.clear();
  reports.clear();

  struct Gather final : btTriangleCallback {
    std::vector<Triangle>* found;
    void processTriangle(btVector3* t, int part, int index) override {
      found->push_back({{t[0], t[1], t[2]}, part, index, 0});
    }
  } gather;
  gather.found = &found;
  const btVector3 travel = toLocal - fromLocal;
  const btScalar length = travel.length();
  const btScalar margin = mesh.getMargin();
  const bool ordered = length > btScalar(1e-6);
  const bool exactBox = ordered && shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
  // A box also meets the triangles its side passes within the mesh's margin of.
  const btScalar pad = exactBox ? margin + btScalar(kTie) : 0;
  const btVector3 padding(pad, pad, pad);
  mesh.processAllTriangles(&gather, sweepMin + boxMin - padding, sweepMax + boxMax + padding);
  if (found.empty()) return;

  order.resize(found.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  if (ordered) {
    const btVector3 d = travel / length;
    // The shape's leading point along the sweep, where it starts.
    const btVector3 lead = rotation * shape.localGetSupportingVertex(rotation.transpose() * d);
    const btScalar front = fromLocal.dot(d) + lead.dot(d);
    for (Triangle& t : found) t.reach = std::min({t.v[0].dot(d), t.v[1].dot(d), t.v[2].dot(d)}) - margin - front;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return found[size_t(a)].reach < found[size_t(b)].reach; });
  }
  const btScalar limit = cb.m_closestHitFraction;

  if (exactBox) {
    const BoxSweep box(static_cast<const btBoxShape&>(shape), fromT, toT, meshPose, margin);
    std::vector<std::pair<int, double>>& touched = scratch.touched;
    touched.clear();
    double nearest = std::numeric_limits<double>::infinity();
    int first = -1;
    dvec3 normal(0, 1, 0);
    const double tie = kTie / double(length);
    for (int i : order) {
      const Triangle& t = found[size_t(i)];
      if (t.reach > (nearest + tie) * double(length)) break;
      double fraction;
      dvec3 n;
      if (!box.Touch(t.v, fraction, n) || fraction > double(limit)) continue;
      touched.emplace_back(i, fraction);
      // The first of equals in the mesh's own order names the triangle.
      if (fraction < nearest || (fraction == nearest && i < first)) {
        nearest = fraction;
        first = i;
        normal = n;
      }
    }
    if (first < 0) return;
    dvec3 sum(0);
    double weight = 0;
    for (const auto& [i, fraction] : touched)
      if (fraction <= nearest + tie) box.AddPatch(found[size_t(i)].v, nearest, kTie, sum, weight);
    const dvec3 point = weight > 0 ? sum / weight : box.Nearest(found[size_t(first)].v, nearest);
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = found[size_t(first)].part;
    info.m_triangleIndex = found[size_t(first)].index;
    btCollisionWorld::LocalConvexResult result(o, &info, meshPose.getBasis() * ToBtD(normal), meshPose * ToBtD(point),
                                              btScalar(nearest));
    cb.addSingleResult(result, true);
    return;
  }

  struct Search final : btTriangleConvexcastCallback {
    using btTriangleConvexcastCallback::btTriangleConvexcastCallback;
    std::vector<Report>* reports = nullptr;
    int seq = 0;
    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int, int) override {
      reports->push_back({seq, normal, point, fraction});
      return fraction;
    }
  } search(&shape, fromT, toT, meshPose, margin);
  search.reports = &reports;
  search.m_allowedPenetration = 0;
  // A search may stop a hair short of the surface: the slack keeps every triangle that could
  // still tie or win.
  const btScalar slack = btScalar(0.002);
  btScalar nearest = BT_LARGE_FLOAT;  // the nearest hit that counts, as a distance
  for (int i : order) {
    Triangle& t = found[size_t(i)];
    if (ordered && t.reach - slack > nearest) break;
    search.m_hitFraction = limit;
    search.seq = i;
    const size_t before = reports.size();
    search.processTriangle(t.v, t.part, t.index);
    for (size_t k = before; k < reports.size(); ++k)
      if (reports[k].fraction > 0) nearest = std::min(nearest, reports[k].fraction * length);
  }
  std::sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.seq < b.seq; });
  for (const Report& r : reports) {
    if (r.fraction > cb.m_closestHitFraction) continue;
    const Triangle& t = found[size_t(r.seq)];
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = t.part;
    info.m_triangleIndex = t.index;
    btCollisionWorld::LocalConvexResult result(o, &info, r.normal, r.point, r.fraction);
    cb.addSingleResult(result, true);
  }
}

}  // namespace detail

namespace {

using detail::Actor;
using detail::ActorKind;
using detail::ColliderEntry;
using detail::SweepMesh;
using detail::ToBt;
using detail::ToVec;
using detail::WorldImpl;

// Which colliders a query sees: its layer mask, and triggers or not.
struct Filter {
  int mask = Physics::DefaultRaycastLayers;
  bool triggers = true;
  bool Passes(const ColliderEntry& e) const {
    if (!triggers && e.collider->isTrigger()) return false;
    int layer = e.collider->gameObject()->layer;
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1);
  }
};

Filter MakeFilter(const WorldImpl& w, int mask, QueryTriggerInteraction q) {
  Filter f;
  f.mask = mask;
  f.triggers = q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
  return f;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Hit {
  const ColliderEntry* entry = nullptr;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  int triangle = -1;
};

// Records hits; `all` keeps the nearest one of each collider, else only the nearest overall.
struct HitList {
  bool all = false;
  std::vector<Hit> hits;
  void Add(const Hit& h) {
    if (!all) {
      if (hits.empty())
        hits.push_back(h);
      else if (h.fraction < hits[0].fraction)
        hits[0] = h;
      return;
    }
    for (Hit& old : hits)
      if (old.entry == h.entry) {
        if (h.fraction < old.fraction) old = h;
        return;
      }
    hits.push_back(h);
  }
};

// Compound actors are set aside by the broad phase and tested per collider afterwards.
// Sweeps also set triangle meshes aside, for SweepMesh.
struct Candidates {
  const Filter* filter;
  bool meshesAside = false;
  mutable std::vector<const btCollisionObject*> compounds;
  mutable std::vector<const btCollisionObject*> meshes;
  bool Accept(const btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Actor* a = o ? WorldImpl::ActorOf(o) : nullptr;
    if (!a || a->parts.empty() || a->noCollide) return false;
    if (a->compound) {
      compounds.push_back(o);
      return false;
    }
    if (!filter->Passes(*a->parts[0])) return false;
    if (meshesAside && o->getCollisionShape()->isConcave()) {
      meshes.push_back(o);
      return false;
    }
    detail::SettleTree(*o->getCollisionShape());
    return true;
  }
};

// Bullet's triangle number as the mesh's own (they differ when bad triangles were left out).
int MeshTriangle(const ColliderEntry& e, const btCollisionWorld::LocalShapeInfo* info) {
  if (!info || !e.geometry || info->m_triangleIndex < 0) return -1;
  int t = info->m_triangleIndex;
  const auto& map = e.geometry->triangleMap;
  if (map.empty()) return t;
  return t < static_cast<int>(map.size()) ? map[static_cast<size_t>(t)] : -1;
}

// The collider a hit belongs to: the one under test in a compound, else the object's first.
const ColliderEntry* EntryOf(const ColliderEntry* current, const btCollisionObject* object) {
  if (current) return current;
  const Actor* a = WorldImpl::ActorOf(object);
  return a && !a->parts.empty() ? a->parts[0] : nullptr;
}

// Bullet reports a hit per collision object (and per triangle of a mesh); these collect them
// per collider, with `current` naming the collider while a compound's children are tested.
struct RayCallback final : btCollisionWorld::RayResultCallback {
  Candidates candidates;
  HitList* list = nullptr;
  const ColliderEntry* current = nullptr;  // while testing one collider of a compound
  bool needsCollision(btBroadphaseProxy* proxy) const override { return candidates.Accept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const ColliderEntry* e = EntryOf(current, r.m_collisionObject);
    if (!e) return m_closestHitFraction;
    Hit h;
    h.entry = e;
    h.fraction = r.m_hitFraction;
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    h.triangle = e->geometry ? MeshTriangle(*e, r.m_localShapeInfo) : -1;
    list->Add(h);
    m_collisionObject = r.m_collisionObject;
    if (!list->all) m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  Candidates candidates;
  HitList* list = nullptr;
  const ColliderEntry* current = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return candidates.Accept(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const ColliderEntry* e = EntryOf(current, r.m_hitCollisionObject);
    // Zero: the shape starts inside this collider, which a cast does not report.
    if (!e || r.m_hitFraction <= 0) return m_closestHitFraction;
    Hit h;
    h.entry = e;
    h.fraction = r.m_hitFraction;
    h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    h.point = r.m_hitPointLocal;  // in world space for sweeps
    h.triangle = e->geometry ? MeshTriangle(*e, r.m_localShapeInfo) : -1;
    list->Add(h);
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

RaycastHit ToHit(const Hit& h, float distance, const Vec3& point) {
  RaycastHit out;
  out.point = point;
  out.normal = Normalized(ToVec(h.normal));
  out.distance = distance;
  out.triangleIndex = h.triangle;
  out.collider = h.entry->collider;
  out.rigidbody = out.collider->attachedRigidbody();
  return out;
}

btTransform ChildPose(const Actor& a, int child) {
  return a.body->getWorldTransform() * a.compound->getChildTransform(child);
}

// Compounds are skipped by the broad test; each part that passes the filter is tested alone,
// with the callback told which collider it is testing.
template <class Callback, class Test>
void TestCompoundParts(Callback& cb, const Filter& filter, Test test) {
  for (const btCollisionObject* o : cb.candidates.compounds) {
    const Actor* a = WorldImpl::ActorOf(o);
    for (size_t i = 0; i < a->parts.size(); ++i) {
      const ColliderEntry* e = a->parts[i];
      if (!filter.Passes(*e)) continue;
      cb.current = e;
      test(const_cast<btCollisionObject*>(o), *e, ChildPose(*a, static_cast<int>(i)));
    }
    cb.current = nullptr;
  }
}

// Ray cast of up to maxDistance; hits in order of distance. Compounds are set aside by the
// broad phase and tested collider by collider afterwards.
bool CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, int mask, QueryTriggerInteraction q,
             bool all, std::vector<RaycastHit>& out) {
  out.clear();
  WorldImpl& w = detail::World();
  w.Sync();
  if (!Finite(origin) || !Finite(direction) || glm::length(direction) < 1e-12f || !(maxDistance > 0)) return false;
  Vec3 dir = glm::normalize(direction);
  float length = maxDistance;
  if (!w.ClampToWorld(ToBt(origin), ToBt(dir), 0, length)) return false;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  Filter filter = MakeFilter(w, mask, q);
  HitList list;
  list.all = all;
  RayCallback cb;
  cb.candidates.filter = &filter;
  cb.list = &list;
  w.world->rayTest(from, to, cb);
  btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  TestCompoundParts(cb, filter, [&](btCollisionObject* o, const ColliderEntry& e, const btTransform& pose) {
    detail::SettleTree(*e.shape);
    btCollisionWorld::rayTestSingle(fromT, toT, o, e.shape.get(), pose, cb);
  });
  for (const Hit& h : list.hits) {
    float d = static_cast<float>(h.fraction) * length;
    out.push_back(ToHit(h, d, origin + dir * d));
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return !out.empty();
}

// Sweep of a convex shape of the given rotation; the nearest hit.
bool Sweep(btConvexShape& shape, float radius, const Vec3& origin, const Quat& rotation, const Vec3& direction,
           float maxDistance, int mask, QueryTriggerInteraction q, RaycastHit& hit) {
  WorldImpl& w = detail::World();
  w.Sync();
  if (!Finite(origin) || !Finite(direction) || glm::length(direction) < 1e-12f || !(maxDistance > 0)) return false;
  Vec3 dir = glm::normalize(direction);
  float length = maxDistance;
  if (!w.ClampToWorld(ToBt(origin), ToBt(dir), radius, length)) return false;
  btQuaternion rot = ToBt(glm::normalize(rotation));
  btTransform fromT(rot, ToBt(origin)), toT(rot, ToBt(origin + dir * length));
  Filter filter = MakeFilter(w, mask, q);
  HitList list;
  SweepCallback cb;
  cb.candidates.filter = &filter;
  cb.candidates.meshesAside = true;
  cb.list = &list;
  w.world->convexSweepTest(&shape, fromT, toT, cb);
  for (const btCollisionObject* o : cb.candidates.meshes)
    SweepMesh(shape, fromT, toT, o, *static_cast<const btConcaveShape*>(o->getCollisionShape()), o->getWorldTransform(),
              cb);
  TestCompoundParts(cb, filter, [&](btCollisionObject* o, const ColliderEntry& e, const btTransform& pose) {
    if (e.shape->isConcave()) {
      SweepMesh(shape, fromT, toT, o, *static_cast<const btConcaveShape*>(e.shape.get()), pose, cb);
      return;
    }
    btCollisionWorld::objectQuerySingle(&shape, fromT, toT, o, e.shape.get(), pose, cb, 0);
  });
  if (list.hits.empty()) return false;
  const Hit& h = list.hits[0];
  hit = ToHit(h, static_cast<float>(h.fraction) * length, ToVec(h.point));
  // Normals face the cast.
  if (glm::dot(hit.normal, dir) > 0) hit.normal = -hit.normal;
  return true;
}

// Contact test of a probe object against the world; the wrapper chain of each result leads to
// the compound child it touched.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  const Filter* filter = nullptr;
  std::vector<Collider*>* out = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Actor* a = o ? WorldImpl::ActorOf(o) : nullptr;
    return a && !a->parts.empty() && !a->noCollide;
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    int child = -1;
    const btCollisionObjectWrapper* top = other;
    const btCollisionObjectWrapper* below = nullptr;
    while (top->m_parent) {
      below = top;
      top = top->m_parent;
    }
    if (below && top->getCollisionShape()->isCompound()) child = below->m_index;
    const Actor* a = WorldImpl::ActorOf(top->getCollisionObject());
    if (!a) return 0;
    const ColliderEntry* e = a->compound && child >= 0 && child < static_cast<int>(a->parts.size())
                                 ? a->parts[static_cast<size_t>(child)]
                                 : (a->compound ? nullptr : a->parts[0]);
    if (!e || !filter->Passes(*e)) return 0;
    if (std::find(out->begin(), out->end(), e->collider) == out->end()) out->push_back(e->collider);
    return 0;
  }
};

std::vector<Collider*> Overlap(btCollisionShape& shape, const Vec3& center, const Quat& rotation, int mask,
                               QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  WorldImpl& w = detail::World();
  w.Sync();
  if (!Finite(center)) return out;
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(ToBt(glm::normalize(rotation)), ToBt(center)));
  Filter filter = MakeFilter(w, mask, q);
  OverlapCallback cb;
  cb.probe = &probe;
  cb.filter = &filter;
  cb.out = &out;
  w.world->contactTest(&probe, cb);
  return out;
}

// Query sizes are made positive and never quite zero, which Bullet's shapes cannot take.
float SaneRadius(float r) { return std::isfinite(r) ? std::max(std::fabs(r), 1e-4f) : 1e-4f; }

}  // namespace

namespace Physics {

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  if (!CastRay(origin, direction, maxDistance, layerMask, q, false, hits)) return false;
  hit = hits[0];
  return true;
}

bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, q);
}

std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction q) {
  std::vector<RaycastHit> hits;
  CastRay(origin, direction, maxDistance, layerMask, q, true, hits);
  return hits;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                int layerMask, QueryTriggerInteraction q) {
  float r = SaneRadius(radius);
  btSphereShape sphere(r);
  return Sweep(sphere, r, origin, QuatIdentity, direction, maxDistance, layerMask, q, hit);
}

bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                QueryTriggerInteraction q) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}

bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
             const Quat& orientation, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  btVector3 half(SaneRadius(halfExtents.x), SaneRadius(halfExtents.y), SaneRadius(halfExtents.z));
  btBoxShape box(half);
  box.setMargin(std::min(btScalar(0.04), std::min({half.x(), half.y(), half.z()}) * btScalar(0.2)));
  return Sweep(box, half.length(), center, orientation, direction, maxDistance, layerMask, q, hit);
}

std::vector<Collider*> OverlapSphere(const Vec3& position, float radius, int layerMask, QueryTriggerInteraction q) {
  btSphereShape sphere(SaneRadius(radius));
  return Overlap(sphere, position, QuatIdentity, layerMask, q);
}

std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, int layerMask,
                                  QueryTriggerInteraction q) {
  btVector3 half(SaneRadius(halfExtents.x), SaneRadius(halfExtents.y), SaneRadius(halfExtents.z));
  btBoxShape box(half);
  box.setMargin(std::min(btScalar(0.04), std::min({half.x(), half.y(), half.z()}) * btScalar(0.2)));
  return Overlap(box, center, orientation, layerMask, q);
}

}  // namespace Physics
}  // namespace engine
