// Where things stand in the "Level" scene, in world units (y up, the counter top at y = 0). The
// virtual cameras frame these places; level templates put their stations on them.
//
// Shots of the regular level look along -x from positive x, so the touch input's rotated depth
// (the camera's x) reaches the work spot; every other shot looks along +z from negative z, so
// its unrotated depth (the camera's z) does. On the regular shots screen right is +z, on the
// others +x: a tool that follows the finger by world x or z moves the way the finger does. The
// player stands at -z, the customers across the counter at +z.
#pragma once
#include "engine/core/Math.h"

namespace content::layout {

inline constexpr float kCounterTop = 0;
inline constexpr float kFloor = -3;
// Where every level kind works the dessert.
inline constexpr engine::Vec3 kWorkSpot{0, 0, 0};
// The regular level works lower, on its own board in a well of the counter whose floor is this
// high; its shots frame that board. The well is open on the customers' side (+z), its back
// toward the player.
inline constexpr float kRegularBoard = -1.5f;
inline constexpr engine::Vec3 kRegularWorkSpot{0, kRegularBoard, 0};
inline constexpr float kWellMinX = -3.0f, kWellMaxX = 3.4f, kWellBackZ = -2.2f;
// The counter's cover over the well, hidden while a regular level is loaded.
inline constexpr const char* kWellCoverName = "Counter Well Cover";
// The regular level's paper cups, right of the work spot on its shots; on the regular board
// they stand at kRegularCupSpot.
inline constexpr engine::Vec3 kCupSpot{0, 0, 1.6f};
inline constexpr engine::Vec3 kRegularCupSpot{0, kRegularBoard, 2.2f};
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
