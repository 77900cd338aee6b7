// Draws the interface's sprites in code: soft-edged shapes given by signed distances, laid over
// one another on a transparent picture. Coordinates are pixels with y up, the origin bottom-left.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace content::ui {

using engine::Color;
using engine::Vec2;

class SpritePainter {
 public:
  SpritePainter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Any shape: sdf gives the signed distance in pixels (negative inside).
  void Shape(const std::function<float(Vec2)>& sdf, const Color& colour);
  void Disc(Vec2 centre, float radius, const Color& colour);
  void Ring(Vec2 centre, float radius, float thickness, const Color& colour);
  void Ellipse(Vec2 centre, Vec2 radii, const Color& colour);
  void RoundRect(Vec2 min, Vec2 max, float radius, const Color& colour);
  // A thick line with round ends.
  void Line(Vec2 a, Vec2 b, float thickness, const Color& colour);
  void Polyline(const std::vector<Vec2>& points, float thickness, const Color& colour);
  // Filled by the even-odd rule.
  void Polygon(const std::vector<Vec2>& points, const Color& colour);
  // Makes what lies inside the shape transparent again (holes).
  void Cut(const std::function<float(Vec2)>& sdf);
  // Every pixel already drawn multiplied by fn(pixel centre) (shading, stripes).
  void Tint(const std::function<Color(Vec2)>& fn);

  // The picture as a sprite; border: sliced borders (left, bottom, right, top) in pixels.
  std::shared_ptr<engine::Sprite> ToSprite(const std::string& name, engine::Vec4 border = engine::Vec4(0)) const;

 private:
  void Blend(int x, int y, const Color& c, float coverage);
  // Shape over the pixels of a box (min, max in pixels) outside which sdf covers nothing.
  template <class Distance>
  void Fill(const Distance& sdf, const Color& colour, Vec2 min, Vec2 max);
  int width_, height_;
  std::vector<Color> pixels_;
};

// Signed distances, for shapes the painter's own calls do not cover.
namespace Sdf {
float Disc(Vec2 p, Vec2 centre, float radius);
float RoundRect(Vec2 p, Vec2 min, Vec2 max, float radius);
float Segment(Vec2 p, Vec2 a, Vec2 b, float thickness);
float Polygon(Vec2 p, const std::vector<Vec2>& points);
}  // namespace Sdf

}  // namespace content::ui
