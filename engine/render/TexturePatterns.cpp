#include "engine/render/TexturePatterns.h"

#include <algorithm>
#include <cmath>

namespace engine::TexturePatterns {

std::shared_ptr<Texture2D> Checker(int size, int cells, const Color& a, const Color& b) {
  cells = std::max(cells, 1);
  size = std::max(size, cells);
  auto t = Texture2D::Create(size, size, [&](int x, int y) {
    return ((x * cells / size) + (y * cells / size)) % 2 == 0 ? a : b;
  });
  t->name = "Checker";
  return t;
}

std::shared_ptr<Texture2D> Ring(int size, float innerRadius, float outerRadius, const Color& color) {
  float half = size * 0.5f;
  auto t = Texture2D::Create(size, size, [&](int x, int y) {
    float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
    // About one pixel of soft edge on both sides.
    float px = 1.0f / half;
    float cover = Mathf::Clamp01((d - innerRadius) / px + 0.5f) * Mathf::Clamp01((outerRadius - d) / px + 0.5f);
    return Color(Vec3(color), color.a * cover);
  });
  t->name = "Ring";
  t->wrapMode = TextureWrapMode::Clamp;
  return t;
}

std::shared_ptr<Texture2D> SoftDot(int size) {
  float half = size * 0.5f;
  auto t = Texture2D::Create(size, size, [&](int x, int y) {
    float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
    float a = Mathf::Clamp01(1 - d);
    return Color(1, 1, 1, a * a * (3 - 2 * a));
  });
  t->name = "SoftDot";
  t->wrapMode = TextureWrapMode::Clamp;
  return t;
}

std::shared_ptr<Texture2D> NormalMap(int size, const std::function<float(float, float)>& height, float strength) {
  float e = 1.0f / size;
  auto t = Texture2D::Create(size, size, [&](int x, int y) {
    float u = (x + 0.5f) * e, v = (y + 0.5f) * e;
    float dx = (height(u + e, v) - height(u - e, v)) / (2 * e) * strength;
    float dy = (height(u, v + e) - height(u, v - e)) / (2 * e) * strength;
    Vec3 n = glm::normalize(Vec3(-dx, -dy, 1));
    return Color(n * 0.5f + 0.5f, 1);
  });
  t->name = "NormalMap";
  return t;
}

}  // namespace engine::TexturePatterns
