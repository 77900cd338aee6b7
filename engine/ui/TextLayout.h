// Lays a UTF-8 string out as glyph quads inside a box: wrapping at spaces and between CJK
// characters, the nine alignments, line spacing and automatic sizing. Shared by interface texts
// and by texts in the 3D scene; quads are in the caller's local units, y up.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

// Where content sits in its box: texts in their rect, children in a layout group.
enum class Alignment {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};
// 0, 0.5 or 1 along x (left to right) and y (bottom to top).
Vec2 AlignmentFactors(Alignment a);

struct TextSettings {
  std::shared_ptr<Font> font;  // null lays out nothing
  float fontSize = 36;         // local units per em
  // With autoSize the largest size in sizeMin..sizeMax whose text fits the box is used.
  bool autoSize = false;
  float sizeMin = 18, sizeMax = 72;
  float lineSpacing = 1;  // multiple of the font's natural line height
  Alignment alignment = Alignment::TopLeft;
  bool wrap = true;  // at the box's width
  // Screen pixels per local unit; picks the size glyphs are baked at so they stay sharp.
  float pixelsPerUnit = 1;
};

// The settings of a text component (Text, TextMesh3D: both carry the same fields).
template <class TextComponent>
TextSettings SettingsOf(const TextComponent& t, float pixelsPerUnit) {
  TextSettings s;
  s.font = t.font ? t.font : Fonts::Default();
  s.fontSize = t.fontSize;
  s.autoSize = t.enableAutoSizing;
  s.sizeMin = t.fontSizeMin;
  s.sizeMax = t.fontSizeMax;
  s.lineSpacing = t.lineSpacing;
  s.alignment = t.alignment;
  s.wrap = t.enableWordWrapping;
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

struct GlyphQuad {
  Vec2 min{0}, max{0};                 // local units
  Vec2 uvMin{0}, uvMax{0};             // in the atlas page
  const Texture2D* texture = nullptr;  // an atlas page (alpha is coverage); lives for the program
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  float fontSize = 0;  // the size used (automatic sizing picks it)
  int lineCount = 0;
  // Characters that no font of the chain has; they show the first face's box.
  int missingGlyphs = 0;
  Vec2 size{0};      // the widest line and the block's height
  Vec2 origin{0};    // bottom-left of the block's bounds
  bool fits = true;  // no line wider than the box and the block no taller
};

// `box` is in local units; a width or height of 0 or less means unbounded (no wrapping then).
TextLayout LayoutText(std::string_view utf8, const TextSettings& settings, const Rect& box);
// The size the text wants at settings.fontSize: unwrapped width, and the height when wrapped
// at `wrapWidth` (unwrapped when 0 or less).
Vec2 PreferredTextSize(std::string_view utf8, const TextSettings& settings, float wrapWidth);

}  // namespace engine
