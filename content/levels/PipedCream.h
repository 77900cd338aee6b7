// Cream piped from a nozzle: a rope of the nozzle's profile (a star's ridges, or round) wound up
// about y in a narrowing helix and drawn out into a peak. Every mesh is closed, its normals point
// out, and vertex colours shade the grooves and the rope's underside.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"

namespace content::levels {

struct PipedSwirl {
  // The rope's middle at t = 0 (the first turn's start) and t = 1 (the peak's foot): its radius
  // about y and its height. The angle winds evenly from startAngle, x toward z.
  float baseRadius = 0.2f, topRadius = 0.02f;
  float baseHeight = 0, topHeight = 0.4f;
  float turns = 2;
  float startAngle = 0;  // radians
  // The rope's half-width at t = 0 and t = 1; its half-height is `tall` times that.
  float thickness = 0.1f, topThickness = 0.06f;
  float tall = 1.15f;
  // Before t = 0 the rope thickens from a thin tail over this much of t (the nozzle set down).
  float tail = 0.1f;
  // Past t = 1 it winds on this much of t, narrowing to a point `peak` above the foot.
  float peakLength = 0.12f, peak = 0.1f;
  // The nozzle: ridges round the rope (0 for round), how deep their grooves cut (a share of the
  // half-width) and how many times the ridges turn about the rope over t = 0..1.
  int ridges = 8;
  float groove = 0.16f;
  float twist = 0.6f;
  // Rings of the rope per turn, and points round each ring.
  int ringsPerTurn = 40, ringPoints = 48;

  // Where the rope's middle is at t (any t, the tail's and the peak's too).
  engine::Vec3 At(float t) const;
  float Thickness(float t) const;
  float Start() const { return -tail; }
  float End() const { return 1 + peakLength; }
};

// The whole swirl as one mesh of that name.
std::shared_ptr<engine::Mesh> PipedSwirlMesh(const PipedSwirl& swirl, const std::string& name = "Piped Cream");
// The swirl cut at the given values of t into one piece more than there are cuts (a cut that
// does not rise or lies outside Start()..End() is left out), each closed on its own (a flat end where it was cut), all sharing the whole's normals so
// the laid pieces meet without a seam.
std::vector<std::shared_ptr<engine::Mesh>> PipedSwirlPieces(const PipedSwirl& swirl, const std::vector<float>& cuts);

}  // namespace content::levels
