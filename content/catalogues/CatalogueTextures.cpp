// The textures the catalogue records name by path: bottle labels, topping containers, the rainbow
// and abstract liquid patterns, the scoop flavours' smashed and piled looks and the cones' dip
// normal map. Each is made on its first load.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePatterns.h"

using engine::Color;
using engine::Texture2D;

namespace {

// Side in texels of every texture made here. The painters work in u, v of 0..1, so a cell of the 8
// x 8 container grid is 8 texels wide and one of the 16 x 16 crumb grid is 4.
constexpr int kSize = 64;

// Takes 0xRRGGBB and gives an opaque colour: 0xff8c1a becomes (1, 0.549, 0.102, 1).
Color Hex(unsigned rgb) {
  return Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1);
}

// A repeatable value in 0..1 per cell.
float Hash(int x, int y, int seed) {
  // Unsigned on purpose: the products overflow, which wraps for unsigned values but is undefined
  // for int.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               static_cast<unsigned>(seed) * 2246822519u;
  // Folds high bits into the low ones, as only the low 16 are kept below. Both ends, 0 and 1, can
  // come out.
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// The path and the painter are captured by value because the loader runs later, when the caller's
// loop variables are gone.
void Register(const std::string& path, std::function<Color(float u, float v)> pixel) {
  engine::Assets<Texture2D>::Register(path, [path, pixel] {
    auto t = std::make_shared<Texture2D>(kSize, kSize);
    std::uint8_t* px = t->pixels().data();
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x, px += 4) {
        // Sampled at texel centres, so u and v run from 0.0078 to 0.9922 and never reach 1. The
        // painters rely on this: int(u * 8) stays within 0..7.
        Color c = pixel((x + 0.5f) / kSize, (y + 0.5f) / kSize);
        for (int i = 0; i < 4; ++i) px[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255 + 0.5f);
      }
    t->Apply();
    t->name = path;
    return t;
  });
}

// The colours of a band across the texture: the six of a rainbow, or the given ones.
Color Bands(const std::vector<Color>& colours, float t) {
  // The clamp keeps the index inside the list: with six colours, t = 1 gives 0.999 * 6 = 5.994,
  // the last one. The list must not be empty.
  size_t i = static_cast<size_t>(std::clamp(t, 0.0f, 0.999f) * colours.size());
  return colours[i];
}

const std::vector<Color>& RainbowColours() {
  static const std::vector<Color> c = {Hex(0xff5a5a), Hex(0xffa34d), Hex(0xffe45c),
                                       Hex(0x6ddc6d), Hex(0x5ab4ff), Hex(0xb77cff)};
  return c;
}

Color Swirl(const std::vector<Color>& colours, float u, float v, float twist) {
  float du = u - 0.5f, dv = v - 0.5f;
  float a = std::atan2(dv, du) + std::sqrt(du * du + dv * dv) * twist;
  // fmod keeps the sign of its argument, and a negative result would be clamped to the first
  // colour. Adding 10 whole turns avoids that without moving the pattern: a quarter turn back is
  // 9.75, so 0.75.
  return Bands(colours, std::fmod(a / 6.2831853f + 10.0f, 1.0f));
}

// Stripes across u whose phase a second sine shifts by up to 2.5 radians along v. A sine lingers
// near its ends, so the first and last colours get wider veins than the middle one.
Color Marble(const std::vector<Color>& colours, float u, float v) {
  float t = std::sin(u * 9 + std::sin(v * 7) * 2.5f) * 0.5f + 0.5f;
  return Bands(colours, t);
}

struct Label {
  const char* name;
  unsigned main, accent;
};

// Bottle labels: a band of the liquid's colour around a white strip with dots of its accent.
const Label kLabels[] = {
    {"Milk", 0xf4f1ea, 0x7ab8ff},           {"ChocolateMilk", 0x7b4a2e, 0xe8c9a0}, {"KiwiJuice", 0x8cc63f, 0x3d2b1f},
    {"StrawberryMilk", 0xff8fb1, 0xd6264f}, {"Mango", 0xffb52e, 0x6fae3d},         {"Grape", 0x8e44ad, 0x5fbf4a},
    {"Orange", 0xff8c1a, 0x4a9a2b},         {"Bubblegum", 0xff9ad5, 0x58c6f0},     {"Blueberry", 0x4a5fd6, 0x9fb3ff},
    {"Disgusting", 0x7d8a2e, 0x4b3621},     {"HotSauce", 0xd62718, 0xffd23f},
};

// The pieces must not be empty: the painter takes a remainder by their count.
struct Container {
  const char* name;
  unsigned ground;
  std::vector<unsigned> pieces;
};

// Topping shaker containers: a pale ground scattered with the pieces' colours.
const std::vector<Container>& Containers() {
  static const std::vector<Container> c = {
      {"ChocoChip", 0xf6ead8, {0x4a2c1a, 0x6b3e22}},
      {"Gem", 0xeef6ff, {0xff4f8b, 0x4fd1ff, 0xffd84f}},
      {"Sprinkle", 0xfff4f8, {0xff5a5a, 0x5ab4ff, 0xffe45c, 0x6ddc6d}},
      {"Oreo", 0xf4f4f4, {0x1e1e1e, 0x3a3a3a}},
      {"Marshmellow", 0xfff0f5, {0xffc2d9, 0xffffff, 0xc9e8ff}},
      {"Nuts", 0xfaf0e0, {0xb07a43, 0x8a5a2b}},
      {"Cherry", 0xfff0f0, {0xc8102e, 0x3f8f2f}},
      {"Strawberry", 0xfff2f4, {0xff3b57, 0x5fbf4a}},
      {"Blueberry", 0xf0f2ff, {0x3b4cc0, 0x6b7be0}},
      {"WafferStick", 0xfff7e8, {0xe0a458, 0xb97a36}},
      {"Petals", 0xfff5fb, {0xff7eb6, 0xffb3d1, 0xc86bff}},
      {"Pretzel", 0xfbf1e2, {0x9c5a22, 0xffffff}},
      {"Cockroaches", 0xefe6d6, {0x5a2e12, 0x2b1608}},
      {"Nails", 0xe9edf0, {0x8a939b, 0x4d555c}},
      {"Ants", 0xf3ead9, {0x1a1a1a, 0x7a2a10}},
      {"Worms", 0xf0e6e0, {0xd98a8a, 0xb86464}},
      {"HotPepper", 0xfff1e8, {0xd62718, 0x3f8f2f}},
  };
  return c;
}

struct Flavour {
  const char* name;
  unsigned cream, bits;
};

// Scoop flavours: the smashed crumbs and the soft pile of each.
const Flavour kFlavours[] = {
    {"Vanilla", 0xfff3d6, 0x2b1a10}, {"Chocolate", 0x6b3e22, 0x2b1608}, {"Strawberry", 0xffb3c6, 0xd6264f},
    {"Mint", 0xb8f0d8, 0x3a2414},    {"Mango", 0xffc94d, 0xff8c1a},     {"Blueberry", 0xa9b4ff, 0x3b4cc0},
    {"Cookie", 0xf1e4cf, 0x3a2414},
};

// The value is unused; initialising it is what runs the registrations.
const bool registered = [] {
  for (const Label& l : kLabels) {
    Color main = Hex(l.main), accent = Hex(l.accent);
    Register(std::string("Textures/Labels/") + l.name, [main, accent](float u, float v) {
      // From the edge inwards: a darkened rim, the full colour between 0.22 and 0.3, then the
      // white strip, mirrored at the top.
      if (v < 0.22f || v > 0.78f) return main * Color(0.85f, 0.85f, 0.85f, 1);
      if (v < 0.3f || v > 0.7f) return main;
      // Five dots in one row. Both axes are scaled by 5 so the dots stay round, with a radius of
      // 0.35 cell, inside the strip's half height of 1.
      float du = std::fmod(u * 5, 1.0f) - 0.5f, dv = (v - 0.5f) * 5;
      return du * du + dv * dv < 0.12f ? accent : Color(1, 1, 1, 1);
    });
  }
  Register("Textures/Labels/Rainbow", [](float, float v) { return Bands(RainbowColours(), v); });
  Register("Textures/Labels/Abstract1", [](float u, float v) {
    return Swirl({Hex(0x29d3c4), Hex(0xff5fa2), Hex(0xfff36b)}, u, v, 9);
  });
  Register("Textures/Labels/Abstract2", [](float u, float v) {
    return Marble({Hex(0x6a4cff), Hex(0x35e0a1), Hex(0xff9a3c)}, u, v);
  });

  // Diagonal bands. The sum wraps at 1, so opposite edges match and the pattern repeats without a
  // seam.
  Register("Textures/Patterns/Rainbow",
           [](float u, float v) { return Bands(RainbowColours(), std::fmod(u + v, 1.0f)); });
  Register("Textures/Patterns/Abstract1", [](float u, float v) {
    return Swirl({Hex(0x29d3c4), Hex(0xff5fa2), Hex(0xfff36b)}, u, v, 12);
  });
  Register("Textures/Patterns/Abstract2", [](float u, float v) {
    return Marble({Hex(0x6a4cff), Hex(0x35e0a1), Hex(0xff9a3c)}, u, v);
  });

  // Gives each container and flavour its own scatter. It runs on through both loops (1 to 17, then
  // 18 to 24), so inserting a container changes the scatter of all that follow.
  int seed = 1;
  for (const Container& c : Containers()) {
    Color ground = Hex(c.ground);
    std::vector<Color> pieces;
    for (unsigned p : c.pieces) pieces.push_back(Hex(p));
    Register(std::string("Textures/Containers/") + c.name, [ground, pieces, seed](float u, float v) {
      int cx = static_cast<int>(u * 8), cy = static_cast<int>(v * 8);
      float du = u * 8 - cx - 0.5f, dv = v * 8 - cy - 0.5f;
      float h = Hash(cx, cy, seed);
      // One hash decides both things: about 60% of the cells hold a dot, and its digits choose the
      // colour. With three pieces, h = 0.375 gives 37 % 3 = 1, the second.
      if (h < 0.6f && du * du + dv * dv < 0.09f) return pieces[static_cast<size_t>(h * 100) % pieces.size()];
      return ground;
    });
    ++seed;
  }

  for (const Flavour& f : kFlavours) {
    Color cream = Hex(f.cream), bits = Hex(f.bits);
    Register(std::string("Textures/Scoops/") + f.name + "Smashed", [cream, bits, seed](float u, float v) {
      int cx = static_cast<int>(u * 16), cy = static_cast<int>(v * 16);
      float h = Hash(cx, cy, seed);
      // About one cell in seven is a crumb; the others use the same hash as a slight shade of the
      // cream.
      if (h > 0.86f) return bits;
      return cream * Color(0.85f + 0.15f * h, 0.85f + 0.15f * h, 0.85f + 0.15f * h, 1);
    });
    Register(std::string("Textures/Scoops/") + f.name + "Pile", [cream, bits, seed](float u, float v) {
      // Three soft folds across u, swayed sideways by up to 0.3 of a fold as v makes one full
      // turn.
      float wave = std::sin((u * 3 + std::sin(v * 6.2831853f) * 0.3f) * 6.2831853f) * 0.5f + 0.5f;
      Color c = glm::mix(cream, cream * Color(0.88f, 0.88f, 0.88f, 1), wave);
      // The shifted seed keeps these specks from following the scatter of the smashed texture.
      if (Hash(static_cast<int>(u * 24), static_cast<int>(v * 24), seed + 50) > 0.93f) c = bits;
      return c;
    });
    ++seed;
  }

  // Registered directly, as the normals are derived from a height function and not painted texel
  // by texel; the name is therefore set here too.
  engine::Assets<Texture2D>::Register("Textures/Cones/DipNormal", [] {
    auto t = engine::TexturePatterns::NormalMap(
        kSize, [](float u, float v) { return 0.5f + 0.25f * std::sin(u * 25.1327f) * std::sin(v * 18.8496f + u * 3); },
        2.0f);
    t->name = "Textures/Cones/DipNormal";
    return t;
  });
  return true;
}();

}  // namespace
