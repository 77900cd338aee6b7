// Base of everything the interface draws: a colour, whether the pointer can hit it, and the
// quads it produces in the local space of its rect (the interface system places and clips them).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class RectTransform;

// One quad in local units: corners bottom-left, top-left, top-right, bottom-right.
struct UIQuad {
  Vec2 pos[4];
  Vec2 uv[4];
  Color color{1, 1, 1, 1};
  const Texture2D* texture = nullptr;  // null: plain colour
  bool alphaTexture = false;           // the texture's alpha is coverage (glyphs)
};

struct GraphicContext {
  float pixelsPerUnit = 1;  // screen pixels per local unit, for sharp text
};

class Graphic : public Component {
 public:
  Color color = Colors::White;
  // Whether the pointer hits it (invisible graphics still catch the pointer when set).
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The colour drawn: `color` times the tint of the control that drives this graphic.
  Color drawColor() const { return color * tint_; }
  // Set by the Selectable whose target this graphic is.
  void SetStateTint(const Color& c) { tint_ = c; }

  virtual void Populate(std::vector<UIQuad>& out, const GraphicContext& ctx) = 0;
  // In place of Populate on a frame that is not drawn: how large it would have shown.
  virtual void Placed(const GraphicContext&) {}
  // The size layout groups and fitters ask for; a negative component means "none".
  virtual Vec2 PreferredSize() { return {-1, -1}; }

 private:
  Color tint_{1, 1, 1, 1};
};

// Appends a quad covering `pos`, sampling `uv` (both as rects).
void AppendQuad(std::vector<UIQuad>& out, const Rect& pos, const Rect& uv, const Color& color, const Texture2D* texture,
                bool alphaTexture = false);

}  // namespace engine
