/*
 * Blends vertices from start_ towards end_ by per-axis factors that touches raise. Init has to
 * succeed first; an empty start_ is what marks the morph as not ready. MovePoints raises the
 * factors by distance to the touch and rewrites the caller's array, and Progress averages them.
 * Its first pass writes every vertex; later ones skip those whose factors did not change, so the
 * caller must hand back the same array each time.
 */
#include "game/tools/ShapeMorph.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace game {

using engine::Vec3;

// Old data is cleared before the check, so a failed Init leaves an empty morph, not the previous
// shapes.
bool ShapeMorph::Init(std::vector<Vec3> start, std::vector<Vec3> end) {
  start_.clear();
  end_.clear();
  factors_.clear();
  weights_.clear();
  written_ = false;
  if (start.empty() || start.size() != end.size()) {
    engine::Log::Error("ShapeMorph: start and end shapes of " + std::to_string(start.size()) + " and " +
                       std::to_string(end.size()) + " vertices cannot be blended");
    return false;
  }
  // Has to come before the moves below, which give the arguments' contents away.
  weights_ = Weights(start, end);
  start_ = std::move(start);
  end_ = std::move(end);
  factors_.assign(start_.size(), Vec3(0));
  return true;
}

std::vector<float> ShapeMorph::Weights(const std::vector<Vec3>& start, const std::vector<Vec3>& end) {
  size_t n = std::min(start.size(), end.size());
  std::vector<float> d(n);
  float dmin = std::numeric_limits<float>::infinity(), dmax = -std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < n; ++i) {
    d[i] = glm::length(end[i] - start[i]);
    dmin = std::min(dmin, d[i]);
    dmax = std::max(dmax, d[i]);
  }
  std::vector<float> w(n, 1.0f);
  // Travels equal but for rounding count as equal: the ratio of two roundings means nothing.
  float span = dmax - dmin;
  // Also catches shapes that do not differ at all: 0 > 0 is false, so nothing is divided by zero.
  if (!(span > 1e-4f * dmax)) return w;
  // Travels of 1, 2 and 3 get weights 2, 1.5 and 1.
  for (size_t i = 0; i < n; ++i) w[i] = 2 - (d[i] - dmin) / span;
  return w;
}

bool ShapeMorph::MovePoints(const Vec3& point, const engine::AnimationCurve& curve, float strength, float vertical,
                            float horizontal, const engine::Mat4& toWorld, std::vector<Vec3>& vertices) {
  if (!ready() || vertices.size() != start_.size()) return false;
  bool hasRadius = radius > 0 && std::isfinite(radius);
  if (!hasRadius && !radiusReported_) {
    radiusReported_ = true;
    engine::Log::Warning("ShapeMorph: touch radius " + std::to_string(radius) + " reaches no vertex");
  }
  // Used for every vertex out of reach, so a curve above 0 at its start moves the whole surface.
  const float far = curve.Evaluate(0);
  const float r2 = hasRadius ? radius * radius : 0;
  const float scale = strength * 0.001f;
  changed_ = !written_;  // the first pass counts as a change: normals are made from it
  for (size_t i = 0; i < start_.size(); ++i) {
    // A vertex at the end shape on every axis stays there, however near the touch.
    if (written_ && factors_[i] == Vec3(1)) continue;
    Vec3 world = Vec3(toWorld * engine::Vec4(vertices[i], 1));
    Vec3 off = world - point;
    float d2 = glm::dot(off, off);
    float c = far;
    // At radius 2, a vertex 0.5 away has nearness 1 - 0.25 = 0.75.
    if (d2 < r2) c = curve.Evaluate(engine::Mathf::Clamp01(1 - std::sqrt(d2) / radius));
    float k = weights_[i] * scale * c;
    // Factors never shrink, so a step that is not finite must not get into one; it counts as none.
    if (!std::isfinite(k)) k = 0;
    Vec3& f = factors_[i];
    // Factors only grow: a negative strength or influence leaves them be.
    float dh = std::max(k * horizontal, 0.0f), dv = std::max(k * vertical, 0.0f);
    if (dh > 0 || dv > 0) {
      f.x = engine::Mathf::Clamp01(f.x + dh);
      f.z = engine::Mathf::Clamp01(f.z + dh);
      f.y = engine::Mathf::Clamp01(f.y + dv);
    } else if (written_) {
      continue;  // unchanged factors give the vertex it already has
    }
    const Vec3& s = start_[i];
    const Vec3& e = end_[i];
    const Vec3 v = s + (e - s) * f;
    if (v != vertices[i]) {
      vertices[i] = v;
      changed_ = true;
    }
  }
  written_ = true;
  return true;
}

float ShapeMorph::Progress() const {
  if (factors_.empty()) return 0;
  double sum = 0;
  for (const Vec3& f : factors_) sum += (f.x + f.y + f.z) / 3.0;
  return static_cast<float>(sum / static_cast<double>(factors_.size()));
}

}  // namespace game
