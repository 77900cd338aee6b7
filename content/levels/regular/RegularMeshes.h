// Procedural meshes and textures of the regular level's own pieces: slabs cut from an outline with
// a rind, curved fruit, two-tone heaps, the open serving cup and the skinned strips of the roll.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace content::regular {

// A pie slice of the circle round the origin, from angle a0 to a1 (degrees), as an outline.
std::vector<engine::Vec2> SectorOutline(float radius, float a0, float a1, int samples = 10);
// The outline extruded from y = 0 to y = depth with top-down UVs over `uvSize` (the footprint's
// width). With `rind`, the side faces whose every corner satisfies it make sub-mesh 0 and the rest
// sub-mesh 1; otherwise it is one sub-mesh.
std::shared_ptr<engine::Mesh> Slab(const std::vector<engine::Vec2>& outline, float depth, float uvSize,
                                   const std::function<bool(const engine::Vec3&)>& rind = {});
// A tube lying along the path (points in the XZ plane at height y = radius), of the radius at
// each point, closed at both ends; its lowest points touch y = 0.
std::shared_ptr<engine::Mesh> Tube(const std::vector<engine::Vec2>& path, const std::vector<float>& radii,
                                   int sides = 12);
// The cup model's mesh opened: its top cap dropped, and the inside of the wall drawn too.
std::shared_ptr<engine::Mesh> OpenCup(const engine::Mesh& cup);

// A flat strip lying along +x from the origin, `length` long and `width` wide (centred on z),
// skinned to a chain of `bones` bones that start at x = 0 and run along +x, each one segment
// long. Sub-mesh 0 is the top, sub-mesh 1 the bottom and the edges.
std::shared_ptr<engine::Mesh> RollStrip(float length, float width, float thickness, int bones);

// A square texture of `base` with round flecks of `fleck` scattered over it.
std::shared_ptr<engine::Texture2D> Flecks(const engine::Color& base, const engine::Color& fleck, int count,
                                          float radius, int seed);

}  // namespace content::regular
