// The painter's own shapes visit only the pixels near them; each must come out exactly as the same
// distance painted over every pixel, soft edge included, also where it leaves the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "content/ui/SpritePainter.h"

namespace content::ui {
namespace {

using engine::Vec2;

// How many of the two pictures' bytes differ (the pictures are the same size).
int Differing(const SpritePainter& a, const SpritePainter& b) {
  const std::vector<std::uint8_t> x = a.ToSprite("A")->texture->pixels(), y = b.ToSprite("B")->texture->pixels();
  int n = 0;
  for (size_t i = 0; i < x.size(); ++i) n += x[i] != y[i];
  return n;
}

TEST(SpritePainterTest, EachShapeMatchesItsDistanceOverEveryPixel) {
  const std::vector<Vec2> star = {{60, 120}, {70, 80}, {110, 70}, {72, 58}, {90, 10}, {60, 44}, {20, 12}, {40, 60}};
  const std::vector<Vec2> bend = {{-10, 20}, {50, 90}, {70, 30}, {130, 100}};
  struct Case {
    const char* name;
    std::function<void(SpritePainter&, const Color&)> shape;
    std::function<float(Vec2)> sdf;
  };
  const Case cases[] = {
      {"disc",
       [](SpritePainter& p, const Color& c) {
         p.Disc({40, 50}, 23.3f, c);
       },
       [](Vec2 q) {
         return Sdf::Disc(q, {40, 50}, 23.3f);
       }},
      {"disc over the edge",
       [](SpritePainter& p, const Color& c) {
         p.Disc({120, 4}, 30, c);
       },
       [](Vec2 q) {
         return Sdf::Disc(q, {120, 4}, 30);
       }},
      {"ring",
       [](SpritePainter& p, const Color& c) {
         p.Ring({64, 60}, 40, 7, c);
       },
       [](Vec2 q) {
         return std::abs(Sdf::Disc(q, {64, 60}, 40)) - 3.5f;
       }},
      // The distance is in units of the smaller radius: its soft edge is widest along the larger.
      {"long flat ellipse",
       [](SpritePainter& p, const Color& c) {
         p.Ellipse({64, 70}, {54, 6}, c);
       },
       [](Vec2 q) { return (glm::length((q - Vec2(64, 70)) / Vec2(54, 6)) - 1) * 6; }},
      {"tall ellipse",
       [](SpritePainter& p, const Color& c) {
         p.Ellipse({30, 64}, {3.5f, 50}, c);
       },
       [](Vec2 q) { return (glm::length((q - Vec2(30, 64)) / Vec2(3.5f, 50)) - 1) * 3.5f; }},
      {"round rect",
       [](SpritePainter& p, const Color& c) {
         p.RoundRect({10.3f, 20}, {90, 61.7f}, 12, c);
       },
       [](Vec2 q) {
         return Sdf::RoundRect(q, {10.3f, 20}, {90, 61.7f}, 12);
       }},
      {"line",
       [](SpritePainter& p, const Color& c) {
         p.Line({100, 12}, {20.5f, 90}, 9, c);
       },
       [](Vec2 q) {
         return Sdf::Segment(q, {100, 12}, {20.5f, 90}, 9);
       }},
      {"polyline", [&](SpritePainter& p, const Color& c) { p.Polyline(bend, 6, c); },
       [&](Vec2 q) {
         float d = 1e9f;
         for (size_t i = 1; i < bend.size(); ++i) d = std::min(d, Sdf::Segment(q, bend[i - 1], bend[i], 6));
         return d;
       }},
      {"polygon", [&](SpritePainter& p, const Color& c) { p.Polygon(star, c); },
       [&](Vec2 q) { return Sdf::Polygon(q, star); }},
  };
  const Color colour(0.9f, 0.4f, 0.2f, 0.8f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Over a picture already drawn, so that the blend of every touched pixel shows.
    SpritePainter near(128, 128), every(128, 128);
    for (SpritePainter* p : {&near, &every}) p->Disc({64, 64}, 50, Color(0.2f, 0.6f, 0.9f, 0.5f));
    c.shape(near, colour);
    every.Shape(c.sdf, colour);
    EXPECT_EQ(Differing(near, every), 0);
  }
}

}  // namespace
}  // namespace content::ui
