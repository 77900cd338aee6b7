// CPU-side RGBA8 image that renderers upload on demand; `version` tells them when to re-upload.
// A sprite is a region of a texture.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

class Texture2D {
 public:
  Texture2D(int width, int height, Color fill = Colors::White);
  Texture2D(const Texture2D&) = default;
  Texture2D& operator=(const Texture2D&) = default;
  ~Texture2D();
  // A texture of the size whose pixel (x, y) is fn(x, y).
  static std::shared_ptr<Texture2D> Create(int width, int height, const std::function<Color(int x, int y)>& fn);

  std::string name;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;
  int width() const { return width_; }
  int height() const { return height_; }
  // Clamped at the borders; y = 0 is the bottom row.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // Bilinear, u and v in 0..1.
  Color GetPixelBilinear(float u, float v) const;
  // Row-major RGBA, bottom row first.
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  void Resize(int width, int height);
  // Marks pixel changes for upload.
  void Apply();
  std::uint64_t version() const { return version_; }

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(const Vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

struct Sprite {
  std::shared_ptr<Texture2D> texture;
  Rect rect;  // in texture pixels
  // Sliced borders in pixels: left, bottom, right, top.
  Vec4 border{0};
  std::string name;
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture);
};

}  // namespace engine
