// The blend of a surface from a start shape into an end shape with the same vertices in the
// same order: each vertex keeps a factor per axis (0 at the start shape, 1 at the end) that only
// grows, and a weight that makes the vertices with the shortest way to go blend fastest. Plain
// data, so it can be driven and checked without a scene; the morpher components wrap it.
#pragma once
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"

namespace game {

class ShapeMorph {
 public:
  // Takes the two shapes and clears every factor. False, with a logged error, when they are
  // empty or differ in vertex count; the morph then changes nothing.
  bool Init(std::vector<engine::Vec3> start, std::vector<engine::Vec3> end);
  bool ready() const { return !start_.empty(); }
  int vertexCount() const { return static_cast<int>(start_.size()); }

  // 2 for the vertex that travels least, 1 for the one that travels most, linear between; 1 for
  // all when every vertex travels as far, to within 1 part in 10,000 (where the plain ratio
  // would be 0 / 0, or rounding noise).
  static std::vector<float> Weights(const std::vector<engine::Vec3>& start, const std::vector<engine::Vec3>& end);

  // World distance over which a touch acts. At 0 or below every vertex reads as beyond it.
  float radius = 1;

  // One deforming step around the world point: every vertex's factors grow by its weight x
  // strength x 0.001 x the curve of its nearness (1 at the point, 0 at the radius and beyond)
  // x the axis influence (horizontal on x and z, vertical on y), clamped to 0..1, and the
  // blended vertices are written into `vertices` (local space, as many as the shapes; toWorld
  // places them). Returns false, changing nothing, when the morph is not ready or `vertices`
  // is of another length.
  bool MovePoints(const engine::Vec3& point, const engine::AnimationCurve& curve, float strength, float vertical,
                  float horizontal, const engine::Mat4& toWorld, std::vector<engine::Vec3>& vertices);

  // Whether the last MovePoints moved a vertex (its first pass always counts), so the mesh's
  // normals and bounds need doing again.
  bool changed() const { return changed_; }

  // Mean over the vertices of (fx + fy + fz) / 3: 0 untouched, 1 at the end shape.
  float Progress() const;

  const std::vector<engine::Vec3>& factors() const { return factors_; }
  const std::vector<float>& weights() const { return weights_; }
  const std::vector<engine::Vec3>& startVertices() const { return start_; }
  const std::vector<engine::Vec3>& endVertices() const { return end_; }

 private:
  std::vector<engine::Vec3> start_, end_, factors_;
  std::vector<float> weights_;
  bool written_ = false;  // every vertex has been written once
  bool changed_ = false;
  bool radiusReported_ = false;
};

// An after-touch flow: steps of fading strength around one point, one per frame, until its
// duration has passed. A duration of 0 or less is over before its first step.
struct MorphFlow {
  float duration = 0;
  float strength = 0;
  float vertical = 0, horizontal = 0;
  float t = 0;
  bool over() const { return !(t < duration); }
  // The strength of the next step: strength x (1 - t / duration).
  float StepStrength() const { return over() ? 0.0f : strength * (1 - t / duration); }
  void Advance(float dt) { t += dt; }
};

}  // namespace game
