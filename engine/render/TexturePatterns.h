// Procedural textures for content and tests: checks, the aim ring, soft particle dots and
// normal maps made from a height function.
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

}  // namespace engine::TexturePatterns
