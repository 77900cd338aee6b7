#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

// Static linkage keeps these symbols private, so another module may embed its own copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

struct FontFace {
  std::string path;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float emScale = 0;  // font units to ems
  int id = 0;
  float ascent = 0, descent = 0, lineGap = 0;  // ems
};

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 2;  // empty pixels around a glyph so bilinear filtering cannot bleed

struct Shelf {
  int x = 0, y = 0, height = 0;
};

struct Atlas {
  std::vector<std::unique_ptr<Texture2D>> pages;
  Shelf shelf;
  std::map<std::tuple<int, int, int>, BakedGlyph> glyphs;  // face id, glyph, pixel size
};

// Never destroyed: renderers may hold the pages until the very end, and a page going away
// during static destruction would notify a renderer that is already gone.
Atlas& TheAtlas() {
  static Atlas* atlas = new Atlas;
  return *atlas;
}

// Faces are shared between fonts (the defaults fall back onto one another).
std::unordered_map<std::string, std::unique_ptr<FontFace>>& Faces() {
  static std::unordered_map<std::string, std::unique_ptr<FontFace>> faces;
  return faces;
}

const FontFace* LoadFace(const std::string& path) {
  auto& faces = Faces();
  if (auto it = faces.find(path); it != faces.end()) return it->second.get();
  // Failures are remembered too, so a missing file is reported once.
  auto& slot = faces[path];
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Log::Error("font: cannot read " + path);
    return nullptr;
  }
  auto face = std::make_unique<FontFace>();
  face->data.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(face->data.data()), static_cast<std::streamsize>(face->data.size()))) {
    Log::Error("font: cannot read " + path);
    return nullptr;
  }
  int offset = face->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(face->data.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    Log::Error("font: not a TrueType font: " + path);
    return nullptr;
  }
  face->path = path;
  face->id = static_cast<int>(faces.size());
  face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
  int a, d, g;
  stbtt_GetFontVMetrics(&face->info, &a, &d, &g);
  face->ascent = a * face->emScale;
  face->descent = d * face->emScale;
  face->lineGap = g * face->emScale;
  slot = std::move(face);
  return slot.get();
}

// Finds room for a w x h box; opens a new page when the last one is full.
// Shelf packing: glyphs go left to right in rows as tall as their tallest glyph. Simple and
// good enough for glyphs, which are about the same height at one size.
Texture2D* Allocate(int w, int h, int& outX, int& outY) {
  Atlas& a = TheAtlas();
  w += kPadding;
  h += kPadding;
  auto newPage = [&] {
    auto page = std::make_unique<Texture2D>(kPageSize, kPageSize, TextureFormat::Alpha8);
    page->name = "glyph atlas " + std::to_string(a.pages.size());
    page->wrapMode = TextureWrapMode::Clamp;
    a.pages.push_back(std::move(page));
    a.shelf = {kPadding, kPadding, 0};
  };
  if (a.pages.empty()) newPage();
  if (a.shelf.x + w > kPageSize) a.shelf = {kPadding, a.shelf.y + a.shelf.height, 0};
  if (a.shelf.y + h > kPageSize) newPage();
  outX = a.shelf.x;
  outY = a.shelf.y;
  a.shelf.x += w;
  a.shelf.height = std::max(a.shelf.height, h);
  return a.pages.back().get();
}

}  // namespace

const char* const Fonts::kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const Fonts::kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const Fonts::kDroidFallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
const char* const Fonts::kNanumGothic = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
const char* const Fonts::kNanumGothicBold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

std::shared_ptr<Font> Font::Load(const std::string& path, const std::string& name) {
  auto f = std::make_shared<Font>();
  f->path_ = path;
  f->name = name.empty() ? path : name;
  return f;
}

const FontFace* Font::face() const {
  if (!read_) {
    face_ = LoadFace(path_);
    read_ = true;
  }
  return face_;
}

// Index 0 is the face's missing-glyph box, so it counts as not found.
GlyphRef Font::FindGlyph(char32_t codepoint) const {
  if (const FontFace* f = face()) {
    int index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
    if (index != 0) return {f, index};
  }
  for (auto& fb : fallbacks)
    if (fb && fb.get() != this)
      if (GlyphRef g = fb->FindGlyph(codepoint)) return g;
  return {};
}

const FontFace* Font::MetricsFace() const {
  if (const FontFace* f = face()) return f;
  for (auto& fb : fallbacks)
    if (fb && fb.get() != this)
      if (const FontFace* f = fb->MetricsFace()) return f;
  return nullptr;
}

float Font::Ascent(const FontFace* face) { return face ? face->ascent : 0; }
float Font::Descent(const FontFace* face) { return face ? face->descent : 0; }
float Font::LineGap(const FontFace* face) { return face ? face->lineGap : 0; }

float Font::Advance(GlyphRef g) {
  if (!g) return 0;
  int advance, bearing;
  stbtt_GetGlyphHMetrics(&g.face->info, g.index, &advance, &bearing);
  return advance * g.face->emScale;
}

float Font::Kerning(GlyphRef left, GlyphRef right) {
  if (!left || !right || left.face != right.face) return 0;
  return stbtt_GetGlyphKernAdvance(&left.face->info, left.index, right.index) * left.face->emScale;
}

int Font::BakeSize(int pixels) {
  // Exact up to 24 pixels, then steps of at most 8% so a text that is scaled (a pop-in
  // animation) reuses a few bitmaps instead of baking one per frame.
  pixels = std::clamp(pixels, 4, 160);
  int step = pixels <= 24 ? 1 : pixels <= 48 ? 2 : pixels <= 96 ? 4 : 8;
  return std::min((pixels + step - 1) / step * step, 160);
}

const BakedGlyph& Font::Bake(GlyphRef g, int pixelSize) {
  static const BakedGlyph blank;
  if (!g) return blank;
  pixelSize = BakeSize(pixelSize);
  Atlas& a = TheAtlas();
  auto key = std::make_tuple(g.face->id, g.index, pixelSize);
  if (auto it = a.glyphs.find(key); it != a.glyphs.end()) return it->second;

  // Blank glyphs are remembered too, with no texture.
  BakedGlyph& out = a.glyphs[key];
  float scale = g.face->emScale * pixelSize;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&g.face->info, g.index, scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return out;
  std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
  stbtt_MakeGlyphBitmap(&g.face->info, bitmap.data(), w, h, w, scale, scale, g.index);

  int px, py;
  Texture2D* page = Allocate(w, h, px, py);
  auto& pixels = page->pixels();
  // The bitmap's rows run top down; the page's bottom up.
  for (int row = 0; row < h; ++row) {
    int y = py + (h - 1 - row);
    std::memcpy(&pixels[static_cast<size_t>(y) * kPageSize + px], &bitmap[static_cast<size_t>(row) * w],
                static_cast<size_t>(w));
  }
  page->Apply();
  out.texture = page;
  out.uvMin = {float(px) / kPageSize, float(py) / kPageSize};
  out.uvMax = {float(px + w) / kPageSize, float(py + h) / kPageSize};
  out.offset = {float(x0), float(-y1)};
  out.size = {float(w), float(h)};
  return out;
}

std::vector<const Texture2D*> Font::AtlasPages() {
  std::vector<const Texture2D*> out;
  for (auto& p : TheAtlas().pages) out.push_back(p.get());
  return out;
}

namespace Fonts {

namespace {
struct Roles {
  std::shared_ptr<Font> regular, bold, cjk;
  std::map<std::string, std::shared_ptr<Font>> named;
};

Roles& TheRoles() {
  static Roles r = [] {
    Roles roles;
    auto dejavu = Font::Load(kDejaVuSans, "DejaVuSans");
    auto dejavuBold = Font::Load(kDejaVuSansBold, "DejaVuSans-Bold");
    auto droid = Font::Load(kDroidFallback, "DroidSansFallback");
    // Korean is optional: Droid's fallback face carries only a handful of Hangul syllables.
    std::shared_ptr<Font> nanum, nanumBold;
    if (std::ifstream(kNanumGothic).good()) {
      nanum = Font::Load(kNanumGothic, "NanumGothic");
      nanumBold = std::ifstream(kNanumGothicBold).good() ? Font::Load(kNanumGothicBold, "NanumGothic-Bold") : nanum;
    } else {
      Log::Warning(std::string("font: ") + kNanumGothic + " is missing; Korean texts show boxes");
    }

    // Fallback chains are flat (the leaves have none), so no chain can loop.
    auto chain = [&](const std::string& name, std::vector<std::shared_ptr<Font>> faces) {
      auto head = std::make_shared<Font>(*faces.front());
      head->name = name;
      for (size_t i = 1; i < faces.size(); ++i)
        if (faces[i]) head->fallbacks.push_back(faces[i]);
      return head;
    };
    roles.regular = chain("Default", {dejavu, droid, nanum});
    roles.bold = chain("Bold", {dejavuBold, dejavu, droid, nanumBold});
    roles.cjk = chain("CJK", {droid, nanum, dejavu});
    roles.named = {{"Default", roles.regular}, {"Bold", roles.bold}, {"CJK", roles.cjk}};
    return roles;
  }();
  return r;
}
}  // namespace

std::shared_ptr<Font> Default() { return TheRoles().regular; }
std::shared_ptr<Font> Bold() { return TheRoles().bold; }
std::shared_ptr<Font> CJK() { return TheRoles().cjk; }

std::shared_ptr<Font> Get(const std::string& name) {
  auto& named = TheRoles().named;
  if (auto it = named.find(name); it != named.end()) return it->second;
  Log::Error("font: no font named " + name);
  return nullptr;
}

void Register(const std::string& name, std::shared_ptr<Font> font) { TheRoles().named[name] = std::move(font); }

}  // namespace Fonts

}  // namespace engine
