// Procedural meshes for content: the shapes desserts and tools are made of. All come with
// normals, UVs, tangents and bounds, faces wound clockwise seen from outside. Round shapes stand
// on the y axis, centred on the origin unless stated; flat ones lie in the XZ plane facing up.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine::Shapes {

std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// With caps; `height` is the full height.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
// Apex up at height / 2, base (capped) at -height / 2.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24);
// `height` includes both hemispheres (at least 2 * radius).
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);
// Ring in the XZ plane.
std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int segments = 32, int sides = 16);
// A grid of (xSegments + 1) x (zSegments + 1) vertices, UV 0..1 over it.
std::shared_ptr<Mesh> PlaneGrid(float width = 1, float depth = 1, int xSegments = 10, int zSegments = 10);
std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);

// Closed outlines in the XZ plane (x, z), centred on the origin.
std::vector<Vec2> StarOutline(int points = 5, float outerRadius = 0.5f, float innerRadius = 0.22f);
std::vector<Vec2> HeartOutline(float size = 1, int samples = 64);
std::vector<Vec2> FlowerOutline(int petals = 6, float outerRadius = 0.5f, float innerRadius = 0.3f, int samples = 96);
std::vector<Vec2> DiamondOutline(float width = 0.7f, float height = 1);
// A solid from y = 0 to y = depth with the outline as its top and bottom (either winding).
// Corners sharper than 40 degrees keep hard edges; gentler ones are smoothed.
std::shared_ptr<Mesh> Extrude(const std::vector<Vec2>& outline, float depth);
// Ear clipping of a counter-clockwise polygon: three indices per counter-clockwise triangle. An
// outline that touches itself is finished as a fan.
std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& polygon);

}  // namespace engine::Shapes
