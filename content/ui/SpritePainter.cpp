/*
 * Paints shapes into a buffer of colours and hands the result over as a sprite. A drawing call
 * describes its shape as a signed distance and works out a box that holds it; Fill turns the
 * distance into coverage for the pixels of that box, and Blend lays the colour over what is there.
 * The order of calls therefore matters: Cut and Tint change just what was drawn before them, and
 * ToSprite takes the picture as it stands.
 */
#include "content/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content::ui {

namespace Sdf {

float Disc(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// Measures to a box shrunk by radius on each side, then takes radius off, which rounds the
// corners. In the middle of a 10 by 10 box with radius 2, q is (-3, -3) and the result -3 - 2 =
// -5. The radius should not exceed half the shorter side.
float RoundRect(Vec2 p, Vec2 min, Vec2 max, float radius) {
  Vec2 centre = (min + max) * 0.5f;
  Vec2 half = (max - min) * 0.5f - Vec2(radius);
  Vec2 q = glm::abs(p - centre) - half;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
  Vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // The clamp gives the round ends; where a and b coincide, t is 0 and the shape is a disc.
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t)) - thickness * 0.5f;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  if (v.size() < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // All three true or all three false means that the edge crosses a horizontal ray from p, and
    // each crossing flips inside.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

}  // namespace Sdf

SpritePainter::SpritePainter(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), Color(1, 1, 1, 0)) {}

void SpritePainter::Blend(int x, int y, const Color& c, float coverage) {
  Color& dst = pixels_[static_cast<size_t>(y * width_ + x)];
  float a = c.a * coverage;
  float outA = a + dst.a * (1 - a);
  if (outA <= 0) return;
  // Stored colours do not have alpha multiplied in, hence the division, which the return above
  // keeps from being by zero. Over an empty pixel the result is c's colour with alpha a; an opaque
  // c at half coverage over an opaque pixel mixes the two evenly.
  Color out = (c * a + dst * (dst.a * (1 - a))) / outA;
  out.a = outA;
  dst = out;
}

void SpritePainter::Shape(const std::function<float(Vec2)>& sdf, const Color& colour) {
  Fill(sdf, colour, {0, 0}, {static_cast<float>(width_), static_cast<float>(height_)});
}

// Only the pixels whose centres lie in the box (widened by a pixel against rounding): outside it
// the shape's distance is over half a pixel, which covers nothing, so the picture is the same as
// from a pass over every pixel.
template <class Distance>
void SpritePainter::Fill(const Distance& sdf, const Color& colour, Vec2 min, Vec2 max) {
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
  const int x1 = std::min(width_, static_cast<int>(std::ceil(max.x)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(max.y)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // A pixel centre on the edge gives 0.5, half a pixel inside gives 1 and half a pixel outside
      // 0, so the edge fades over one pixel.
      float coverage = std::clamp(0.5f - sdf(Vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, colour, coverage);
    }
}

void SpritePainter::Cut(const std::function<float(Vec2)>& sdf) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float coverage = std::clamp(0.5f - sdf(Vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
      pixels_[static_cast<size_t>(y * width_ + x)].a *= 1 - coverage;
    }
}

// Each shape is filled over its bounds grown by the half pixel its soft edge reaches.

namespace {
// Needs at least one point; both callers have checked for more.
std::pair<Vec2, Vec2> BoundsOf(const std::vector<Vec2>& points) {
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 q : points) lo = glm::min(lo, q), hi = glm::max(hi, q);
  return {lo, hi};
}
}  // namespace

void SpritePainter::Disc(Vec2 centre, float radius, const Color& colour) {
  Vec2 reach(radius + 0.5f);
  Fill([=](Vec2 p) { return Sdf::Disc(p, centre, radius); }, colour, centre - reach, centre + reach);
}

void SpritePainter::Ring(Vec2 centre, float radius, float thickness, const Color& colour) {
  Vec2 reach(std::abs(radius) + std::abs(thickness) * 0.5f + 0.5f);
  // The radius runs to the middle of the band: 10 with a thickness of 4 covers 8 to 12 from the
  // centre.
  Fill([=](Vec2 p) { return std::abs(Sdf::Disc(p, centre, radius)) - thickness * 0.5f; }, colour, centre - reach,
       centre + reach);
}

void SpritePainter::Ellipse(Vec2 centre, Vec2 radii, const Color& colour) {
  float r = std::min(radii.x, radii.y);
  auto sdf = [=](Vec2 p) { return (glm::length((p - centre) / radii) - 1) * r; };
  // The box below divides by r, so without a positive r the whole picture is gone over instead.
  if (!(r > 0)) return Shape(sdf, colour);
  // The distance is scaled by the smaller radius, so its half pixel reaches further along the larger.
  Vec2 reach = glm::abs(radii) * (1 + 0.5f / r);
  Fill(sdf, colour, centre - reach, centre + reach);
}

void SpritePainter::RoundRect(Vec2 min, Vec2 max, float radius, const Color& colour) {
  Fill([=](Vec2 p) { return Sdf::RoundRect(p, min, max, radius); }, colour, min - Vec2(0.5f), max + Vec2(0.5f));
}

void SpritePainter::Line(Vec2 a, Vec2 b, float thickness, const Color& colour) {
  Vec2 reach(std::abs(thickness) * 0.5f + 0.5f);
  Fill([=](Vec2 p) { return Sdf::Segment(p, a, b, thickness); }, colour, glm::min(a, b) - reach,
       glm::max(a, b) + reach);
}

void SpritePainter::Polyline(const std::vector<Vec2>& points, float thickness, const Color& colour) {
  if (points.size() < 2) return;
  const Vec2 reach(std::abs(thickness) * 0.5f + 0.5f);
  const auto [lo, hi] = BoundsOf(points);
  Fill(
      [&](Vec2 p) {
        // The nearest segment decides, so the whole line is blended once and a see-through colour
        // does not double up at the joints, as it would with one Line call per segment.
        float d = 1e9f;
        for (size_t i = 1; i < points.size(); ++i)
          d = std::min(d, Sdf::Segment(p, points[i - 1], points[i], thickness));
        return d;
      },
      colour, lo - reach, hi + reach);
}

void SpritePainter::Polygon(const std::vector<Vec2>& points, const Color& colour) {
  if (points.size() < 3) return;
  const auto [lo, hi] = BoundsOf(points);
  Fill([&](Vec2 p) { return Sdf::Polygon(p, points); }, colour, lo - Vec2(0.5f), hi + Vec2(0.5f));
}

void SpritePainter::Tint(const std::function<Color(Vec2)>& fn) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Color& c = pixels_[static_cast<size_t>(y * width_ + x)];
      if (c.a <= 0) continue;
      Color m = fn(Vec2(x + 0.5f, y + 0.5f));
      c = Color(c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a);
    }
}

std::shared_ptr<engine::Sprite> SpritePainter::ToSprite(const std::string& name, engine::Vec4 border) const {
  auto texture = engine::Texture2D::Create(
      width_, height_, [this](int x, int y) { return pixels_[static_cast<size_t>(y * width_ + x)]; });
  texture->name = name;
  // Keeps filtering at the border from mixing in pixels of the opposite edge.
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  auto sprite = engine::Sprite::FromTexture(texture);
  sprite->name = name;
  sprite->border = border;
  return sprite;
}

}  // namespace content::ui
