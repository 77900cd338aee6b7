// The curved shapes of the opening models that the engine's stock shapes do not give: melon
// slices (a lathe about z), the banana and its peel strips (a bent tube and shells of it) and a
// tortilla chip (a rounded triangle).
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content::openings {

// The part of an ellipsoid of revolution about z (half length `halfLength`, radius `radius`)
// between z0 and z1: its skin in sub-mesh 0, its flat cut faces (where it has any) in sub-mesh 1,
// each cut face mapped 0..1 across its own disc.
std::shared_ptr<engine::Mesh> EllipsoidSlice(float halfLength, float radius, float z0, float z1, int segments = 28,
                                             int rings = 6);

// A tube around a centre line c(s), s in 0..1, of radius r(s); the ring angle runs from +x (0)
// toward the line's normal in the y-z plane. A full ring gives a closed body; a part of one with a
// thickness gives a shell: inner face at r, outer at r + thickness, joined along its long edges.
struct TubeShape {
  std::function<engine::Vec3(float s)> centre;
  std::function<float(float s)> radius;
  int rings = 24;
  int segments = 20;
};
std::shared_ptr<engine::Mesh> Tube(const TubeShape& shape);
std::shared_ptr<engine::Mesh> TubeShell(const TubeShape& shape, float angleFrom, float angleTo, float thickness);

// A flat chip: a triangle of the given corner radius with rounded corners, `thickness` thick,
// lying in the x-z plane from y = 0.
std::shared_ptr<engine::Mesh> Chip(float size, float cornerRadius, float thickness);

}  // namespace content::openings
