// Procedural meshes of the hand tools and the surfaces they deform: heaps and the sheets they
// flatten into (pairs with one vertex order, so a morpher can blend them vertex by vertex), the
// steps a smashed piece goes through, the thrown bits and heaps, the spatulas, knife and cutters.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/AssetCaches.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content::tools {

// Building blocks of these meshes, for the level content's meshes too: the triangle appended to
// the sub-mesh turned so that it faces outward (clockwise seen from that side), and the mesh
// named with its normals, bounds and tangents worked out.
void AddFacing(engine::Mesh& m, int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c,
               const engine::Vec3& outward);
void FinishMesh(engine::Mesh& m, const char* name);

// A heap and the spread it flattens into: the same polar grid (a centre vertex, then `rings`
// rings of `segments` vertices, no seam copies) standing on y = 0, with the same top-down UVs.
// 1 + rings x segments vertices.
struct MoundPair {
  std::shared_ptr<engine::Mesh> mound;
  std::shared_ptr<engine::Mesh> flat;
};
// A made pair stays while either of its shapes is in use.
inline bool Held(const MoundPair& p) {
  using engine::AssetCaches::Held;
  return Held(p.mound) || Held(p.flat);
}
MoundPair FlatteningMound(float radius = 0.5f, float height = 0.3f, float flatRadius = 0.8f, float flatHeight = 0.03f,
                          int rings = 12, int segments = 32);

// A round-shouldered dome (a jelly sweet) on the same polar grid: steep sides, a soft top.
std::shared_ptr<engine::Mesh> Dome(float radius, float height, int rings = 10, int segments = 28);

// The shapes a piece passes through as it is smashed: `steps` copies of the base, each flatter
// (height scaled down to 1 - flatten at the last) and wider (footprint scaled up to 1 + widen),
// standing where the base stands. Same vertices in the same order as the base.
std::vector<std::shared_ptr<engine::Mesh>> FlattenSteps(const engine::Mesh& base, int steps, float flatten = 0.75f,
                                                        float widen = 0.6f);

// A smashed heap: a low lumpy mound with a rim of blobs, radius and height as given.
std::shared_ptr<engine::Mesh> SmashedHeap(float radius, float height, int seed = 1);

// The outline of the poop cutter: a three-tier swirl seen from above, `size` wide.
std::vector<engine::Vec2> PoopOutline(float size = 1, int samples = 72);
// A square centred on the origin.
std::vector<engine::Vec2> SquareOutline(float size);
// A hollow wall along the outline, `thickness` thick (outward), from y = 0 to y = depth: a
// cutter's blade for one cell.
std::shared_ptr<engine::Mesh> OutlineWall(const std::vector<engine::Vec2>& outline, float thickness, float depth);

}  // namespace content::tools
