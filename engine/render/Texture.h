// CPU-side image that renderers upload on demand; `version` tells them when to re-upload.
// RGBA, 8 bits a channel, or a single 8-bit alpha channel (coverage: glyph atlases), which
// reads as white with that alpha. A sprite is a region of a texture.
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
enum class TextureFormat { RGBA32, Alpha8 };

class Texture2D {
 public:
  Texture2D(int width, int height, Color fill = Colors::White);
  // Alpha8 keeps only the fill's alpha.
  Texture2D(int width, int height, TextureFormat format, Color fill = Colors::Clear);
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
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
  // Clamped at the borders; y = 0 is the bottom row.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // Bilinear, u and v in 0..1.
  Color GetPixelBilinear(float u, float v) const;
  // Row-major, bytesPerPixel() a pixel (RGBA or alpha), bottom row first.
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Keeps the format; the pixels are cleared to zero.
  void Resize(int width, int height);
  // Marks pixel changes for upload.
  void Apply();
  std::uint64_t version() const { return version_; }

 private:
  void Fill(const Color& c);
  int width_, height_;
  TextureFormat format_ = TextureFormat::RGBA32;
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
