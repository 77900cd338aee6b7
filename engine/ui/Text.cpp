/*
 * Lays a string out into glyph quads and emits them for drawing, keeping the last layout until one
 * of its inputs changes. Populate stores the draw scale through Placed before it asks for the
 * layout, so glyphs are baked for that scale. Preferred sizes are measured separately and leave
 * the cached layout alone.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

// A setting that affects layout must be compared here, or changing it would keep showing the old
// layout. Colours and outline are absent because Populate applies them afterwards.
bool Text::Key::operator==(const Key& o) const {
  return text == o.text && font == o.font && fontSize == o.fontSize && sizeMin == o.sizeMin && sizeMax == o.sizeMax &&
         lineSpacing == o.lineSpacing && pixelsPerUnit == o.pixelsPerUnit && autoSize == o.autoSize && wrap == o.wrap &&
         alignment == o.alignment && box.x == o.box.x && box.y == o.box.y && box.width == o.box.width &&
         box.height == o.box.height;
}

TextSettings Text::Settings() const { return SettingsOf(*this, pixelsPerUnit_); }

// Rebuilt only when something it depends on changed: text is laid out every frame it shows.
const TextLayout& Text::layout() {
  TextSettings s = Settings();
  RectTransform* rt = rectTransform();
  Rect box = rt ? rt->rect() : Rect{};
  Key key{text,       s.font.get(), s.fontSize,  s.sizeMin, s.sizeMax, s.lineSpacing, s.pixelsPerUnit,
          s.autoSize, s.wrap,       s.alignment, box};
  if (!cached_ || !(key == cachedKey_)) {
    layout_ = LayoutText(text, s, box);
    cachedKey_ = std::move(key);
    cached_ = true;
  }
  return layout_;
}

// Wrap width 0 means unbounded, so this is the longest line when only newlines break.
float Text::preferredWidth() { return PreferredTextSize(text, Settings(), 0).x; }

float Text::preferredHeight() {
  RectTransform* rt = rectTransform();
  // Wraps at the rect's current width, so the width has to be settled first.
  return PreferredTextSize(text, Settings(), rt ? rt->rect().width : 0).y;
}

void Text::Populate(std::vector<UIQuad>& out, const GraphicContext& ctx) {
  Placed(ctx);
  const TextLayout& l = layout();
  Color col = drawColor();
  auto emit = [&](const Vec2& offset, const Color& c) {
    for (const GlyphQuad& g : l.glyphs)
      AppendQuad(out, {g.min.x + offset.x, g.min.y + offset.y, g.max.x - g.min.x, g.max.y - g.min.y},
                 {g.uvMin.x, g.uvMin.y, g.uvMax.x - g.uvMin.x, g.uvMax.y - g.uvMin.y}, c, g.texture, true);
  };
  // The outline is the glyphs drawn offset all around, under the glyphs themselves.
  if (outlineWidth > 0) {
    // The outline fades with the text: its alpha 0.8 at text alpha 0.5 gives 0.4.
    Color oc = outlineColor * Color(1, 1, 1, col.a);
    // Diagonals use 0.7071 per axis, which keeps their length near 1 like the straight directions.
    static const Vec2 kDirs[8] = {{1, 0},
                                  {-1, 0},
                                  {0, 1},
                                  {0, -1},
                                  {0.7071f, 0.7071f},
                                  {-0.7071f, 0.7071f},
                                  {0.7071f, -0.7071f},
                                  {-0.7071f, -0.7071f}};
    for (const Vec2& d : kDirs) emit(d * outlineWidth, oc);
  }
  emit({0, 0}, col);
}

}  // namespace engine
