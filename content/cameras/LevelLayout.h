// Where things stand in the "Level" scene, in world units (y up, the counter top at y = 0). The
// virtual cameras frame these places; level templates put their stations on them.
//
// Shots of the regular level, and the snow cone's syrup shot whose bottle pours as the regular
// one does, look along -x from positive x, so the touch input's rotated depth (the camera's x)
// reaches the work spot; every other shot looks along +z from negative z, so its unrotated depth
// (the camera's z) does. On the regular shots screen right is +z, on the
// others +x: a tool that follows the finger by world x or z moves the way the finger does. The
// player stands at -z, the customers across the counter at +z.
#pragma once
#include "engine/core/Math.h"

namespace content::layout {

inline constexpr float kCounterTop = 0;
inline constexpr float kFloor = -3;
// Where every level kind works the dessert.
inline constexpr engine::Vec3 kWorkSpot{0, 0, 0};
// The regular level's paper cups, right of the work spot on its shots.
inline constexpr engine::Vec3 kCupSpot{0, 0, 1.6f};
// The snow-cone blender, right of the work spot.
inline constexpr engine::Vec3 kBlenderSpot{1.6f, 0, 0};
// Where the finished dessert is handed over, on the customer's side of the counter.
inline constexpr engine::Vec3 kServeSpot{0, 0, 1.6f};
// The customer's feet, behind the counter.
inline constexpr engine::Vec3 kCustomerSpot{0, kFloor, 4.5f};
// The player's hands at rest, either side of the work spot.
inline constexpr engine::Vec3 kLeftHandRest{-2.2f, 0.35f, -1.5f};
inline constexpr engine::Vec3 kRightHandRest{2.2f, 0.35f, -1.5f};

}  // namespace content::layout
