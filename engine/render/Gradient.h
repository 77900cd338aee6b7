// Colour over 0..1 from colour keys and alpha keys (blended linearly), and the start-colour
// choice of a particle: a colour, a random pick between two colours or two gradients, ...
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
  Color color{1, 1, 1, 1};  // alpha ignored
  float time = 0;           // 0..1
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

class Gradient {
 public:
  Gradient() = default;
  // From colour keys alone: each key's alpha becomes an alpha key at the same time.
  Gradient(std::vector<GradientColorKey> colors);
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  // Two keys, at 0 and 1.
  static Gradient TwoColors(const Color& from, const Color& to);

  // Keys are kept sorted by time. Without keys the colour is white, the alpha 1.
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  // Holds the first and last keys beyond their times.
  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

enum class GradientMode { Color, TwoColors, Gradient, TwoGradients };

struct MinMaxGradient {
  GradientMode mode = GradientMode::Color;
  Color color{1, 1, 1, 1};
  Color colorMin{1, 1, 1, 1}, colorMax{1, 1, 1, 1};
  Gradient gradient;
  Gradient gradientMin, gradientMax;

  MinMaxGradient() = default;
  MinMaxGradient(const Color& c) : color(c) {}
  MinMaxGradient(const Color& a, const Color& b) : mode(GradientMode::TwoColors), colorMin(a), colorMax(b) {}
  MinMaxGradient(const Gradient& g) : mode(GradientMode::Gradient), gradient(g) {}
  MinMaxGradient(const Gradient& a, const Gradient& b) : mode(GradientMode::TwoGradients), gradientMin(a), gradientMax(b) {}

  // `time` is where the gradients are read (the system's progress through its duration);
  // `random` in 0..1 blends between the two ends of the random modes.
  Color Evaluate(float time, float random) const;
};

}  // namespace engine
