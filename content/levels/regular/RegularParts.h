// What the regular level's bottle, shaker and topping pieces are built from: their physics
// layers, the projected aim mark, and a few procedural shapes the engine's set lacks (a tapered
// column, a tube along a path, a mesh bent vertex by vertex).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"

namespace content::regular {

// Named at start-up: the opened pieces the bottle soaks ("Ingredient"), the topping pieces.
inline constexpr int kIngredientLayer = 8;
inline constexpr int kToppingLayer = 14;

// The aim mark under a bottle or a shaker: a ring projected straight down, switched off.
engine::GameObject* Cursor(engine::Transform* parent, const engine::Vec3& localPosition, float radius,
                           const engine::Color& colour);

// A column standing on the y axis from -height / 2 to height / 2, its radius going from `bottom`
// to `top`, capped at both ends.
std::shared_ptr<engine::Mesh> Tapered(float bottom, float top, float height, int segments = 24);

// A tube through the points with a radius per point; its ends are closed. `sides` around.
std::shared_ptr<engine::Mesh> Tube(const std::vector<engine::Vec3>& path, const std::vector<float>& radii,
                                   int sides = 10);
// A closed loop of tube through the points (the last joins the first).
std::shared_ptr<engine::Mesh> Loop(const std::vector<engine::Vec3>& path, float radius, int sides = 10);

// A copy of the mesh with every vertex moved by `bend`, normals and bounds recalculated.
std::shared_ptr<engine::Mesh> Bent(const engine::Mesh& mesh, const std::function<engine::Vec3(engine::Vec3)>& bend);

}  // namespace content::regular
