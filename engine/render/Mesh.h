// Vertex data with triangles in sub-meshes and morph targets. Meshes are shared by default;
// a renderer or collider that edits one takes a copy first. Any change bumps `version`, which
// colliders and the GPU cache compare to rebuild.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Axis-aligned box.
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(const Vec3& p) const;
  void Encapsulate(const Vec3& p);
  bool Intersects(const Bounds& other) const;
  // Squared distance from p to the box (0 inside).
  float SqrDistance(const Vec3& p) const;
  static Bounds FromMinMax(const Vec3& mn, const Vec3& mx);
};

// The box that holds `local` after transforming it by m (all eight corners).
Bounds TransformBounds(const Mat4& m, const Bounds& local);

struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaVertices;  // one per vertex
  std::vector<Vec3> deltaNormals;   // empty or one per vertex
};

// Up to four bones per vertex; weights sum to 1 (unused slots weigh 0).
struct BoneWeight {
  int boneIndex[4] = {0, 0, 0, 0};
  float weight[4] = {1, 0, 0, 0};
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh&) = default;
  Mesh& operator=(const Mesh&) = default;
  Mesh(Mesh&&) = default;
  Mesh& operator=(Mesh&&) = default;
  ~Mesh();

  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec4> tangents;
  std::vector<Vec2> uv;
  std::vector<Vec2> uv2;
  std::vector<Color> colors;
  // Triangle indices per sub-mesh (three per triangle); sub-mesh i uses material i.
  std::vector<std::vector<std::uint32_t>> subMeshes{{}};
  std::vector<BlendShape> blendShapes;
  // Skinning: one entry per vertex, and one bind pose (inverse bone matrix at bind time) per bone.
  std::vector<BoneWeight> boneWeights;
  std::vector<Mat4> bindposes;
  Bounds bounds;
  // Hint that the mesh is rewritten often (the GPU keeps it in a streaming buffer).
  bool dynamic = false;

  // Triangles of all sub-meshes, concatenated.
  std::vector<std::uint32_t> triangles() const;
  // Sets the triangles of one sub-mesh, adding empty sub-meshes up to it when needed.
  void SetTriangles(std::vector<std::uint32_t> tris, int subMesh = 0);
  const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
  int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  // Replaces the vertices and marks the change (bounds are left alone, as with direct edits).
  void SetVertices(std::vector<Vec3> v);
  void MarkDynamic() { dynamic = true; }

  // Area-weighted smooth normals over shared vertex indices.
  void RecalculateNormals();
  // The same, put off until the normals are read through SettleNormals (drawing, slicing, Clone
  // do): a surface reshaped every frame pays for them only when it is drawn.
  void RecalculateNormalsLater();
  void SettleNormals();
  bool normalsPending() const { return normalsPending_; }
  // Also smooths across vertices at the same position (seams) whose faces meet within the angle.
  void RecalculateNormals(float smoothingAngleDegrees);
  void RecalculateBounds();
  void RecalculateTangents();
  void Clear();

  int GetBlendShapeIndex(const std::string& shapeName) const;
  int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
  // Refuses (with a logged error, returning false) deltas that do not match the vertex count.
  bool AddBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices, std::vector<Vec3> deltaNormals = {});

  // Call after editing the arrays directly; Recalculate* and SetTriangles call it.
  void MarkChanged();
  std::uint64_t version() const { return version_; }

  std::shared_ptr<Mesh> Clone() const;

 private:
  void SumNormals();
  std::uint64_t version_ = 1;
  bool normalsPending_ = false;
};

// Vertices (and normals when asked) with blend shapes applied at weights of 0..100 each (one
// weight per shape; missing weights read 0). Shapes whose deltas do not fit are skipped.
void ApplyBlendShapes(const Mesh& mesh, const std::vector<float>& weights, std::vector<Vec3>& outVertices,
                      std::vector<Vec3>* outNormals = nullptr);

}  // namespace engine
