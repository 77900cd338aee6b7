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
  static Bounds FromMinMax(const Vec3& mn, const Vec3& mx);
};

struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaVertices;  // one per vertex
  std::vector<Vec3> deltaNormals;   // empty or one per vertex
};

class Mesh {
 public:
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
  Bounds bounds;

  // Triangles of all sub-meshes, concatenated.
  std::vector<std::uint32_t> triangles() const;
  // Replaces the sub-meshes with one.
  void SetTriangles(std::vector<std::uint32_t> tris, int subMesh = 0);
  const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
  int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
  int vertexCount() const { return static_cast<int>(vertices.size()); }

  void RecalculateNormals();
  void RecalculateBounds();
  void RecalculateTangents();
  void Clear();
  int GetBlendShapeIndex(const std::string& shapeName) const;

  // Call after editing the arrays directly; Recalculate* and SetTriangles call it.
  void MarkChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

  std::shared_ptr<Mesh> Clone() const;

 private:
  std::uint64_t version_ = 1;
};

}  // namespace engine
