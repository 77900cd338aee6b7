/*
 * Generates textures by evaluating a colour function for each pixel through Texture2D::Create,
 * directly or by way of Painted, which passes UVs instead of pixel positions. The variation in
 * wood and tiles comes from Hash, either directly or smoothed by TileNoise, and depends only on
 * coordinates and seeds, so equal arguments give equal images.
 */
#include "engine/render/TexturePatterns.h"

#include <algorithm>
#include <cmath>

namespace engine::TexturePatterns {

std::shared_ptr<Texture2D> Checker(int size, int cells, const Color& a, const Color& b) {
  cells = std::max(cells, 1);
  // Gives each cell at least one pixel. The integer division below shares out uneven sizes: 10
  // pixels in 3 cells become 4, 3 and 3.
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
    // Measured from the pixel's centre in units of half the width, so 1 is the middle of a border.
    float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
    // About one pixel of soft edge on both sides.
    float px = 1.0f / half;
    // Coverage is one half exactly on a radius and reaches 0 or 1 half a pixel to either side.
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
    // Smoothstep of the falloff: its slope is zero at the centre and at the rim, so neither shows
    // a crease.
    return Color(1, 1, 1, a * a * (3 - 2 * a));
  });
  t->name = "SoftDot";
  t->wrapMode = TextureWrapMode::Clamp;
  return t;
}

// Takes the slope from samples one texel to either side. At the borders these fall outside 0..1,
// so height must repeat with period 1 for the map to tile. A flat height gives (0.5, 0.5, 1); a
// slope of 0.5 along u at strength 1 gives about (0.28, 0.5, 0.95).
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

namespace {

// Unsigned arithmetic wraps by definition, so the result is repeatable; it lies in 0..1, both ends
// included.
float Hash(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

}  // namespace

// Blends the hashes of the four surrounding lattice points, so the result stays in 0..1. With 4
// cells, u = 0.9 falls at 3.6, between columns 3 and 0.
float TileNoise(float u, float v, int cells, unsigned seed) {
  cells = std::max(cells, 1);
  float x = (u - std::floor(u)) * cells, y = (v - std::floor(v)) * cells;
  int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  float fx = x - x0, fy = y - y0;
  // Easing both fractions flattens the slope at lattice points, which hides the grid.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // The lattice wraps, so the last cell blends back into the first.
  auto at = [&](int i, int j) { return Hash(i % cells, j % cells, seed); };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Distance to the nearest line in units of the spacing, at most 0.5: t = 0.3 with 4 lines is 1.2,
// so 0.2.
float LineDistance(float t, int lines) {
  float f = t * lines - std::floor(t * lines);
  return std::min(f, 1 - f);
}

// Samples at pixel centres, so u and v stay strictly between 0 and 1 and a cell index taken from
// them stays below the cell count.
std::shared_ptr<Texture2D> Painted(int size, const std::function<Color(float u, float v)>& paint) {
  size = std::max(size, 1);
  return Texture2D::Create(size, size, [size, &paint](int x, int y) {
    return paint((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
  });
}

std::shared_ptr<Texture2D> WoodPlanks(int size, int planks, const Color& light, const Color& dark) {
  planks = std::max(planks, 1);
  auto t = Painted(size, [&](float u, float v) {
    float row = v * planks;
    int board = static_cast<int>(row);
    float across = row - board;
    // Grain: long streaks along u, bent by a slow wobble so they don't run ruler-straight.
    float wobble = TileNoise(u, v, 3, 11 + board);
    // Nine streaks cross each board before the noise bends them.
    float streak = 0.5f + 0.5f * std::sin((across * 9 + wobble * 1.2f + TileNoise(u, v, 12, 3) * 0.3f) * 6.2832f);
    float fine = TileNoise(u, v, 64, 7 + board);
    // Cubing narrows the dark streaks. The sum runs from 0.1 to 0.7, so neither input colour
    // appears pure.
    float g = Mathf::Clamp01(0.35f * streak * streak * streak + 0.25f * fine + 0.1f);
    Color c = Mix(light, dark, g);
    c = c * (0.9f + 0.2f * Hash(board, 0, 5));
    // The seam between boards, about a pixel and a half wide.
    if (std::min(across, 1 - across) / planks < 1.5f / size) c = c * 0.62f;
    // The brightness factors above scaled alpha along with the colour, so it is set back to
    // opaque.
    c.a = 1;
    return c;
  });
  t->name = "WoodPlanks";
  return t;
}

std::shared_ptr<Texture2D> Tiles(int size, int cells, const Color& tile, const Color& grout, float groutWidth) {
  cells = std::max(cells, 1);
  auto t = Painted(size, [&](float u, float v) {
    float x = u * cells, y = v * cells;
    int i = static_cast<int>(x), j = static_cast<int>(y);
    float fx = x - i, fy = y - j;
    // One grout line along each tile's left and bottom edge, so every joint, the repeat's own
    // edge too, is a whole line of the same width.
    if (fx < groutWidth || fy < groutWidth) return grout;
    float edge = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
    // Each tile a shade apart, with a soft glaze brighter toward its middle.
    float shade = 0.93f + 0.1f * Hash(i, j, 17) + 0.04f * Mathf::Clamp01(edge * 4);
    Color c = tile * shade;
    c.a = 1;
    return c;
  });
  t->name = "Tiles";
  return t;
}

}  // namespace engine::TexturePatterns
