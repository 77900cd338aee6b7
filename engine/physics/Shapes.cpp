// Bullet shapes for the colliders. The transform's scale is baked into each shape, which is
// rebuilt when the scale changes. Margins are kept small relative to the shape so that pieces
// of a few hundredths of a unit still collide at their real size.
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WorldImpl.h"

namespace engine::detail {

namespace {

constexpr float kMinSize = 1e-4f;
constexpr float kPi = 3.14159265358979f;

float Sane(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinSize) : kMinSize; }

bool FiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Margin for a convex shape whose smallest half size is `minHalf`: generous, since small
// boxes landing on thin triangle meshes hold far better with rounded corners.
btScalar MarginFor(float minHalf, float cap) { return std::clamp(minHalf * 0.4f, 0.0005f, cap); }

// The mesh's triangles that refer to existing vertices, as Bullet indices.
void ValidTriangles(const Mesh& mesh, std::vector<int>& out, std::vector<int>& map, int& dropped) {
  out.clear();
  map.clear();
  dropped = 0;
  const auto n = static_cast<std::uint32_t>(mesh.vertices.size());
  int triangle = 0;
  for (const auto& sub : mesh.subMeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3, ++triangle) {
      if (sub[i] >= n || sub[i + 1] >= n || sub[i + 2] >= n) {
        ++dropped;
        continue;
      }
      out.push_back(static_cast<int>(sub[i]));
      out.push_back(static_cast<int>(sub[i + 1]));
      out.push_back(static_cast<int>(sub[i + 2]));
      map.push_back(triangle);
    }
  if (dropped == 0) map.clear();  // identity
}

// Ericson's closest point on triangle abc to p.
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Directions spread evenly over the sphere (a Fibonacci lattice).
const std::vector<btVector3>& SpreadDirections() {
  static const std::vector<btVector3> dirs = [] {
    constexpr int kCount = 162;
    std::vector<btVector3> out;
    const float golden = kPi * (3 - std::sqrt(5.0f));
    for (int i = 0; i < kCount; ++i) {
      const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / kCount;
      const float r = std::sqrt(std::max(0.0f, 1 - y * y));
      const float a = golden * static_cast<float>(i);
      out.emplace_back(r * std::cos(a), y, r * std::sin(a));
    }
    return out;
  }();
  return dirs;
}

// The corners furthest out in each of the spread directions, when there are more corners than
// directions; `out` stays empty otherwise. Every corner kept is a corner of the hull, so the
// smaller hull lies inside it.
void FewerCorners(const btAlignedObjectArray<btVector3>& corners, btAlignedObjectArray<btVector3>& out) {
  out.clear();
  const std::vector<btVector3>& dirs = SpreadDirections();
  if (corners.size() <= static_cast<int>(dirs.size())) return;
  std::vector<bool> kept(static_cast<size_t>(corners.size()), false);
  for (const btVector3& d : dirs) {
    int best = 0;
    btScalar bestDot = corners[0].dot(d);
    for (int i = 1; i < corners.size(); ++i) {
      const btScalar dot = corners[i].dot(d);
      if (dot > bestDot) {
        bestDot = dot;
        best = i;
      }
    }
    kept[static_cast<size_t>(best)] = true;
  }
  for (int i = 0; i < corners.size(); ++i)
    if (kept[static_cast<size_t>(i)]) out.push_back(corners[i]);
}

}  // namespace

// A different mesh, or the same one at another version (or handed over again).
bool WorldImpl::MeshNeedsRebuild(const ColliderEntry& e) const {
  const auto& mesh = static_cast<const MeshCollider*>(e.collider)->sharedMesh();
  return mesh.get() != e.meshPtr || (mesh && mesh->version() != e.meshVersion);
}

// A fresh Bullet shape for the collider as it is now; false when there is nothing to collide
// with (no mesh, no triangles, bad vertices). Every shape is centred on its own origin, so the
// actor places it at shapeCenter.
bool WorldImpl::BuildShape(ColliderEntry& e, bool forceConvex) {
  e.shape.reset();
  e.geometry.reset();
  e.shapeDirty = false;
  ++e.shapeVersion;
  e.childIndex = -1;
  Collider* c = e.collider;
  const Vec3 s = c->WorldScale();
  e.builtScale = s;
  switch (c->kind()) {
    case Collider::Kind::Box: {
      auto* box = static_cast<BoxCollider*>(c);
      Vec3 size = box->size();
      btVector3 half(Sane(size.x * s.x) * 0.5f, Sane(size.y * s.y) * 0.5f, Sane(size.z * s.z) * 0.5f);
      float minHalf = std::min({half.x(), half.y(), half.z()});
      auto shape = std::make_unique<btBoxShape>(half);
      shape->setMargin(MarginFor(minHalf, 0.04f));
      e.shapeCenter = box->center();
      e.volume = 8 * half.x() * half.y() * half.z();
      e.minHalfExtent = minHalf;
      e.shape = std::move(shape);
      break;
    }
    case Collider::Kind::Sphere: {
      auto* sphere = static_cast<SphereCollider*>(c);
      float r = Sane(sphere->radius() * std::max({s.x, s.y, s.z}));
      e.shape = std::make_unique<btSphereShape>(r);
      e.shapeCenter = sphere->center();
      e.volume = 4.0f / 3.0f * kPi * r * r * r;
      e.minHalfExtent = r;
      break;
    }
    case Collider::Kind::Capsule: {
      auto* cap = static_cast<CapsuleCollider*>(c);
      int axis = cap->direction();
      float radiusScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = Sane(cap->radius() * radiusScale);
      float h = Sane(cap->height() * s[axis]);
      float cylinder = std::max(h - 2 * r, 0.0f);
      if (axis == 0)
        e.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2)
        e.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        e.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      e.shapeCenter = cap->center();
      e.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
      e.minHalfExtent = r;
      break;
    }
    case Collider::Kind::Mesh: {
      auto* mc = static_cast<MeshCollider*>(c);
      const auto& mesh = mc->sharedMesh();
      e.meshPtr = mesh.get();
      e.meshVersion = mesh ? mesh->version() : 0;
      if (!mesh || mesh->vertices.empty()) return false;
      const std::string& who = c->gameObject()->name;
      Bounds local;
      bool first = true;
      for (const Vec3& v : mesh->vertices) {
        if (!FiniteVec(v)) {
          Log::Error("mesh collider on '" + who +
                     "': the mesh has vertices that are not numbers; it collides with nothing");
          return false;
        }
        if (first) {
          local = Bounds::FromMinMax(v, v);
          first = false;
        } else {
          local.Encapsulate(v);
        }
      }
      const bool convex = mc->convex() || forceConvex;
      if (forceConvex && !mc->convex() && !e.warnedConvex) {
        Log::Warning("mesh collider on '" + who + "' is concave on a dynamic body; using its convex hull");
        e.warnedConvex = true;
      }
      e.builtConvex = convex;
      e.shapeCenter = local.center;
      const btVector3 scale(Sane(s.x), Sane(s.y), Sane(s.z));
      Vec3 ext = local.extents * s;
      e.volume = std::max(8 * ext.x * ext.y * ext.z, kMinSize * kMinSize * kMinSize);
      e.minHalfExtent = std::min({ext.x, ext.y, ext.z});
      if (convex) {
        btAlignedObjectArray<btVector3> points;
        points.reserve(static_cast<int>(mesh->vertices.size()));
        for (const Vec3& v : mesh->vertices) points.push_back(ToBt(v - local.center));
        // Only the hull's corners: support queries walk every point. Its points are unscaled and
        // the shape's local scaling carries the transform's scale, so a scale animation is free.
        btConvexHullComputer computer;
        if (points.size() > 4) computer.compute(&points[0].getX(), sizeof(btVector3), points.size(), 0, 0);
        const btAlignedObjectArray<btVector3>& all = computer.vertices.size() > 0 ? computer.vertices : points;
        // A trigger only asks whether something is inside, so a many-cornered hull keeps the
        // corners that stand out most, each overlap test then walking far fewer points.
        btAlignedObjectArray<btVector3> fewer;
        if (c->isTrigger()) FewerCorners(all, fewer);
        const btAlignedObjectArray<btVector3>& corners = fewer.size() > 0 ? fewer : all;
        e.builtTrigger = c->isTrigger();
        auto hull = std::make_unique<btConvexHullShape>(&corners[0].getX(), corners.size(), sizeof(btVector3));
        hull->setLocalScaling(scale);
        hull->setMargin(MarginFor(e.minHalfExtent, 0.01f));
        hull->recalcLocalAabb();
        e.minHalfExtent = std::max(e.minHalfExtent, static_cast<float>(hull->getMargin()));
        e.shape = std::move(hull);
      } else {
        auto geo = std::make_unique<MeshGeometry>();
        int dropped = 0;
        ValidTriangles(*mesh, geo->indices, geo->triangleMap, dropped);
        if (dropped > 0)
          Log::Error("mesh collider on '" + who + "': " + std::to_string(dropped) +
                     " triangles refer to vertices the mesh does not have; they are left out");
        if (geo->indices.empty()) return false;
        geo->vertices.resize(mesh->vertices.size() * 3);
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
          Vec3 v = mesh->vertices[i] - local.center;
          geo->vertices[3 * i] = v.x;
          geo->vertices[3 * i + 1] = v.y;
          geo->vertices[3 * i + 2] = v.z;
        }
        geo->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(geo->indices.size() / 3), geo->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mesh->vertices.size()), geo->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        geo->bvh = std::make_unique<DeformableMeshShape>(geo->array.get(), true, true);
        e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(geo->bvh.get(), scale);
        e.geometry = std::move(geo);
      }
      break;
    }
  }
  e.shape->setUserPointer(&e);
  return true;
}

// The cheap path for a deformed surface: same vertex count and triangles, new positions.
bool WorldImpl::RefitMesh(ColliderEntry& e, btVector3* movedMin, btVector3* movedMax) {
  const auto& mesh = static_cast<MeshCollider*>(e.collider)->sharedMesh();
  MeshGeometry* geo = e.geometry.get();
  if (!mesh || mesh.get() != e.meshPtr || e.builtConvex || !geo || !geo->triangleMap.empty()) return false;
  if (mesh->vertices.size() * 3 != geo->vertices.size()) return false;
  // Same triangles, in the same order? Indices below 2^31 have the same bits as ints.
  static_assert(sizeof(std::uint32_t) == sizeof(int));
  size_t k = 0;
  for (const auto& sub : mesh->subMeshes) {
    const size_t n = sub.size() - sub.size() % 3;
    if (n > geo->indices.size() - k) return false;
    if (n > 0 && std::memcmp(sub.data(), geo->indices.data() + k, n * sizeof(int)) != 0) return false;
    k += n;
  }
  if (k != geo->indices.size()) return false;
  const size_t n = mesh->vertices.size();
  const bool region = movedMin && movedMax;
  if (region) scratchMoved.assign(n, 0);
  btVector3 mn(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), mx = -mn;
  bool moved = false;
  for (size_t i = 0; i < n; ++i) {
    const Vec3& src = mesh->vertices[i];
    if (!FiniteVec(src)) return false;
    Vec3 v = src - e.shapeCenter;  // the centre stays where the shape was first built
    btScalar* dst = &geo->vertices[3 * i];
    if (dst[0] != v.x || dst[1] != v.y || dst[2] != v.z) {
      if (region) {
        if (scratchWas.size() < n) scratchWas.resize(n);
        scratchWas[i] = btVector3(dst[0], dst[1], dst[2]);
        scratchMoved[i] = 1;
      }
      dst[0] = v.x;
      dst[1] = v.y;
      dst[2] = v.z;
      moved = true;
    }
    mn.setMin(ToBt(v));
    mx.setMax(ToBt(v));
  }
  if (region) {
    *movedMin = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    *movedMax = -*movedMin;
    const auto& ix = geo->indices;
    for (size_t t = 0; moved && t + 2 < ix.size(); t += 3) {
      const int c[3] = {ix[t], ix[t + 1], ix[t + 2]};
      if (!scratchMoved[size_t(c[0])] && !scratchMoved[size_t(c[1])] && !scratchMoved[size_t(c[2])]) continue;
      for (int k : c) {
        const btScalar* now = &geo->vertices[3 * size_t(k)];
        const btVector3 at(now[0], now[1], now[2]);
        const btVector3& was = scratchMoved[size_t(k)] ? scratchWas[size_t(k)] : at;
        movedMin->setMin(was);
        movedMax->setMax(was);
        movedMin->setMin(at);
        movedMax->setMax(at);
      }
    }
  }
  // A mesh bumped without its vertices moving (normals, colours) keeps its tree as it is.
  if (moved) geo->bvh->Refit(mn, mx);
  e.meshVersion = mesh->version();
  ++e.shapeVersion;
  return true;
}

namespace {

// The first part's arrays, read-only; the interface is unlocked again at once (our meshes hold
// their arrays for the shape's life).
struct TrianglesView {
  const unsigned char* vertexBase = nullptr;
  const unsigned char* indexBase = nullptr;
  int vertexCount = 0, vertexStride = 0, indexStride = 0, faces = 0;
  PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;

  explicit TrianglesView(const btStridingMeshInterface& triangles) {
    triangles.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride, &indexBase,
                                               indexStride, faces, indexType, 0);
    triangles.unLockReadOnlyVertexBase(0);
  }
  // A vertex as Bullet hands it to a search: scaled by the interface.
  btVector3 Vertex(int v, const btVector3& scaling) const {
    const auto* p = reinterpret_cast<const float*>(vertexBase + static_cast<ptrdiff_t>(v) * vertexStride);
    return btVector3(p[0] * scaling.x(), p[1] * scaling.y(), p[2] * scaling.z());
  }
};

// Searches made without the tree while it is stale; the next one refits it. One is the common
// case (a spatula's cast per frame); a surface searched more often is cheaper with the tree.
constexpr int kSearchesWithoutTree = 1;

}  // namespace

// Bullet's refit sets the quantization from the bounds, then works out each leaf from its
// triangle's corners and each inner node from its two children, children first. The bounds and
// the quantization are set now (the broad phase needs the bounds); the nodes wait for a search.
void DeformableMeshShape::Refit(const btVector3& mn, const btVector3& mx) {
  btOptimizedBvh& tree = *getOptimizedBvh();
  m_localAabbMin = mn;
  m_localAabbMax = mx;
  if (leaves_.empty() && !Layout()) {
    tree.refit(getMeshInterface(), mn, mx);
    return;
  }
  tree.setQuantizationValues(mn, mx);
  stale_ = true;
  staleSearches_ = 0;
}

void DeformableMeshShape::Settle() const {
  if (stale_) const_cast<DeformableMeshShape*>(this)->RefitNodes();
}

// Every concave collider shape is a scaled wrapper of one of ours.
void SettleTree(const btCollisionShape& shape) {
  if (shape.getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE)
    static_cast<const DeformableMeshShape*>(static_cast<const btScaledBvhTriangleMeshShape&>(shape).getChildShape())
        ->Settle();
}

void DeformableMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                              const btVector3& aabbMax) const {
  if (stale_ && staleSearches_ < kSearchesWithoutTree) {
    ++staleSearches_;
    SearchWithoutTree(callback, aabbMin, aabbMax);
    return;
  }
  Settle();
  btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
}

// Quantizing keeps order, so the quantized bounds of a triangle are the smallest and largest
// quantized values of its corners: the same leaves, from one quantization per vertex.
void DeformableMeshShape::RefitNodes() {
  stale_ = false;
  btOptimizedBvh& tree = *getOptimizedBvh();
  const btStridingMeshInterface& triangles = *getMeshInterface();
  const TrianglesView view(triangles);
  const btVector3 scaling = triangles.getScaling();
  for (int v = 0; v < vertexCount_; ++v) {
    const btVector3 at = view.Vertex(v, scaling);
    Corners& q = quantized_[static_cast<size_t>(v)];
    tree.quantize(q.lo, at, 0);
    tree.quantize(q.hi, at, 1);
  }
  QuantizedNodeArray& nodes = tree.getQuantizedNodeArray();
  // Spelled out per axis: the compiler keeps it all in registers that way.
  for (const Leaf& leaf : leaves_) {
    const Corners a = quantized_[static_cast<size_t>(leaf.corner[0])];
    const Corners b = quantized_[static_cast<size_t>(leaf.corner[1])];
    const Corners c = quantized_[static_cast<size_t>(leaf.corner[2])];
    btQuantizedBvhNode& node = nodes[leaf.node];
    node.m_quantizedAabbMin[0] = std::min({a.lo[0], b.lo[0], c.lo[0]});
    node.m_quantizedAabbMin[1] = std::min({a.lo[1], b.lo[1], c.lo[1]});
    node.m_quantizedAabbMin[2] = std::min({a.lo[2], b.lo[2], c.lo[2]});
    node.m_quantizedAabbMax[0] = std::max({a.hi[0], b.hi[0], c.hi[0]});
    node.m_quantizedAabbMax[1] = std::max({a.hi[1], b.hi[1], c.hi[1]});
    node.m_quantizedAabbMax[2] = std::max({a.hi[2], b.hi[2], c.hi[2]});
  }
  for (const Inner& in : inner_) {
    const btQuantizedBvhNode& l = nodes[in.left];
    const btQuantizedBvhNode& r = nodes[in.right];
    const unsigned short lo0 = std::min(l.m_quantizedAabbMin[0], r.m_quantizedAabbMin[0]);
    const unsigned short lo1 = std::min(l.m_quantizedAabbMin[1], r.m_quantizedAabbMin[1]);
    const unsigned short lo2 = std::min(l.m_quantizedAabbMin[2], r.m_quantizedAabbMin[2]);
    const unsigned short hi0 = std::max(l.m_quantizedAabbMax[0], r.m_quantizedAabbMax[0]);
    const unsigned short hi1 = std::max(l.m_quantizedAabbMax[1], r.m_quantizedAabbMax[1]);
    const unsigned short hi2 = std::max(l.m_quantizedAabbMax[2], r.m_quantizedAabbMax[2]);
    btQuantizedBvhNode& node = nodes[in.node];
    node.m_quantizedAabbMin[0] = lo0;
    node.m_quantizedAabbMin[1] = lo1;
    node.m_quantizedAabbMin[2] = lo2;
    node.m_quantizedAabbMax[0] = hi0;
    node.m_quantizedAabbMax[1] = hi1;
    node.m_quantizedAabbMax[2] = hi2;
  }
  BvhSubtreeInfoArray& headers = tree.getSubtreeInfoArray();
  for (int h = 0; h < headers.size(); ++h) headers[h].setAabbFromQuantizeNode(nodes[headers[h].m_rootNodeIndex]);
}

// What the refitted tree's search would report, in its order: a search walks the nodes in
// order and a parent's bounds hold its children's, so it reports each leaf whose quantized
// bounds meet the quantized query, lowest node first. Quantizing keeps order and rounds a leaf
// outwards, so bounds that meet meet quantized too; a leaf clear of the query by more than a
// few quantized steps cannot meet it. Only those in between are quantized. Each vertex is
// placed against the query once, by the sides of it that it lies beyond: a triangle's bounds
// miss the query where its three corners lie beyond the same side.
void DeformableMeshShape::SearchWithoutTree(btTriangleCallback* callback, const btVector3& aabbMin,
                                            const btVector3& aabbMax) const {
  const btOptimizedBvh& tree = *const_cast<DeformableMeshShape*>(this)->getOptimizedBvh();
  // Four steps would do in exact sums; eight leave room for the rounding of the float ones.
  const unsigned short zero[3] = {0, 0, 0}, eight[3] = {8, 8, 8};
  const btVector3 slack = tree.unQuantize(eight) - tree.unQuantize(zero);
  const btVector3 nearMin = aabbMin - slack, nearMax = aabbMax + slack;
  const btStridingMeshInterface& triangles = *getMeshInterface();
  const TrianglesView view(triangles);
  const btVector3 scaling = triangles.getScaling();
  sides_.resize(static_cast<size_t>(vertexCount_));
  // Spelled out per axis, in plain floats: this loop and the next are the whole cost.
  const float x0 = nearMin.x(), y0 = nearMin.y(), z0 = nearMin.z(), x1 = nearMax.x(), y1 = nearMax.y(),
              z1 = nearMax.z();
  for (int v = 0; v < vertexCount_; ++v) {
    const btVector3 at = view.Vertex(v, scaling);
    const float x = at.x(), y = at.y(), z = at.z();
    sides_[size_t(v)] =
        std::uint8_t((x < x0) | (x > x1) << 1 | (y < y0) << 2 | (y > y1) << 3 | (z < z0) << 4 | (z > z1) << 5);
  }
  unsigned short queryLo[3], queryHi[3];
  tree.quantizeWithClamp(queryLo, aabbMin, 0);
  tree.quantizeWithClamp(queryHi, aabbMax, 1);
  for (auto leaf = leaves_.rbegin(); leaf != leaves_.rend(); ++leaf) {
    if (sides_[size_t(leaf->corner[0])] & sides_[size_t(leaf->corner[1])] & sides_[size_t(leaf->corner[2])]) continue;
    btVector3 t[3] = {view.Vertex(leaf->corner[0], scaling), view.Vertex(leaf->corner[1], scaling),
                      view.Vertex(leaf->corner[2], scaling)};
    btVector3 lo = t[0], hi = t[0];
    for (int j = 1; j < 3; ++j) {
      lo.setMin(t[j]);
      hi.setMax(t[j]);
    }
    if (!TestAabbAgainstAabb2(lo, hi, aabbMin, aabbMax)) {
      unsigned short nodeLo[3], nodeHi[3];
      tree.quantize(nodeLo, lo, 0);
      tree.quantize(nodeHi, hi, 1);
      if (!testQuantizedAabbAgainstQuantizedAabb(queryLo, queryHi, nodeLo, nodeHi)) continue;
    }
    callback->processTriangle(t, 0, leaf->triangle);
  }
}

// False for triangles this shape does not hand over itself (several parts, other number types):
// those are left to Bullet's own refit.
bool DeformableMeshShape::Layout() {
  const btStridingMeshInterface& triangles = *getMeshInterface();
  if (triangles.getNumSubParts() != 1) return false;
  const TrianglesView view(triangles);
  if (view.vertexType != PHY_FLOAT || view.indexType != PHY_INTEGER) return false;
  QuantizedNodeArray& nodes = getOptimizedBvh()->getQuantizedNodeArray();
  const int count = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
  for (int i = count - 1; i >= 0; --i) {
    const btQuantizedBvhNode& node = nodes[i];
    if (node.isLeafNode()) {
      const auto* corner = reinterpret_cast<const int*>(
          view.indexBase + static_cast<ptrdiff_t>(node.getTriangleIndex()) * view.indexStride);
      leaves_.push_back({i, node.getTriangleIndex(), {corner[0], corner[1], corner[2]}});
    } else {
      const int left = i + 1;
      inner_.push_back({i, left, nodes[left].isLeafNode() ? i + 2 : i + 1 + nodes[left].getEscapeIndex()});
    }
  }
  vertexCount_ = view.vertexCount;
  quantized_.resize(static_cast<size_t>(view.vertexCount));
  return true;
}

bool WorldImpl::RescaleMesh(ColliderEntry& e) {
  if (e.collider->kind() != Collider::Kind::Mesh || !e.shape) return false;
  const Vec3 s = e.collider->WorldScale();
  const btVector3 scale(Sane(s.x), Sane(s.y), Sane(s.z));
  if (e.builtConvex) {
    auto* hull = static_cast<btConvexHullShape*>(e.shape.get());
    hull->setLocalScaling(scale);
  } else {
    static_cast<btScaledBvhTriangleMeshShape*>(e.shape.get())->setLocalScaling(scale);
  }
  e.builtScale = s;
  ++e.shapeVersion;
  return true;
}

// Closest point on a mesh collider, for MeshCollider::ClosestPoint. Works from the mesh itself,
// so it answers for a collider that is switched off too.
Vec3 MeshClosestPoint(const MeshCollider& mc, const Vec3& position) {
  const auto& mesh = mc.sharedMesh();
  if (!mesh || mesh->vertices.empty()) return position;
  const Transform* t = mc.transform();
  if (mc.convex()) {
    btConvexHullShape hull;
    for (const Vec3& v : mesh->vertices) hull.addPoint(ToBt(t->TransformPoint(v)), false);
    hull.setMargin(0);
    hull.recalcLocalAabb();
    btSphereShape point(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&point, &hull, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA.setIdentity();
    in.m_transformA.setOrigin(ToBt(position));
    in.m_transformB.setIdentity();
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    if (!out.m_hasResult || out.m_distance <= 0) return position;  // inside
    return ToVec(out.m_pointInWorld);
  }
  // Concave: nearest point of its surface.
  std::vector<Vec3> world(mesh->vertices.size());
  for (size_t i = 0; i < world.size(); ++i) world[i] = t->TransformPoint(mesh->vertices[i]);
  const auto n = static_cast<std::uint32_t>(world.size());
  Vec3 best = position;
  float bestD = std::numeric_limits<float>::infinity();
  for (const auto& sub : mesh->subMeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      if (sub[i] >= n || sub[i + 1] >= n || sub[i + 2] >= n) continue;
      Vec3 q = ClosestOnTriangle(position, world[sub[i]], world[sub[i + 1]], world[sub[i + 2]]);
      float d = glm::dot(q - position, q - position);
      if (d < bestD) {
        bestD = d;
        best = q;
      }
    }
  return best;
}

}  // namespace engine::detail
