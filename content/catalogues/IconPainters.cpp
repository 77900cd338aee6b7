// The painters of the catalogue records' button pictures: a drop (liquids, syrups, creams,
// spreads), a cut outline on dough, a cone, a popsicle mold and a piece (ingredients, toppings).
// Each paints a 64 x 64 picture on a clear ground from the colours the record's data names; the
// variant picks the outline of a cut, a mold or a piece.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/catalogues/CatalogueIcons.h"

using engine::Color;
using engine::Vec2;

namespace {

constexpr int kSize = 64;
constexpr float kPi = 3.14159265f;

// Outlines in a square of -1..1 (y up): whether p is inside.
using Outline = std::function<bool(Vec2 p)>;

bool Circle(Vec2 p, Vec2 c, float r) { return glm::dot(p - c, p - c) <= r * r; }
bool Box(Vec2 p, Vec2 c, Vec2 half) { return std::abs(p.x - c.x) <= half.x && std::abs(p.y - c.y) <= half.y; }
bool RoundBox(Vec2 p, Vec2 c, Vec2 half, float r) {
  Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) <= r;
}
bool Ellipse(Vec2 p, Vec2 c, Vec2 radii) {
  Vec2 q = (p - c) / radii;
  return glm::dot(q, q) <= 1;
}
// Inside the triangle abc, either winding.
bool Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto side = [](Vec2 p, Vec2 a, Vec2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}
bool Star(Vec2 p, float outer, float inner, int points) {
  float a = std::atan2(p.x, p.y);
  float sector = 2 * kPi / points;
  float t = std::fmod(a + 2 * kPi + sector / 2, sector) / sector;  // 0..1 across one point
  float r = inner + (outer - inner) * (1 - std::abs(t - 0.5f) * 2);
  return glm::length(p) <= r;
}
bool Heart(Vec2 p, float size) {
  Vec2 q = p / size;
  q.y = q.y * 1.2f - std::sqrt(std::abs(q.x)) * 0.5f + 0.2f;
  return glm::dot(q, q) <= 0.6f;
}
bool Flower(Vec2 p, float size) {
  if (Circle(p, Vec2(0), size * 0.45f)) return true;
  for (int i = 0; i < 5; ++i) {
    float a = i * 2 * kPi / 5;
    if (Circle(p, Vec2(std::sin(a), std::cos(a)) * size * 0.55f, size * 0.38f)) return true;
  }
  return false;
}
bool Diamond(Vec2 p, Vec2 half) { return std::abs(p.x) / half.x + std::abs(p.y) / half.y <= 1; }
bool Drop(Vec2 p) {
  Vec2 c(0, -0.25f);
  float r = 0.55f;
  if (Circle(p, c, r)) return true;
  // The point: the tangents from the tip to the circle.
  Vec2 tip(0, 0.9f);
  if (p.y < c.y || p.y > tip.y) return false;
  float h = tip.y - c.y;
  float half = r * (tip.y - p.y) / h * 1.15f;
  return std::abs(p.x) <= half;
}
bool Poop(Vec2 p) {
  return Ellipse(p, {0, -0.5f}, {0.75f, 0.28f}) || Ellipse(p, {0, -0.1f}, {0.55f, 0.25f}) ||
         Ellipse(p, {0, 0.25f}, {0.35f, 0.2f}) || Triangle(p, {-0.15f, 0.35f}, {0.15f, 0.35f}, {0.05f, 0.7f});
}

// The named outlines shared by cuts, molds and pieces.
const std::map<std::string, Outline>& Outlines() {
  static const std::map<std::string, Outline> outlines = {
      {"round", [](Vec2 p) { return Circle(p, Vec2(0), 0.7f); }},
      {"cube",
       [](Vec2 p) {
         return RoundBox(p, Vec2(0), {0.6f, 0.6f}, 0.12f);
       }},
      {"bar",
       [](Vec2 p) {
         return RoundBox(p, Vec2(0), {0.75f, 0.35f}, 0.15f);
       }},
      {"long",
       [](Vec2 p) {
         return RoundBox(p, Vec2(0), {0.85f, 0.25f}, 0.25f);
       }},
      {"ring", [](Vec2 p) { return Circle(p, Vec2(0), 0.75f) && !Circle(p, Vec2(0), 0.3f); }},
      {"triangle",
       [](Vec2 p) {
         return Triangle(p, {-0.8f, -0.65f}, {0.8f, -0.65f}, {0, 0.8f});
       }},
      {"slice",
       [](Vec2 p) {
         return Circle(p, {0, 0.35f}, 0.85f) && p.y <= 0.35f;
       }},
      {"star", [](Vec2 p) { return Star(p, 0.85f, 0.38f, 5); }},
      {"heart", [](Vec2 p) { return Heart(p, 0.85f); }},
      {"flower", [](Vec2 p) { return Flower(p, 0.85f); }},
      {"diamond",
       [](Vec2 p) {
         return Diamond(p, {0.6f, 0.85f});
       }},
      {"drop", Drop},
      {"poop", Poop},
      {"mouse",
       [](Vec2 p) {
         return Circle(p, {0, -0.15f}, 0.5f) || Circle(p, {-0.5f, 0.45f}, 0.3f) || Circle(p, {0.5f, 0.45f}, 0.3f);
       }},
      {"bear",
       [](Vec2 p) {
         return Circle(p, {0, 0.35f}, 0.35f) || Circle(p, {-0.3f, 0.65f}, 0.14f) || Circle(p, {0.3f, 0.65f}, 0.14f) ||
                Ellipse(p, {0, -0.35f}, {0.45f, 0.5f});
       }},
      {"paw",
       [](Vec2 p) {
         return Ellipse(p, {0, -0.25f}, {0.45f, 0.38f}) || Circle(p, {-0.5f, 0.25f}, 0.17f) ||
                Circle(p, {-0.18f, 0.5f}, 0.17f) || Circle(p, {0.18f, 0.5f}, 0.17f) || Circle(p, {0.5f, 0.25f}, 0.17f);
       }},
      {"cactus",
       [](Vec2 p) {
         return RoundBox(p, {0, 0}, {0.2f, 0.8f}, 0.18f) || RoundBox(p, {-0.42f, 0.15f}, {0.12f, 0.35f}, 0.1f) ||
                RoundBox(p, {0.42f, 0.3f}, {0.12f, 0.3f}, 0.1f) || Box(p, {0, -0.05f}, {0.45f, 0.1f});
       }},
      {"butterfly",
       [](Vec2 p) {
         return Ellipse(p, {-0.42f, 0.2f}, {0.38f, 0.45f}) || Ellipse(p, {0.42f, 0.2f}, {0.38f, 0.45f}) ||
                Ellipse(p, {-0.3f, -0.45f}, {0.25f, 0.3f}) || Ellipse(p, {0.3f, -0.45f}, {0.25f, 0.3f});
       }},
      {"foot",
       [](Vec2 p) {
         return Ellipse(p, {0, -0.15f}, {0.42f, 0.62f}) || Circle(p, {-0.35f, 0.62f}, 0.13f) ||
                Circle(p, {-0.08f, 0.72f}, 0.12f) || Circle(p, {0.17f, 0.7f}, 0.11f) || Circle(p, {0.38f, 0.6f}, 0.1f);
       }},
      {"pineapple",
       [](Vec2 p) {
         return Ellipse(p, {0, -0.2f}, {0.5f, 0.62f}) || Triangle(p, {-0.3f, 0.35f}, {0.3f, 0.35f}, {0, 0.9f});
       }},
      {"unicorn",
       [](Vec2 p) {
         return Circle(p, {0, -0.15f}, 0.6f) || Triangle(p, {-0.12f, 0.4f}, {0.12f, 0.4f}, {0.05f, 0.95f});
       }},
      {"twirl",
       [](Vec2 p) {
         return RoundBox(p, Vec2(0), {0.45f, 0.8f}, 0.4f);
       }},
      {"square",
       [](Vec2 p) {
         return Box(p, Vec2(0), {0.75f, 0.75f});
       }},
      {"smiley",
       [](Vec2 p) {
         return Circle(p, Vec2(0), 0.8f) && !Circle(p, {-0.3f, 0.25f}, 0.12f) && !Circle(p, {0.3f, 0.25f}, 0.12f) &&
                !(Circle(p, {0, -0.05f}, 0.5f) && !Circle(p, {0, 0.05f}, 0.45f) && p.y < -0.1f);
       }},
      {"cat",
       [](Vec2 p) {
         return Circle(p, {0, -0.1f}, 0.65f) || Triangle(p, {-0.65f, 0.1f}, {-0.15f, 0.45f}, {-0.6f, 0.85f}) ||
                Triangle(p, {0.65f, 0.1f}, {0.15f, 0.45f}, {0.6f, 0.85f});
       }},
      {"pie", [](Vec2 p) { return Circle(p, Vec2(0), 0.82f); }},
      // Cut outlines that are only cuts.
      {"grid",
       [](Vec2 p) {
         Vec2 q = glm::abs(p);
         if (q.x > 0.8f || q.y > 0.8f) return false;
         auto cell = [](float v) {
           float f = std::fmod(v + 0.8f, 0.55f);
           return f > 0.06f;
         };
         return cell(p.x) && cell(p.y);
       }},
      {"spiral",
       [](Vec2 p) {
         float r = glm::length(p);
         if (r > 0.85f) return false;
         float a = std::atan2(p.y, p.x) / (2 * kPi) + 0.5f;
         return std::fmod(r / 0.22f + a, 1.0f) < 0.55f;
       }},
      {"bubbles",
       [](Vec2 p) {
         if (!RoundBox(p, Vec2(0), {0.8f, 0.8f}, 0.3f)) return false;
         Vec2 cell = glm::fract((p + Vec2(1)) / 0.4f) - Vec2(0.5f);
         return glm::length(cell) > 0.32f;
       }},
  };
  return outlines;
}

const Outline* OutlineNamed(const std::string& name) {
  auto it = Outlines().find(name);
  return it == Outlines().end() ? nullptr : &it->second;
}

Color Pick(const game::IconLook& look, size_t i, Color fallback) {
  return i < look.colours.size() ? look.colours[i] : fallback;
}
Color Darker(Color c, float by = 0.6f) { return Color(Vec2(c.r, c.g) * by, c.b * by, c.a); }
Color Lighter(Color c, float by = 0.45f) { return glm::mix(c, Color(1, 1, 1, c.a), by); }

// The point of -1..1 at the centre of pixel (x, y), or of a quarter of it.
Vec2 At(float x, float y) { return Vec2(x / kSize * 2 - 1, y / kSize * 2 - 1); }

// How much of each pixel an outline covers (2 x 2 samples), made once per outline and placement:
// many records share a shape and differ in colour only. Any callable will do, so that a
// placement's sums are made inline, sample by sample.
using Coverage = std::vector<float>;
std::map<std::string, Coverage>& Masks() {
  static std::map<std::string, Coverage> masks;
  return masks;
}
// Where in -1..1 an outline may be inside; the pixels wholly beyond it stay clear unasked.
struct Bounds {
  Vec2 lo{-2}, hi{2};
};
// The pixels of one axis that may hold a sample in lo..hi, a pixel's margin either side.
std::pair<int, int> PixelSpan(float lo, float hi) {
  float half = kSize / 2.0f;
  int first = static_cast<int>(std::floor((lo + 1) * half - 0.75f)) - 1;
  int last = static_cast<int>(std::ceil((hi + 1) * half - 0.25f)) + 1;
  return {std::clamp(first, 0, kSize), std::clamp(last + 1, 0, kSize)};
}
template <class Inside>
const Coverage& MaskOf(const std::string& key, const Inside& inside, Bounds bounds = {}) {
  auto& masks = Masks();
  auto it = masks.find(key);
  if (it != masks.end()) return it->second;
  Coverage c(kSize * kSize);
  auto [x0, x1] = PixelSpan(bounds.lo.x, bounds.hi.x);
  auto [y0, y1] = PixelSpan(bounds.lo.y, bounds.hi.y);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      int n = 0;
      for (float sy : {0.25f, 0.75f})
        for (float sx : {0.25f, 0.75f}) n += inside(At(x + sx, y + sy));
      c[y * kSize + x] = n / 4.0f;
    }
  return masks.emplace(key, std::move(c)).first->second;
}

// A layer of a picture: where its mask covers, its colour (or its pattern's, at the pixel's
// centre), over the layers below.
struct Layer {
  const Coverage* mask;
  Color colour;
  std::function<Color(Vec2 p)> pattern = {};
};

std::shared_ptr<engine::Sprite> Compose(const std::vector<Layer>& layers) {
  auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, Color(0));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Color out(0);  // premultiplied
      for (const Layer& l : layers) {
        float m = (*l.mask)[y * kSize + x];
        if (m <= 0) continue;
        Color c = l.pattern ? l.pattern(At(x + 0.5f, y + 0.5f)) : l.colour;
        float a = m * c.a;
        out = Color(Vec2(c.r, c.g) * a, c.b * a, a) + out * (1 - a);
      }
      if (out.a <= 0) continue;  // clear, as the texture starts
      Color c(Vec2(out.r, out.g) / out.a, out.b / out.a, out.a);
      std::uint8_t* px = &texture->pixels()[(static_cast<size_t>(y) * kSize + x) * 4];
      for (int i = 0; i < 4; ++i) px[i] = static_cast<std::uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255 + 0.5f);
    }
  texture->Apply();
  return engine::Sprite::FromTexture(texture);
}

// The outline placed by p -> (p - offset) / scale, and its inner part (the outline shrunk by
// `inner` about its centre), whose difference is the picture's darker edge.
const Coverage& Placed(const std::string& key, const Outline& outline, float scale, Vec2 offset = Vec2(0),
                       float shrink = 1) {
  return MaskOf(key + "/" + std::to_string(scale) + "/" + std::to_string(offset.x) + "," + std::to_string(offset.y) +
                    "/" + std::to_string(shrink),
                [&outline, scale, offset, shrink](Vec2 p) {
                  Vec2 q = (p - offset) / (scale * shrink);
                  // Outlines lie in the square -1..1: beyond it there is nothing to ask them.
                  return std::abs(q.x) <= 1 && std::abs(q.y) <= 1 && outline(q);
                },
                {offset - Vec2(scale * shrink), offset + Vec2(scale * shrink)});
}

// Liquids: the drop, banded when it has several colours (swirled for "swirl").
std::shared_ptr<engine::Sprite> PaintDrop(const game::IconLook& look) {
  Color main = Pick(look, 0, Color(0.9f, 0.9f, 0.9f, 1));
  const float scale = 1 / 1.1f;
  const Vec2 offset(0, -0.05f * scale);
  Layer edge{&Placed("drop", Drop, scale, offset), Darker(main)};
  Layer body{&Placed("drop", Drop, scale, offset, 0.88f), main};
  std::vector<Color> bands = look.colours;
  bool swirl = look.variant == "swirl";
  if (bands.size() > 1)
    body.pattern = [bands, swirl](Vec2 p) {
      float t = swirl ? std::fmod(p.x * 1.8f + p.y * 2.6f + std::sin(p.y * 5.5f) * 0.45f + 10, 1.0f)
                      : std::clamp((0.85f - p.y) / 1.6f, 0.0f, 0.999f);
      return bands[static_cast<size_t>(t * bands.size()) % bands.size()];
    };
  Layer shine{&MaskOf("drop/shine",
                      [](Vec2 p) {
                        return Ellipse(p, {-0.2f, -0.15f}, {0.09f, 0.18f});
                      }),
              Color(1, 1, 1, 0.7f)};
  return Compose({edge, body, shine});
}

// Cuts: the cut's outline pressed into a disc of dough.
std::shared_ptr<engine::Sprite> PaintCut(const game::IconLook& look) {
  const Outline* outline = OutlineNamed(look.variant);
  if (!outline) return nullptr;
  Color shape = Pick(look, 0, Color(0.95f, 0.5f, 0.6f, 1));
  Color dough = Pick(look, 1, Color(1.0f, 0.9f, 0.75f, 1));
  Outline disc = [](Vec2 p) { return Circle(p, Vec2(0), 1); };
  return Compose({{&Placed("disc", disc, 0.97f), Darker(dough, 0.8f)},
                  {&Placed("disc", disc, 0.9f), dough},
                  {&Placed("cut:" + look.variant, *outline, 0.8f), Darker(shape)},
                  {&Placed("cut:" + look.variant, *outline, 0.8f, Vec2(0), 0.85f), shape}});
}

// Cones: a waffle cone with a scoop on top and the cone's pattern.
std::shared_ptr<engine::Sprite> PaintCone(const game::IconLook& look) {
  Color cone = Pick(look, 0, Color(0.85f, 0.6f, 0.3f, 1));
  Color scoop = Pick(look, 1, Color(1, 0.85f, 0.9f, 1));
  Color pattern = Pick(look, 2, Darker(cone, 0.75f));
  std::string variant = look.variant.empty() ? "grid" : look.variant;
  Layer body{&MaskOf("cone/body",
                     [](Vec2 p) {
                       return Triangle(p, {-0.55f, 0.15f}, {0.55f, 0.15f}, {0, -0.95f});
                     }),
             cone};
  body.pattern = [variant, cone, pattern](Vec2 p) {
    bool mark = variant == "dots"      ? glm::length(glm::fract(p * 4.0f) - Vec2(0.5f)) < 0.22f
                : variant == "stripes" ? std::fmod(p.y * 5 + 10, 1.0f) < 0.35f
                                       : std::fmod(p.x * 4 + p.y * 4 + 20, 1.0f) < 0.18f ||
                                             std::fmod(-p.x * 4 + p.y * 4 + 20, 1.0f) < 0.18f;
    return mark ? pattern : cone;
  };
  Outline ball = [](Vec2 p) { return Circle(p, {0, 0.42f}, 0.5f); };
  return Compose(
      {body,
       {&MaskOf("cone/scoop", ball), Darker(scoop, 0.8f)},
       {&MaskOf("cone/scoop/inner", [&ball](Vec2 p) { return ball((p - Vec2(0, 0.42f)) / 0.88f + Vec2(0, 0.42f)); }),
        scoop},
       {&MaskOf("cone/shine",
                [](Vec2 p) {
                  return Ellipse(p, {-0.18f, 0.55f}, {0.1f, 0.14f});
                }),
        Lighter(scoop)}});
}

// Popsicle molds: the mold's outline on a stick, with a band of its second colour.
std::shared_ptr<engine::Sprite> PaintMold(const game::IconLook& look) {
  std::string variant = look.variant.empty() ? "bar" : look.variant;
  const Outline* outline = OutlineNamed(variant);
  if (!outline) return nullptr;
  Color main = Pick(look, 0, Color(0.6f, 0.8f, 1, 1));
  Color band = Pick(look, 1, Lighter(main));
  Color stick = Pick(look, 2, Color(0.85f, 0.7f, 0.45f, 1));
  const Vec2 offset(0, 0.18f);
  Layer body{&Placed("mold:" + variant, *outline, 0.78f, offset, 0.86f), main};
  body.pattern = [main, band](Vec2 p) { return std::abs((p.y - 0.18f) / 0.78f + 0.15f) < 0.12f ? band : main; };
  return Compose({{&MaskOf("mold/stick",
                           [](Vec2 p) {
                             return RoundBox(p, {0, -0.72f}, {0.09f, 0.26f}, 0.08f);
                           }),
                   stick},
                  {&Placed("mold:" + variant, *outline, 0.78f, offset), Darker(main)},
                  body});
}

// Pieces: the piece's outline in its main colour with spots of the others.
std::shared_ptr<engine::Sprite> PaintPiece(const game::IconLook& look) {
  std::string variant = look.variant.empty() ? "round" : look.variant;
  const Outline* outline = OutlineNamed(variant);
  if (!outline) return nullptr;
  Color main = Pick(look, 0, Color(0.8f, 0.8f, 0.8f, 1));
  std::vector<Color> spots(look.colours.begin() + std::min<size_t>(1, look.colours.size()), look.colours.end());
  Layer body{&Placed("piece:" + variant, *outline, 0.95f, Vec2(0), 0.88f), main};
  if (!spots.empty())
    body.pattern = [main, spots](Vec2 p) {
      Vec2 q = p / 0.95f;
      Vec2 cell = glm::floor((q + Vec2(1)) / 0.36f);
      Vec2 in = glm::fract((q + Vec2(1)) / 0.36f) - Vec2(0.5f);
      int k = static_cast<int>(cell.x * 7 + cell.y * 3);
      if (glm::length(in) < 0.22f && k % 2 == 0) return spots[static_cast<size_t>(k / 2) % spots.size()];
      return main;
    };
  std::vector<Layer> layers = {{&Placed("piece:" + variant, *outline, 0.95f), Darker(main)}, body};
  if (spots.empty())
    layers.push_back({&MaskOf("piece/shine",
                              [](Vec2 p) {
                                return Ellipse(p, {-0.24f, 0.24f}, {0.13f, 0.09f});
                              }),
                      Color(1, 1, 1, 0.45f)});
  return Compose(layers);
}

const bool registered = [] {
  game::CatalogueIcons::RegisterShape("drop", PaintDrop);
  game::CatalogueIcons::RegisterShape("cut", PaintCut);
  game::CatalogueIcons::RegisterShape("cone", PaintCone);
  game::CatalogueIcons::RegisterShape("mold", PaintMold);
  game::CatalogueIcons::RegisterShape("piece", PaintPiece);
  return true;
}();

}  // namespace
