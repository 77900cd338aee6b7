/*
 * Evaluates colours over time from sorted keys, and picks between fixed and random colours or
 * gradients. SetKeys sorts both key lists, which Sample relies on to find the neighbours of a
 * time. Colour and alpha are sampled separately, so their keys need not match in number or time.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<GradientColorKey> colors) {
  std::vector<GradientAlphaKey> alphas;
  // Alphas are copied out before the colours are moved away below.
  for (auto& k : colors) alphas.push_back({k.color.a, k.time});
  SetKeys(std::move(colors), std::move(alphas));
}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::TwoColors(const Color& from, const Color& to) { return Gradient({{from, 0}, {to, 1}}); }

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  // A stable sort keeps keys of equal time in the order given, so two keys at 0.5 make a hard
  // step: the first applies at 0.5, the second just after.
  std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(colors);
  alphaKeys_ = std::move(alphas);
}

namespace {
// Linear blend between the keys around t; `get` reads a key's value.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) -> decltype(get(keys[0])) {
  // Needs at least one key; Evaluate handles empty lists itself.
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      // For keys at 0.2 and 0.6, t = 0.3 gives u = 0.1 / 0.4 = 0.25, a quarter of the way.
      float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * u;
    }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
  Vec3 rgb = colorKeys_.empty() ? Vec3(1) : Sample(colorKeys_, time, [](const GradientColorKey& k) { return Vec3(k.color); });
  float a = alphaKeys_.empty() ? 1.0f : Sample(alphaKeys_, time, [](const GradientAlphaKey& k) { return k.alpha; });
  return Color(rgb, a);
}

Color MinMaxGradient::Evaluate(float time, float random) const {
  switch (mode) {
    case GradientMode::Color: return color;
    case GradientMode::TwoColors: return Lerp(colorMin, colorMax, random);
    case GradientMode::Gradient: return gradient.Evaluate(time);
    // Both gradients are read at the same time, then blended by random.
    case GradientMode::TwoGradients: return Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), random);
  }
  return color;
}

}  // namespace engine
