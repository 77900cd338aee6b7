#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/Unicode.h"

namespace engine {

namespace {

constexpr float kEpsilon = 0.01f;
constexpr size_t kNone = std::numeric_limits<size_t>::max();

struct Shaped {
  char32_t cp;
  GlyphRef glyph;
  float advance;  // ems
  float kern;     // ems, against the previous character
};

struct Line {
  size_t begin, end;
  float width;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces may break between any two characters.
bool IsCJK(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Finds each character's glyph along the font chain once; sizes only scale the result.
std::vector<Shaped> Shape(const std::u32string& text, const Font& font, int& missing) {
  std::vector<Shaped> out;
  out.reserve(text.size());
  const FontFace* metrics = font.MetricsFace();
  missing = 0;
  for (char32_t cp : text) {
    if (cp == U'\r' || (cp < 0x20 && cp != U'\n' && cp != U'\t')) continue;
    Shaped s{cp, {}, 0, 0};
    if (cp != U'\n') {
      char32_t look = cp == U'\t' ? U' ' : cp;
      s.glyph = font.FindGlyph(look);
      if (!s.glyph) {
        // Shown as the face's box, and counted, so a missing font is noticed.
        ++missing;
        s.glyph = {metrics, 0};
      }
      s.advance = Font::Advance(s.glyph);
      if (!out.empty() && out.back().cp != U'\n') s.kern = Font::Kerning(out.back().glyph, s.glyph);
    }
    out.push_back(s);
  }
  return out;
}

// Greedy line breaking at one size: a line ends before the first character that would cross
// the width, at the last space or CJK boundary when there is one, else right there.
class Breaker {
 public:
  Breaker(const std::vector<Shaped>& s, float size) : s_(s), size_(size) {}

  // Width of [begin, end), without kerning against what precedes `begin`.
  float Measure(size_t begin, size_t end) const {
    float w = 0;
    for (size_t j = begin; j < end; ++j) w += Advance(j, begin);
    return w;
  }
  float Trimmed(size_t begin, size_t end) const {
    while (end > begin && IsSpace(s_[end - 1].cp)) --end;
    return Measure(begin, end);
  }
  float Advance(size_t j, size_t lineStart) const { return (s_[j].advance + (j > lineStart ? s_[j].kern : 0)) * size_; }

  std::vector<Line> Break(float maxWidth) const {
    std::vector<Line> lines;
    size_t start = 0, breakAt = kNone;
    float width = 0;
    for (size_t i = 0; i < s_.size(); ++i) {
      char32_t cp = s_[i].cp;
      if (cp == U'\n') {
        lines.push_back({start, i, Trimmed(start, i)});
        start = i + 1;
        breakAt = kNone;
        width = 0;
        continue;
      }
      bool space = IsSpace(cp);
      if (!space && IsCJK(cp) && i > start) breakAt = i;
      float a = Advance(i, start);
      // Spaces hang past the edge; anything else moves to a new line.
      while (!space && width + a > maxWidth + kEpsilon && i > start) {
        size_t cut = (breakAt != kNone && breakAt > start && breakAt <= i) ? breakAt : i;
        lines.push_back({start, cut, Trimmed(start, cut)});
        start = cut;
        while (start < i && IsSpace(s_[start].cp)) ++start;
        breakAt = kNone;
        width = Measure(start, i);
        a = Advance(i, start);
      }
      width += a;
      if (space || IsCJK(cp)) breakAt = i + 1;
    }
    lines.push_back({start, s_.size(), Trimmed(start, s_.size())});
    return lines;
  }

 private:
  const std::vector<Shaped>& s_;
  float size_;
};

// Vertical metrics at one size, from the chain's metrics face (so fallback glyphs share lines).
struct Metrics {
  float ascent, descent, lineAdvance;
  float BlockHeight(size_t lines) const {
    return lines == 0 ? 0 : (ascent - descent) + static_cast<float>(lines - 1) * lineAdvance;
  }
};

Metrics MetricsAt(const FontFace* face, float size, float lineSpacing) {
  float a = Font::Ascent(face) * size, d = Font::Descent(face) * size, g = Font::LineGap(face) * size;
  return {a, d, (a - d + g) * lineSpacing};
}

}  // namespace

// The enum runs row by row from the top-left.
Vec2 AlignmentFactors(Alignment a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

TextLayout LayoutText(std::string_view utf8, const TextSettings& st, const Rect& box) {
  TextLayout out;
  if (!st.font) return out;
  const FontFace* face = st.font->MetricsFace();
  if (!face) return out;  // no usable font file: nothing to draw

  int missing = 0;
  std::vector<Shaped> shaped = Shape(DecodeUtf8(utf8), *st.font, missing);
  out.missingGlyphs = missing;
  const bool boundedW = box.width > 0, boundedH = box.height > 0;
  const float wrapWidth = st.wrap && boundedW ? box.width : std::numeric_limits<float>::infinity();

  // Breaks at a size without baking anything; automatic sizing tries many sizes.
  auto attempt = [&](float size, std::vector<Line>& lines) {
    lines = Breaker(shaped, size).Break(wrapWidth);
    Metrics m = MetricsAt(face, size, st.lineSpacing);
    bool fits = !boundedH || m.BlockHeight(lines.size()) <= box.height + kEpsilon;
    if (boundedW)
      for (auto& l : lines) fits = fits && l.width <= box.width + kEpsilon;
    return fits;
  };

  std::vector<Line> lines;
  float size = std::max(st.fontSize, 0.0f);
  if (st.autoSize) {
    float lo = std::max(std::min(st.sizeMin, st.sizeMax), 0.0f), hi = std::max(st.sizeMin, st.sizeMax);
    // Fitting only gets easier as the size drops, so bisect for the largest size that fits.
    if (attempt(hi, lines)) {
      size = hi;
    } else if (!attempt(lo, lines)) {
      size = lo;
    } else {
      for (int k = 0; k < 14 && hi - lo > 0.05f; ++k) {
        float mid = (lo + hi) / 2;
        (attempt(mid, lines) ? lo : hi) = mid;
      }
      size = lo;
    }
  }
  out.fits = attempt(size, lines);
  out.fontSize = size;
  out.lineCount = static_cast<int>(lines.size());

  Metrics m = MetricsAt(face, size, st.lineSpacing);
  float blockH = m.BlockHeight(lines.size());
  Vec2 f = AlignmentFactors(st.alignment);
  float boxH = boundedH ? box.height : 0, boxW = boundedW ? box.width : 0;
  // The block's top edge: at the box's top, centre or bottom by the vertical alignment.
  float blockTop = box.y + blockH + (boxH - blockH) * f.y;

  // Glyphs are baked near their size on screen and scaled to local units.
  int px = Font::BakeSize(static_cast<int>(std::lround(size * st.pixelsPerUnit)));
  float k = px > 0 ? size / px : 0;  // local units per baked pixel
  Breaker measure(shaped, size);
  float minX = std::numeric_limits<float>::infinity(), maxW = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = box.x + (boxW - l.width) * f.x;
    float baseline = blockTop - m.ascent - static_cast<float>(li) * m.lineAdvance;
    minX = std::min(minX, x);
    maxW = std::max(maxW, l.width);
    for (size_t j = l.begin; j < l.end; ++j) {
      const Shaped& s = shaped[j];
      if (!IsSpace(s.cp) && size > 0) {
        const BakedGlyph& g = Font::Bake(s.glyph, px);
        if (g.texture) {
          GlyphQuad q;
          q.min = {x + g.offset.x * k, baseline + g.offset.y * k};
          q.max = q.min + g.size * k;
          q.uvMin = g.uvMin;
          q.uvMax = g.uvMax;
          q.texture = g.texture;
          out.glyphs.push_back(q);
        }
      }
      x += measure.Advance(j, l.begin);
    }
  }
  out.size = {maxW, blockH};
  out.origin = {lines.empty() ? box.x : minX, blockTop - blockH};
  return out;
}

// Sizes for layout groups and fitters: no glyphs are baked.
Vec2 PreferredTextSize(std::string_view utf8, const TextSettings& st, float wrapWidth) {
  if (!st.font) return {0, 0};
  const FontFace* face = st.font->MetricsFace();
  if (!face) return {0, 0};
  int missing = 0;
  std::vector<Shaped> shaped = Shape(DecodeUtf8(utf8), *st.font, missing);
  Breaker b(shaped, st.fontSize);
  float width = 0;
  for (auto& l : b.Break(std::numeric_limits<float>::infinity())) width = std::max(width, l.width);
  float w = st.wrap && wrapWidth > 0 ? wrapWidth : std::numeric_limits<float>::infinity();
  size_t lines = b.Break(w).size();
  return {width, MetricsAt(face, st.fontSize, st.lineSpacing).BlockHeight(lines)};
}

}  // namespace engine
