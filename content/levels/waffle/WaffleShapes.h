// The outlines of the waffle molds and what is cut from them: each outline is a closed loop in the
// XZ plane around the origin, its radius a function of the angle, so that a quarter of it is the
// sector between two right angles.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content::waffle {

inline constexpr float kWaffleRadius = 0.85f;
inline constexpr float kWaffleThickness = 0.12f;
inline constexpr int kQuarters = 4;

// The mold's outline radius at the angle (radians), for the mold type's folder name.
float OutlineRadius(const std::string& type, float angle);
// The whole outline, counter-clockwise seen from above.
std::vector<engine::Vec2> Outline(const std::string& type, int samples = 96);
// Quarter q (0..3): the centre and the outline's arc from q x 90 to (q + 1) x 90 degrees, shrunk
// toward the quarter's own centre by `inset`, and moved so that its centre is the origin.
std::vector<engine::Vec2> Quarter(const std::string& type, int q, float inset = 0);
// The centre of quarter q's area, in the outline's plane.
engine::Vec2 QuarterCentre(const std::string& type, int q);

}  // namespace content::waffle
