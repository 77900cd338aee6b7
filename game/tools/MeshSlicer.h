// Cuts a mesh in two along a plane given in the mesh's space. Each part is closed again with a cap
// over the cut (one per outline loop; an outline inside another is capped on its own, not as a
// hole). Vertices within `epsilon` of the plane count as lying on it, so a mesh already cut along
// a plane is not cut along it again. Each part is tidied (MeshSlicePart::Tidy), so a mesh cut
// again and again stays about as big as its outline needs.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace game {

inline constexpr float kSliceEpsilon = 1e-4f;

struct MeshSlicePart {
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Vec3> normals;
  std::vector<engine::Vec2> uv;
  std::vector<std::uint32_t> triangles;
  float area = 0;  // surface area, cap included

  // Clears mesh and writes this part into it (one sub-mesh), with tangents and bounds.
  void WriteTo(engine::Mesh& mesh) const;
  // Welds vertices alike in position, normal and uv, drops triangles without area and lays each
  // flat face again over its outline, without the points that only split a straight edge
  // between two flat faces; the surface, its normals and uvs stay. Each cut ends with it, so
  // repeated cuts do not pile up slivers. Does not touch `area`.
  void Tidy();
};

struct MeshSlice {
  bool crossed = false;    // false: the plane misses the mesh (or only touches it) and the parts are empty
  MeshSlicePart positive;  // on the side the normal points to
  MeshSlicePart negative;
};

// The triangles of a flat outline (index triples into it), ear-clipped; each runs the way the
// outline runs, whichever way round that is, so they meet the edges it was traced from once each.
std::vector<std::uint32_t> TriangulateOutline(const std::vector<engine::Vec2>& outline);

// The cut; a zero normal misses everything.
MeshSlice SliceMesh(const engine::Mesh& mesh, const engine::Vec3& planeNormal, const engine::Vec3& planePoint,
                    float epsilon = kSliceEpsilon);

// The same, keeping its working lists between cuts so that repeated cuts allocate little.
class MeshSlicer {
 public:
  explicit MeshSlicer(size_t capacity = 256);
  MeshSlice Slice(const engine::Mesh& mesh, const engine::Vec3& planeNormal, const engine::Vec3& planePoint,
                  float epsilon = kSliceEpsilon);

 private:
  std::vector<float> distance_;
  std::vector<int> side_;
};

}  // namespace game
