/*
 * Turns a mold type's name into flat geometry. OutlineRadius gives a polar radius, and both the
 * whole loop and the quarters sample it, so they follow the same curve. A quarter starts as a fan
 * from the origin, its area centre is found, and its points are then shrunk and re-expressed
 * around that centre. Nothing is cached: Quarter samples its arc twice, once for the centre and
 * once for the points.
 */
#include "content/levels/waffle/WaffleShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"

namespace content::waffle {

using engine::Vec2;
constexpr float kPi = 3.14159265f;

namespace {
// A bump of the height at the angle, about `width` radians wide.
float Bump(float angle, float at, float width, float height) {
  // The remainder wraps the difference into -pi..pi, so a bump has no seam: one at -pi/2 still
  // peaks for an angle of 3 pi/2.
  float d = std::remainder(angle - at, 2 * kPi) / width;
  return height * std::exp(-d * d);
}
}  // namespace

float OutlineRadius(const std::string& type, float a) {
  const float R = kWaffleRadius;
  if (type == "Pie") return R;
  if (type == "Square") {
    // A rounded square: the superellipse of exponent 6.
    float c = std::pow(std::fabs(std::cos(a)), 6.0f), s = std::pow(std::fabs(std::sin(a)), 6.0f);
    // On an axis c + s is 1 and the radius is 0.9 R; at 45 degrees it is 0.25, giving about 1.13
    // R, so the corners pass kWaffleRadius.
    return R * 0.9f / std::pow(c + s, 1.0f / 6);
  }
  if (type == "Heart") {
    // Lobes toward the far side (+z), the point toward the player (-z).
    return R * (0.78f + Bump(a, kPi * 0.3f, 0.45f, 0.2f) + Bump(a, kPi * 0.7f, 0.45f, 0.2f) +
                Bump(a, -kPi / 2, 0.28f, 0.32f) - Bump(a, kPi / 2, 0.2f, 0.12f));
  }
  if (type == "Mickey") return R * (0.72f + Bump(a, kPi * 0.25f, 0.3f, 0.32f) + Bump(a, kPi * 0.75f, 0.3f, 0.32f));
  if (type == "Cat") return R * (0.8f + Bump(a, kPi * 0.33f, 0.13f, 0.3f) + Bump(a, kPi * 0.67f, 0.13f, 0.3f));
  if (type == "Smiley") return R * (0.95f - 0.04f * std::cos(12 * a));
  engine::Log::Error("waffle molds: no outline for '" + type + "'; a round one is used");
  return R;
}

std::vector<Vec2> Outline(const std::string& type, int samples) {
  std::vector<Vec2> points;
  for (int i = 0; i < samples; ++i) {
    // Dividing by samples leaves out 2 pi, so the first point is not repeated at the end.
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(samples);
    float r = OutlineRadius(type, a);
    points.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return points;
}

namespace {
std::vector<Vec2> RawQuarter(const std::string& type, int q) {
  std::vector<Vec2> points{{0, 0}};
  constexpr int kArc = 24;
  // Both ends are included, so neighbouring quarters meet on the same cut.
  for (int i = 0; i <= kArc; ++i) {
    float a = kPi / 2 * (static_cast<float>(q) + static_cast<float>(i) / kArc);
    float r = OutlineRadius(type, a);
    points.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return points;
}
}  // namespace

Vec2 QuarterCentre(const std::string& type, int q) {
  // The area centre of the fan of triangles from the origin.
  std::vector<Vec2> p = RawQuarter(type, q);
  Vec2 sum(0);
  float area = 0;
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    float a = 0.5f * (p[i].x * p[i + 1].y - p[i + 1].x * p[i].y);
    sum += a * (p[i] + p[i + 1]) / 3.0f;
    area += a;
  }
  return area > 0 ? sum / area : Vec2(0);
}

std::vector<Vec2> Quarter(const std::string& type, int q, float inset) {
  const Vec2 c = QuarterCentre(type, q);
  std::vector<Vec2> p = RawQuarter(type, q);
  for (Vec2& v : p) {
    Vec2 d = v - c;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A point nearer than the inset lands on the centre instead of crossing it; 0.5 away with an
    // inset of 0.1 keeps 0.8.
    float keep = len > inset ? (len - inset) / len : 0;
    v = d * keep;
  }
  return p;
}

}  // namespace content::waffle
