// The shapes of the ice-cream cone level: where its stations stand, each cone design's outside
// (a profile turned about the cone's axis, tip at the origin and the open end at kConeHeight, bent
// for the banana), the outline its press mold is cut to, its pattern, the dough sheet that rolls
// into a Regular cone, the dip coats and the cream piped over the open end.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/PipedCream.h"
#include "engine/core/Core.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/core/ItemTypes.h"

namespace content::cone {

inline constexpr float kConeHeight = 1.1f;
inline constexpr float kConeRadius = 0.34f;
// The finished cone tip down (for filling and for dipping the tip) and open end down (dipping).
inline constexpr engine::Vec3 kFillPosition{0, 0.8f, 0};
inline constexpr engine::Vec3 kDipPosition{0, 2.1f, 0};
inline constexpr engine::Vec3 kDipRotation{0, 0, 180};  // front still toward the player
// The dip's surface in its bowl at the work spot, and how deep a cone may go into it.
inline constexpr float kDipSurface = 0.45f;
inline constexpr float kDipDepth = 0.34f;
// The cream's top over the open end: the nozzle works above it.
inline constexpr float kCreamTop = kConeHeight + 0.62f;

// What a cone design is made of.
struct ConeDesign {
  game::IceCreamConeType type;
  std::string folder;  // "Pattern1": the templates are "IceCreamCones/<folder>/{Mold, Cone}"
  bool rolled;         // a Regular cone, rolled from a sheet
  // (radius, height) from the open end down to the tip.
  std::vector<engine::Vec2> profile;
  // Moves a point of the turned shape (the banana's curve); identity for the others.
  std::function<engine::Vec3(engine::Vec3)> bend;
  std::function<engine::Color(float u, float v)> pattern;
};

const std::vector<ConeDesign>& Designs();
// The design's radius at a height of its axis.
float RadiusAt(const ConeDesign& design, float y);

// The outside of the design, closed at the tip and open at the top, with a thin inner wall.
std::shared_ptr<engine::Mesh> ConeBody(const ConeDesign& design);
// The design's outline lying on its side along x (tip at -kConeHeight / 2), seen from above.
std::vector<engine::Vec2> LyingOutline(const ConeDesign& design, float grow = 0);
std::shared_ptr<engine::Texture2D> Pattern(const ConeDesign& design);

// The coat over the open end, in a space turned over at the rim (its y runs from the rim, 0,
// toward the tip); and the coat over the tip, in the cone's space. Both a little outside the design.
std::shared_ptr<engine::Mesh> TopCoat(const ConeDesign& design);
std::shared_ptr<engine::Mesh> BottomCoat(const ConeDesign& design);
// How deep each coat reaches: their "_Height" when the cone is dipped deepest.
inline constexpr float kCoatReach = kDipDepth + 0.06f;

// The round dough sheet a Regular cone rolls from, two-sided, in the sheet's space: flat on y = 0
// around the origin, with the blend shapes "Half" (curled half-way) and "Roll" (the cone lying on
// its side, tip at the origin, along RolledAxis()).
std::shared_ptr<engine::Mesh> DoughSheet();
// The rolled cone's pose in the sheet's space: its tip at the origin, lying on y = 0.
engine::Quat RolledRotation();

// The cream over the open end: kCreamStops places winding up from the rim, where the nozzle lays
// a piece each; a poop filling's coil stays lower and a fire filling's flame rises higher.
inline constexpr int kCreamStops = 10;
enum class CreamKind { Plain, Poop, Fire };
float CreamLift(CreamKind kind);
// Stop i's place over the cone's tip, and its angle about the axis in degrees (x toward z).
engine::Vec3 CreamStop(int i, float lift);
float CreamStopAngle(int i);
// The rope the nozzle pipes through the stops, as wide as the design's rim: a star nozzle's for
// plain cream, round for the poop, deep-cut for the fire. Its peak's tip is kCreamTop + lift.
levels::PipedSwirl CreamRope(const ConeDesign& design, CreamKind kind);
// The rope cut at the stops, in the cone's space: piece i ends where stop i is and the last runs
// on to the peak, so the cream grows under the nozzle as it is laid.
std::vector<std::shared_ptr<engine::Mesh>> CreamPieces(const ConeDesign& design, CreamKind kind);
// One piece's worth of each kind as a rosette of its own: what a dollop template shows alone.
std::shared_ptr<engine::Mesh> Dollop(CreamKind kind);

}  // namespace content::cone
