// The pictures of the unlock track entries that grant a stage, a level kind or a tool group
// ("Tracks/SnowCone"): 128 x 128 on a clear ground, each built from a few shapes given by their
// signed distance (negative inside), edges smoothed over a pixel. Entries that grant an item
// show the item's own icon instead.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vec2;

namespace {

constexpr int kSize = 128;
constexpr float kPixel = 2.0f / kSize;  // one pixel in the -1..1 square

// Signed distance of a point of the -1..1 square (y up) to a shape.
using Shape = std::function<float(Vec2 p)>;

Shape Disc(Vec2 c, float r) {
  return [c, r](Vec2 p) { return glm::length(p - c) - r; };
}
// A box of half size `half` with corners rounded by r, turned by `degrees` about its centre.
Shape Rounded(Vec2 c, Vec2 half, float r, float degrees = 0) {
  float a = glm::radians(degrees);
  return [c, half, r, a](Vec2 p) {
    Vec2 d = p - c;
    Vec2 q(std::cos(a) * d.x + std::sin(a) * d.y, -std::sin(a) * d.x + std::cos(a) * d.y);
    Vec2 e = glm::abs(q) - half + Vec2(r);
    return glm::length(glm::max(e, Vec2(0))) + std::min(std::max(e.x, e.y), 0.0f) - r;
  };
}
// A stroke of width 2r from a to b.
Shape Stroke(Vec2 a, Vec2 b, float r) {
  return [a, b, r](Vec2 p) {
    Vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - r;
  };
}
// A convex polygon, corners counter-clockwise (near its edges the distance is exact).
Shape Polygon(std::vector<Vec2> corners) {
  return [corners = std::move(corners)](Vec2 p) {
    float d = -1e9f;
    for (size_t i = 0; i < corners.size(); ++i) {
      Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
      Vec2 n = glm::normalize(Vec2(b.y - a.y, a.x - b.x));
      d = std::max(d, glm::dot(p - a, n));
    }
    return d;
  };
}
Shape Union(std::initializer_list<Shape> shapes) {
  return [list = std::vector<Shape>(shapes)](Vec2 p) {
    float d = 1e9f;
    for (const Shape& s : list) d = std::min(d, s(p));
    return d;
  };
}
Shape Intersect(Shape a, Shape b) {
  return [a, b](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape Minus(Shape a, Shape b) {
  return [a, b](Vec2 p) { return std::max(a(p), -b(p)); };
}
// The shape grown by w: its outline as a darker rim under it.
Shape Grown(Shape s, float w) {
  return [s, w](Vec2 p) { return s(p) - w; };
}

using Paint = std::function<Color(Vec2 p)>;
Paint Flat(Color c) {
  return [c](Vec2) { return c; };
}
// Bands across the picture: colours in turn every `width` along the direction.
Paint Bands(std::vector<Color> colours, Vec2 direction, float width) {
  return [colours = std::move(colours), direction, width](Vec2 p) {
    float t = std::floor(glm::dot(p, direction) / width);
    int i = static_cast<int>(t) % static_cast<int>(colours.size());
    return colours[static_cast<size_t>(i < 0 ? i + static_cast<int>(colours.size()) : i)];
  };
}

struct Layer {
  Shape shape;
  Paint paint;
};

Color Rim(Color c) { return Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a); }

// A shape in one colour with its darker rim.
void Outlined(std::vector<Layer>& layers, const Shape& shape, Color colour, float rim = 0.035f) {
  layers.push_back({Grown(shape, rim), Flat(Rim(colour))});
  layers.push_back({shape, Flat(colour)});
}

std::shared_ptr<engine::Sprite> Draw(const std::vector<Layer>& layers) {
  auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, Color(0));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Vec2 p((x + 0.5f) / kSize * 2 - 1, (y + 0.5f) / kSize * 2 - 1);
      Color out(0);  // premultiplied
      for (const Layer& l : layers) {
        float cover = std::clamp(0.5f - l.shape(p) / kPixel, 0.0f, 1.0f);
        if (cover <= 0) continue;
        Color c = l.paint(p);
        float a = cover * c.a;
        out = Color(c.r * a, c.g * a, c.b * a, a) + out * (1 - a);
      }
      Color c = out.a > 0 ? Color(out.r / out.a, out.g / out.a, out.b / out.a, out.a) : Color(0);
      std::uint8_t* px = &texture->pixels()[(static_cast<size_t>(y) * kSize + x) * 4];
      for (int i = 0; i < 4; ++i) px[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255 + 0.5f);
    }
  texture->Apply();
  return engine::Sprite::FromTexture(texture);
}

const Color kCream(1.0f, 0.96f, 0.88f, 1);
const Color kPink(1.0f, 0.55f, 0.7f, 1);
const Color kWaffle(0.9f, 0.64f, 0.32f, 1);
const Color kChocolate(0.45f, 0.26f, 0.14f, 1);
const Color kMint(0.55f, 0.88f, 0.75f, 1);
const Color kSky(0.45f, 0.72f, 1.0f, 1);
const Color kSteel(0.78f, 0.8f, 0.84f, 1);
const Color kWood(0.8f, 0.6f, 0.38f, 1);

// A waffle cone (tip at the bottom) with its criss-cross pattern.
void Cone(std::vector<Layer>& layers, Vec2 top, float halfWidth, float tipY) {
  Shape cone = Polygon({{top.x - halfWidth, top.y}, {top.x, tipY}, {top.x + halfWidth, top.y}});
  layers.push_back({Grown(cone, 0.035f), Flat(Rim(kWaffle))});
  layers.push_back({cone, [](Vec2 p) {
                      bool line = std::fmod(std::abs(p.x + p.y) + 10, 0.2f) < 0.03f ||
                                  std::fmod(std::abs(p.x - p.y) + 10, 0.2f) < 0.03f;
                      return line ? Rim(kWaffle) : kWaffle;
                    }});
}

// Toppings: a shaker with holes in its lid and sprinkles falling out.
std::shared_ptr<engine::Sprite> Toppings() {
  std::vector<Layer> l;
  Outlined(l, Rounded({-0.08f, -0.2f}, {0.4f, 0.52f}, 0.15f, 15), kPink);
  Outlined(l, Rounded({0.06f, 0.4f}, {0.4f, 0.14f}, 0.08f, 15), kSteel);
  for (float x : {-0.15f, 0.05f, 0.25f})
    l.push_back({Disc(Vec2(x + 0.05f, 0.4f + x * 0.25f), 0.045f), Flat(Rim(kSteel))});
  const Color sprinkles[] = {{1, 0.85f, 0.2f, 1}, kSky, {0.4f, 0.85f, 0.4f, 1}, {1, 0.35f, 0.35f, 1}};
  const Vec2 at[] = {{0.52f, 0.72f}, {0.7f, 0.5f}, {0.38f, 0.84f}, {0.76f, 0.78f}, {0.6f, 0.28f}};
  for (int i = 0; i < 5; ++i) {
    Vec2 c = at[i];
    Vec2 d = Vec2(std::cos(i * 1.3f), std::sin(i * 1.3f)) * 0.07f;
    l.push_back({Stroke(c - d, c + d, 0.035f), Flat(sprinkles[i % 4])});
  }
  return Draw(l);
}

// Snow cone: a striped paper cup with a dome of shaved ice in two syrups.
std::shared_ptr<engine::Sprite> SnowCone() {
  std::vector<Layer> l;
  Shape dome = Intersect(Disc({0, -0.05f}, 0.62f), Rounded({0, 0.4f}, {0.7f, 0.46f}, 0));
  l.push_back({Grown(dome, 0.035f), Flat(Rim(kSky))});
  l.push_back({dome, [](Vec2 p) { return p.x < 0.08f * std::sin(p.y * 9) ? Color(1, 0.35f, 0.45f, 1) : kSky; }});
  for (Vec2 c : {Vec2(-0.3f, 0.25f), Vec2(0.1f, 0.4f), Vec2(0.35f, 0.15f), Vec2(-0.05f, 0.1f)})
    l.push_back({Disc(c, 0.05f), Flat(Color(1, 1, 1, 0.8f))});
  Shape cup = Polygon({{-0.62f, -0.02f}, {-0.42f, -0.9f}, {0.42f, -0.9f}, {0.62f, -0.02f}});
  l.push_back({Grown(cup, 0.035f), Flat(Rim(kCream))});
  l.push_back({cup, Bands({kCream, kMint}, {1, 0}, 0.2f)});
  return Draw(l);
}

// Spatulas: two spatulas crossed.
std::shared_ptr<engine::Sprite> Spatulas() {
  std::vector<Layer> l;
  for (float side : {-1.0f, 1.0f}) {
    float angle = side * 30;
    Vec2 blade(side * 0.3f, 0.42f);
    Vec2 dir(-std::sin(glm::radians(angle)), -std::cos(glm::radians(angle)));
    Outlined(l, Stroke(blade + dir * 0.3f, blade + dir * 1.2f, 0.08f), kWood);
    Outlined(l, Rounded(blade, {0.24f, 0.32f}, 0.1f, angle), kSteel);
    l.push_back({Rounded(blade + Vec2(0, 0.05f), {0.1f, 0.18f}, 0.05f, angle), Flat(Color(1, 1, 1, 0.35f))});
  }
  return Draw(l);
}

// Popsicle: a two-tone bar on its stick, with a bite taken out.
std::shared_ptr<engine::Sprite> Popsicle() {
  std::vector<Layer> l;
  Outlined(l, Rounded({0, -0.72f}, {0.1f, 0.24f}, 0.09f), kWood);
  Shape bar = Minus(Rounded({0, 0.12f}, {0.42f, 0.68f}, 0.36f), Disc({0.42f, 0.72f}, 0.16f));
  l.push_back({Grown(bar, 0.035f), Flat(Rim(kPink))});
  l.push_back({bar, [](Vec2 p) { return p.y > 0.1f ? kPink : Color(1, 0.8f, 0.35f, 1); }});
  l.push_back({Rounded({-0.2f, 0.3f}, {0.06f, 0.28f}, 0.06f), Flat(Color(1, 1, 1, 0.45f))});
  return Draw(l);
}

// Ice cream: two scoops on a waffle cone.
std::shared_ptr<engine::Sprite> IceCream() {
  std::vector<Layer> l;
  Cone(l, {0, 0.05f}, 0.5f, -0.95f);
  Outlined(l, Disc({0, 0.62f}, 0.33f), kMint);
  Outlined(l, Disc({0, 0.22f}, 0.42f), kPink);
  l.push_back({Disc({-0.17f, 0.36f}, 0.08f), Flat(Color(1, 1, 1, 0.5f))});
  return Draw(l);
}

// Waffle: a square waffle with its pockets and a swirl of cream.
std::shared_ptr<engine::Sprite> Waffle() {
  std::vector<Layer> l;
  Shape waffle = Rounded({0, -0.15f}, {0.72f, 0.62f}, 0.12f, -6);
  l.push_back({Grown(waffle, 0.035f), Flat(Rim(kWaffle))});
  l.push_back({waffle, [](Vec2 p) {
                 bool ridge = std::fmod(p.x + 10.03f, 0.3f) < 0.07f || std::fmod(p.y + 10.03f, 0.3f) < 0.07f;
                 return ridge ? kWaffle : Rim(Color(kWaffle.r * 1.3f, kWaffle.g * 1.3f, kWaffle.b * 1.3f, 1));
               }});
  Outlined(l, Union({Disc({-0.15f, 0.42f}, 0.22f), Disc({0.18f, 0.42f}, 0.2f), Disc({0.02f, 0.62f}, 0.18f)}), kCream);
  Outlined(l, Disc({0.05f, 0.82f}, 0.09f), Color(0.9f, 0.15f, 0.25f, 1));
  return Draw(l);
}

// Dipping: a cone whose scoop was dipped in chocolate, dripping.
std::shared_ptr<engine::Sprite> Dipping() {
  std::vector<Layer> l;
  Cone(l, {0, -0.05f}, 0.5f, -0.95f);
  Outlined(l, Disc({0, 0.3f}, 0.45f), kCream);
  Shape dip = Union({Intersect(Disc({0, 0.3f}, 0.45f), Rounded({0, 0.62f}, {0.6f, 0.3f}, 0)),
                     Stroke({-0.3f, 0.35f}, {-0.3f, 0.18f}, 0.07f), Stroke({0.02f, 0.35f}, {0.02f, 0.08f}, 0.08f),
                     Stroke({0.3f, 0.35f}, {0.3f, 0.22f}, 0.06f)});
  l.push_back({dip, Flat(kChocolate)});
  l.push_back({Disc({-0.16f, 0.55f}, 0.07f), Flat(Color(1, 1, 1, 0.4f))});
  return Draw(l);
}

// Hands: a glove, fingers up.
std::shared_ptr<engine::Sprite> Hands() {
  std::vector<Layer> l;
  Color glove(0.55f, 0.7f, 1.0f, 1);
  Shape hand = Union({Rounded({0.02f, -0.2f}, {0.36f, 0.4f}, 0.18f), Stroke({-0.27f, 0.05f}, {-0.3f, 0.55f}, 0.1f),
                      Stroke({-0.07f, 0.1f}, {-0.08f, 0.75f}, 0.1f), Stroke({0.13f, 0.1f}, {0.14f, 0.72f}, 0.1f),
                      Stroke({0.32f, 0.05f}, {0.36f, 0.5f}, 0.09f), Stroke({0.3f, -0.3f}, {0.68f, 0.02f}, 0.11f)});
  Outlined(l, hand, glove);
  Outlined(l, Rounded({0.02f, -0.72f}, {0.38f, 0.12f}, 0.06f), Color(0.95f, 0.95f, 0.98f, 1));
  return Draw(l);
}

// Cups: a paper serving cup, striped, with a rolled rim.
std::shared_ptr<engine::Sprite> Cups() {
  std::vector<Layer> l;
  Shape cup = Polygon({{-0.62f, 0.55f}, {-0.45f, -0.85f}, {0.45f, -0.85f}, {0.62f, 0.55f}});
  l.push_back({Grown(cup, 0.035f), Flat(Rim(kPink))});
  l.push_back({cup, Bands({kPink, kCream}, {0.7f, 0.7f}, 0.17f)});
  Outlined(l, Rounded({0, 0.6f}, {0.7f, 0.08f}, 0.07f), kCream);
  return Draw(l);
}

const bool registered = [] {
  engine::Assets<engine::Sprite>::Register("Tracks/Toppings", Toppings);
  engine::Assets<engine::Sprite>::Register("Tracks/SnowCone", SnowCone);
  engine::Assets<engine::Sprite>::Register("Tracks/Spatulas", Spatulas);
  engine::Assets<engine::Sprite>::Register("Tracks/Popsicle", Popsicle);
  engine::Assets<engine::Sprite>::Register("Tracks/IceCream", IceCream);
  engine::Assets<engine::Sprite>::Register("Tracks/Waffle", Waffle);
  engine::Assets<engine::Sprite>::Register("Tracks/Dipping", Dipping);
  engine::Assets<engine::Sprite>::Register("Tracks/Hands", Hands);
  engine::Assets<engine::Sprite>::Register("Tracks/Cups", Cups);
  return true;
}();

}  // namespace
