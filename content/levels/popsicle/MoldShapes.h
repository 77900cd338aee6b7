// The popsicle molds' shapes: each mold type's outline, drawn here as a union of round parts (the
// outline is found along rays from the centre, so every shape is closed and has the same number of
// points), and the meshes built from an outline: the mold's shell with its open cavity, and the
// popsicle's solid. Outlines lie in the x-z plane, the stick end toward -z.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/core/ItemTypes.h"

namespace content::popsicle {

inline constexpr int kOutlinePoints = 96;
// The parts below are drawn about 1 wide and 1.4 long; the molds are this much larger.
inline constexpr float kOutlineScale = 1.25f;

// The outline of a popsicle of the type, counter-clockwise, about 1.25 wide and 1.75 long.
std::vector<engine::Vec2> MoldOutline(game::PopsicleMoldType type);
// Each point moved out (in) along the outline's normal by `by` (negative: inward).
std::vector<engine::Vec2> Offset(const std::vector<engine::Vec2>& outline, float by);

// A solid from y = bottom to y = top with the outline as its faces.
std::shared_ptr<engine::Mesh> Solid(const std::vector<engine::Vec2>& outline, float bottom, float top);
// An open tray: walls `wall` thick round the outline from y = bottom to y = top, and the cavity's
// floor at y = floor (floor > bottom). The cavity is the outline itself. Without floors: the walls
// and rim only.
std::shared_ptr<engine::Mesh> Shell(const std::vector<engine::Vec2>& outline, float wall, float bottom, float floor,
                                    float top, bool floors = true);

}  // namespace content::popsicle
