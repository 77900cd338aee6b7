#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Maps a point of the unit square into the rect and into the sprite's uv rect.
struct UnitMap {
  Rect pos, uv;
  Vec2 Pos(const Vec2& n) const { return {pos.x + n.x * pos.width, pos.y + n.y * pos.height}; }
  Vec2 Uv(const Vec2& n) const { return {uv.x + n.x * uv.width, uv.y + n.y * uv.height}; }
};

void AppendUnitPoly(std::vector<UIQuad>& out, const UnitMap& m, const Vec2 (&n)[4], const Color& color,
                    const Texture2D* tex) {
  UIQuad q;
  for (int i = 0; i < 4; ++i) {
    q.pos[i] = m.Pos(n[i]);
    q.uv[i] = m.Uv(n[i]);
  }
  q.color = color;
  q.texture = tex;
  out.push_back(q);
}

// The fill as up to four convex pieces, one per quadrant swept from the origin.
void AppendRadial(std::vector<UIQuad>& out, const UnitMap& m, float fill, int origin, bool clockwise,
                  const Color& color, const Texture2D* tex) {
  // Edge directions in clockwise order, starting at the bottom.
  static const Vec2 kDirs[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  static const int kStart[4] = {0, 3, 2, 1};  // origin bottom, right, top, left
  int start = kStart[origin & 3];
  const Vec2 c{0.5f, 0.5f};
  for (int q = 0; q < 4; ++q) {
    float part = Mathf::Clamp01(fill * 4 - q);
    if (part <= 0) break;
    int ia = clockwise ? start + q : start - q, ib = clockwise ? ia + 1 : ia - 1;
    Vec2 a = kDirs[((ia % 4) + 4) % 4], b = kDirs[((ib % 4) + 4) % 4];
    Vec2 A = c + 0.5f * a, C = c + 0.5f * (a + b), B = c + 0.5f * b;
    float angle = part * Mathf::PI / 2;
    Vec2 poly[4];
    if (part >= 1) {
      poly[0] = c, poly[1] = A, poly[2] = C, poly[3] = B;
    } else if (angle <= Mathf::PI / 4) {
      Vec2 p = c + 0.5f * (a + std::tan(angle) * b);
      poly[0] = c, poly[1] = A, poly[2] = p, poly[3] = p;
    } else {
      Vec2 p = c + 0.5f * (a / std::tan(angle) + b);
      poly[0] = c, poly[1] = A, poly[2] = C, poly[3] = p;
    }
    // Keep one winding whichever way the fill runs.
    if (!clockwise) std::reverse(std::begin(poly), std::end(poly));
    AppendUnitPoly(out, m, poly, color, tex);
  }
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

Vec2 Image::PreferredSize() {
  if (!sprite) return {-1, -1};
  return {sprite->rect.width, sprite->rect.height};
}

void Image::Populate(std::vector<UIQuad>& out, const GraphicContext&) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  const Texture2D* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
  Rect uv{0, 0, 1, 1};
  Vec2 texSize{1, 1};
  if (tex) {
    texSize = {float(tex->width()), float(tex->height())};
    uv = {sprite->rect.x / texSize.x, sprite->rect.y / texSize.y, sprite->rect.width / texSize.x,
          sprite->rect.height / texSize.y};
  }
  Color col = drawColor();

  // The spare space goes to the side away from the pivot.
  if (preserveAspect && tex && type != ImageType::Sliced && sprite->rect.height > 0 && r.height > 0) {
    float spriteRatio = sprite->rect.width / sprite->rect.height, rectRatio = r.width / r.height;
    Vec2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
      float old = r.height;
      r.height = r.width / spriteRatio;
      r.y += (old - r.height) * pivot.y;
    } else {
      float old = r.width;
      r.width = r.height * spriteRatio;
      r.x += (old - r.width) * pivot.x;
    }
  }

  switch (type) {
    case ImageType::Simple: AppendQuad(out, r, uv, col, tex); return;
    case ImageType::Sliced: {
      Vec4 b = sprite ? sprite->border : Vec4(0);
      if (!tex || b == Vec4(0)) {
        AppendQuad(out, r, uv, col, tex);
        return;
      }
      float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
      Vec4 lb = b / ppu;  // left, bottom, right, top in local units
      // Borders wider than the rect shrink together.
      if (lb.x + lb.z > r.width && lb.x + lb.z > 0) {
        float s = r.width / (lb.x + lb.z);
        lb.x *= s, lb.z *= s;
      }
      if (lb.y + lb.w > r.height && lb.y + lb.w > 0) {
        float s = r.height / (lb.y + lb.w);
        lb.y *= s, lb.w *= s;
      }
      // Four lines each way cut the rect and the sprite into nine matching cells.
      float xs[4] = {r.x, r.x + lb.x, r.x + r.width - lb.z, r.x + r.width};
      float ys[4] = {r.y, r.y + lb.y, r.y + r.height - lb.w, r.y + r.height};
      float us[4] = {uv.x, uv.x + b.x / texSize.x, uv.x + uv.width - b.z / texSize.x, uv.x + uv.width};
      float vs[4] = {uv.y, uv.y + b.y / texSize.y, uv.y + uv.height - b.w / texSize.y, uv.y + uv.height};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          if (i == 1 && j == 1 && !fillCenter) continue;
          AppendQuad(out, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                     {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, col, tex);
        }
      return;
    }
    case ImageType::Filled: {
      if (fillAmount_ <= 0) return;
      UnitMap m{r, uv};
      float f = fillAmount_;
      if (fillMethod == FillMethod::Radial360) {
        AppendRadial(out, m, f, fillOrigin, fillClockwise, col, tex);
        return;
      }
      // A linear fill is the part of the unit square from the origin's edge.
      bool fromFar = fillOrigin == 1;
      Vec2 n0{0, 0}, n1{1, 1};
      int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
      if (fromFar)
        n0[axis] = 1 - f;
      else
        n1[axis] = f;
      AppendQuad(out, {m.Pos(n0).x, m.Pos(n0).y, m.Pos(n1).x - m.Pos(n0).x, m.Pos(n1).y - m.Pos(n0).y},
                 {m.Uv(n0).x, m.Uv(n0).y, m.Uv(n1).x - m.Uv(n0).x, m.Uv(n1).y - m.Uv(n0).y}, col, tex);
      return;
    }
  }
}

}  // namespace engine
