// An interface text: UTF-8 in any of the game's languages, laid out in its rect with wrapping,
// alignment, line spacing and optional automatic sizing, drawn from the font's glyph atlas.
// The layout is rebuilt only when a setting, the rect or the on-screen scale changes.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text final : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: Fonts::Default()
  float fontSize = 36;
  // Picks the largest size in fontSizeMin..fontSizeMax that fits the rect.
  bool enableAutoSizing = false;
  float fontSizeMin = 18, fontSizeMax = 72;
  float lineSpacing = 1;  // multiple of the font's line height
  Alignment alignment = Alignment::TopLeft;
  bool enableWordWrapping = true;
  // Drawn under the glyphs, offset this far (local units) in eight directions; 0 for none.
  float outlineWidth = 0;
  Color outlineColor = Colors::Black;

  Text() { raycastTarget = false; }

  // The layout for the current settings and rect (at the scale of the last draw).
  const TextLayout& layout();
  // The font size in use: fontSize, or the one automatic sizing chose.
  float renderedFontSize() { return layout().fontSize; }
  float preferredWidth();
  float preferredHeight();

  void Populate(std::vector<UIQuad>& out, const GraphicContext& ctx) override;
  // The scale the layout is made at, as a drawn frame would set it.
  void Placed(const GraphicContext& ctx) override { pixelsPerUnit_ = ctx.pixelsPerUnit > 0 ? ctx.pixelsPerUnit : 1; }
  Vec2 PreferredSize() override { return {preferredWidth(), preferredHeight()}; }

 private:
  TextSettings Settings() const;
  struct Key {
    std::string text;
    const Font* font = nullptr;
    float fontSize = 0, sizeMin = 0, sizeMax = 0, lineSpacing = 0, pixelsPerUnit = 0;
    bool autoSize = false, wrap = false;
    Alignment alignment = Alignment::TopLeft;
    Rect box;
    bool operator==(const Key& o) const;
  };
  Key cachedKey_;
  bool cached_ = false;
  TextLayout layout_;
  float pixelsPerUnit_ = 1;
};

}  // namespace engine
