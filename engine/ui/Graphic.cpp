/*
 * Turns a position rect and a texture rect into one four-cornered quad on the caller's list, and
 * finds a graphic's RectTransform through its transform.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

// Zero-area quads are dropped: nothing would show.
void AppendQuad(std::vector<UIQuad>& out, const Rect& p, const Rect& uv, const Color& color, const Texture2D* texture,
                bool alphaTexture) {
  // A sliced image with a left border of 0 sends cells of width 0 here. Only exact zero is
  // dropped; negative sizes pass.
  if (p.width == 0 || p.height == 0) return;
  UIQuad q;
  q.pos[0] = {p.x, p.y};
  q.pos[1] = {p.x, p.y + p.height};
  q.pos[2] = {p.x + p.width, p.y + p.height};
  q.pos[3] = {p.x + p.width, p.y};
  // Must follow the corner order of pos, or the texture shows flipped or twisted.
  q.uv[0] = {uv.x, uv.y};
  q.uv[1] = {uv.x, uv.y + uv.height};
  q.uv[2] = {uv.x + uv.width, uv.y + uv.height};
  q.uv[3] = {uv.x + uv.width, uv.y};
  q.color = color;
  q.texture = texture;
  q.alphaTexture = alphaTexture;
  out.push_back(q);
}

}  // namespace engine
