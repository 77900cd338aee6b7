/*
 * Stores an image as bytes and converts to and from float colours at the pixel accessors. Both
 * constructors raise the size to at least 1 x 1, as Resize does, so clamped reads have a pixel to
 * land on. Edits leave the version alone until Apply, so many of them can go out as one change.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/ResourceHooks.h"

namespace engine {

// Clamps, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
static std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

Texture2D::Texture2D(int width, int height, Color fill) : Texture2D(width, height, TextureFormat::RGBA32, fill) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, Color fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), format_(format) {
  Fill(fill);
}

// One pixel's bytes, repeated: converting every pixel on its own made large textures slow.
void Texture2D::Fill(const Color& c) {
  size_t count = static_cast<size_t>(width_) * height_;
  if (format_ == TextureFormat::Alpha8) {
    pixels_.assign(count, ToByte(c.a));
    return;
  }
  const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  pixels_.resize(count * 4);
  for (size_t i = 0; i < count; ++i) std::memcpy(&pixels_[i * 4], px, 4);
}

// Copies are reported too, each under its own address.
Texture2D::~Texture2D() { detail::NotifyReleased(this); }

void Texture2D::Apply() { version_ = detail::NextResourceVersion(); }

// Calls fn row by row from y = 0 and applies once at the end.
std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, const std::function<Color(int, int)>& fn) {
  auto t = std::make_shared<Texture2D>(width, height);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) t->SetPixel(x, y, fn(x, y));
  t->Apply();
  return t;
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  size_t at = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) return Color(1, 1, 1, pixels_[at] / 255.0f);
  const std::uint8_t* p = &pixels_[at * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Writes outside the image are dropped, whereas GetPixel clamps to the border.
void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t at = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) {
    pixels_[at] = ToByte(c.a);
    return;
  }
  std::uint8_t* p = &pixels_[at * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Pixel centres sit at half steps: at width 4, u = 0.5 gives 1.5, an even blend of pixels 1 and
  // 2. At u = 0 it is -0.5, so floor is needed to reach -1, which GetPixel clamps. wrapMode is not
  // consulted.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color a = Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color b = Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Lerp(a, b, ty);
}

void Texture2D::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  pixels_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 0);
  Apply();
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture) {
  auto s = std::make_shared<Sprite>();
  // The size must be read before the pointer is moved away below.
  if (texture) s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  return s;
}

}  // namespace engine
