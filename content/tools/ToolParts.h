// Small helpers the tool builders share: the physics layers of the tools' surfaces and pieces,
// materials, drawn parts and smooth curves through computed points.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content::tools {

// Layers (named at start-up): surfaces the probes cast against, the soft pieces, the cut
// pieces, the smashed bits and the cream of the scoop tub.
inline constexpr int kSoftPieceLayer = 9;
inline constexpr int kMorphSurfaceLayer = 10;
inline constexpr int kJellyPieceLayer = 11;
inline constexpr int kSmashedBitLayer = 12;
inline constexpr int kCreamLayer = 13;

std::shared_ptr<engine::Material> Lit(const engine::Color& colour);
// A drawn child: mesh filter and renderer, at a local pose.
engine::GameObject* Part(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, const engine::Vec3& position = engine::Vec3(0),
                         const engine::Vec3& euler = engine::Vec3(0), const engine::Vec3& scale = engine::Vec3(1));

}  // namespace content::tools
