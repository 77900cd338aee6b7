// Procedural textures for content and tests: checks, the aim ring, soft particle dots, normal
// maps made from a height function, and the painted surfaces of the sets (wood, tiles).
#pragma once
#include <functional>
#include <memory>

#include "engine/render/Texture.h"

namespace engine::TexturePatterns {

// `cells` squares along each side, alternating a and b (a at the bottom-left).
std::shared_ptr<Texture2D> Checker(int size, int cells, const Color& a, const Color& b);
// A ring between the two radii (fractions of half the size) in `color`, clear elsewhere, edges antialiased.
std::shared_ptr<Texture2D> Ring(int size, float innerRadius, float outerRadius, const Color& color);
// A white dot whose alpha falls from 1 at the centre to 0 at the edge.
std::shared_ptr<Texture2D> SoftDot(int size);
// A tangent-space normal map of height(u, v) (u, v in 0..1), strength scaling the slopes.
std::shared_ptr<Texture2D> NormalMap(int size, const std::function<float(float u, float v)>& height, float strength = 1);

// Smooth value noise in 0..1 that repeats every 1 in u and v, with `cells` lattice cells per repeat.
float TileNoise(float u, float v, int cells, unsigned seed = 0);
// How far t lies from the nearest of `lines` evenly spaced lines per unit, in line spacings (0 to 0.5).
float LineDistance(float t, int lines);
// A size x size texture of paint(u, v), u and v at the pixel centres in 0..1.
std::shared_ptr<Texture2D> Painted(int size, const std::function<Color(float u, float v)>& paint);
// `planks` boards stacked along v, their grain running along u, each board a little lighter or
// darker than the next, with a dark seam between them. Repeats seamlessly.
std::shared_ptr<Texture2D> WoodPlanks(int size, int planks, const Color& light, const Color& dark);
// `cells` square tiles along each side with grout lines (groutWidth of a tile) between them; each
// tile varies a little around `tile`. Repeats seamlessly.
std::shared_ptr<Texture2D> Tiles(int size, int cells, const Color& tile, const Color& grout, float groutWidth = 0.06f);

}  // namespace engine::TexturePatterns
