#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"

namespace engine {

// The per-frame passes look up every element's rect, and a type search per element would
// dominate them: the object keeps the rect once found, and the rect clears it when it goes.
RectTransform::~RectTransform() {
  if (GameObject* go = gameObject(); go && go->rect_ == this) go->rect_ = nullptr;
}

RectTransform* RectTransform::Of(const Transform* t) {
  if (!t) return nullptr;
  GameObject* go = t->gameObject();
  if (go->rect_) return go->rect_;
  auto* rt = go->GetComponent<RectTransform>();
  if (rt) go->rect_ = rt;
  return rt;
}

const UIParts& RectTransform::parts() const {
  const GameObject* go = gameObject();
  if (partsFound_ && partsVersion_ == go->componentsVersion()) return parts_;
  partsFound_ = true;
  partsVersion_ = go->componentsVersion();
  parts_ = {};
  for (auto& c : go->components()) {
    Component* raw = c.get();
    if (auto* g = dynamic_cast<Graphic*>(raw))
      parts_.graphics.push_back(g);
    else if (auto* cg = dynamic_cast<CanvasGroup*>(raw))
      parts_.groups.push_back(cg);
    else if (auto* m = dynamic_cast<Mask*>(raw); m && !parts_.mask)
      parts_.mask = m;
    else if (auto* lg = dynamic_cast<LayoutGroup*>(raw); lg && !parts_.layoutGroup)
      parts_.layoutGroup = lg;
    else if (auto* f = dynamic_cast<ContentSizeFitter*>(raw); f && !parts_.fitter)
      parts_.fitter = f;
    else if (auto* e = dynamic_cast<LayoutElement*>(raw); e && !parts_.element)
      parts_.element = e;
  }
  return parts_;
}

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform()->parent();
  // Asked for at every level of every size, so remembered until the parent changes.
  if (p != parentKey_ || (p && !parent_)) {
    parentKey_ = p;
    parent_ = Of(p);
  }
  return parent_.get();
}

namespace {
// Non-zero while ApplySubtree places a tree: no size changes then, so each rect's is worked out
// once in the pass instead of once per descendant that asks its way up to the canvas.
std::uint64_t placingPass = 0;
std::uint64_t lastPass = 0;
}  // namespace

// The anchors span a share of the parent's size; sizeDelta adds to it.
Vec2 RectTransform::size() const {
  if (placingPass != 0 && sizePass_ == placingPass) return sizeInPass_;
  RectTransform* p = parentRect();
  Vec2 parentSize = p ? p->size() : Vec2(0);
  Vec2 s = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  if (placingPass != 0) {
    sizePass_ = placingPass;
    sizeInPass_ = s;
  }
  return s;
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point between the anchors, weighted by the pivot, in the parent's pivot-centred space.
Vec2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {0, 0};
  Rect pr = p->rect();
  Vec2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// A local position other than the one last written was set through the Transform (a tween,
// SetParent keeping the world pose): the anchored position takes it over.
void RectTransform::AdoptTransformMove() const {
  if (!wrote_) return;
  Vec3 lp = transform()->localPosition();
  if (lp.x != written_.x || lp.y != written_.y) anchoredPosition_ = Vec2(lp) - AnchorReference();
  written_ = lp;
}

// The first write claims the position: a fresh element sits at its anchored position.
void RectTransform::Apply() {
  AdoptTransformMove();
  Vec2 want = AnchorReference() + anchoredPosition_;
  Vec3 lp = transform()->localPosition();
  if (!wrote_ || lp.x != want.x || lp.y != want.y) transform()->SetLocalPosition({want.x, want.y, lp.z});
  written_ = {want.x, want.y, lp.z};
  wrote_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  AdoptTransformMove();
  return anchoredPosition_;
}

void RectTransform::ApplySubtree(bool includeInactive) {
  const bool outermost = placingPass == 0;
  if (outermost) placingPass = ++lastPass;
  Apply();
  for (Transform* c : transform()->children())
    if (includeInactive || c->gameObject()->activeSelf())
      if (RectTransform* rt = Of(c)) rt->ApplySubtree(includeInactive);
  if (outermost) placingPass = 0;
}

// Each setter first takes over a move made through the Transform, so nothing is lost. A change
// of anchors, pivot or size moves the children too, since they hang off this rect.
void RectTransform::SetShape(const Vec2& aMin, const Vec2& aMax, const Vec2& pivot, const Vec2& sizeDelta) {
  AdoptTransformMove();
  if (aMin == anchorMin_ && aMax == anchorMax_ && pivot == pivot_ && sizeDelta == sizeDelta_ && wrote_) return;
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  ApplySubtree();
}
void RectTransform::SetAnchorMin(const Vec2& v) { SetShape(v, anchorMax_, pivot_, sizeDelta_); }
void RectTransform::SetAnchorMax(const Vec2& v) { SetShape(anchorMin_, v, pivot_, sizeDelta_); }
void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) { SetShape(min, max, pivot_, sizeDelta_); }
void RectTransform::SetPivot(const Vec2& v) { SetShape(anchorMin_, anchorMax_, v, sizeDelta_); }
void RectTransform::SetSizeDelta(const Vec2& v) { SetShape(anchorMin_, anchorMax_, pivot_, v); }
void RectTransform::SetAnchoredPosition(const Vec2& v) {
  AdoptTransformMove();
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::Stretch(const Vec2& oMin, const Vec2& oMax) {
  AdoptTransformMove();
  Vec2 sd = oMax - oMin;
  anchoredPosition_ = oMin + sd * pivot_;
  SetShape({0, 0}, {1, 1}, pivot_, sd);
  Apply();
}

// Edges relative to the anchors: offsetMin is the bottom-left, offsetMax the top-right.
Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1) - pivot_); }

void RectTransform::SetOffsetMin(const Vec2& v) {
  Vec2 d = v - offsetMin();
  anchoredPosition_ += d * (Vec2(1) - pivot_);
  SetSizeDelta(sizeDelta_ - d);
  Apply();
}

void RectTransform::SetOffsetMax(const Vec2& v) {
  Vec2 d = v - offsetMax();
  anchoredPosition_ += d * pivot_;
  SetSizeDelta(sizeDelta_ + d);
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float s) {
  int i = axis == RectAxis::Horizontal ? 0 : 1;
  RectTransform* p = parentRect();
  float parentSize = p ? p->size()[i] : 0;
  Vec2 d = sizeDelta_;
  d[i] = s - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  AdoptTransformMove();
  Rect r = rect();
  const Transform* t = transform();
  out[0] = t->TransformPoint({r.x, r.y, 0});
  out[1] = t->TransformPoint({r.x, r.y + r.height, 0});
  out[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::WorldRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocal(const Vec2& screen, Vec2& local) const {
  const Mat4& m = transform()->localToWorldMatrix();
  // Solve the 2D affine part; interface elements lie in the screen plane.
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  float x = screen.x - m[3][0], y = screen.y - m[3][1];
  local = {(d * x - b * y) / det, (-c * x + a * y) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(const Vec2& screen) const {
  Vec2 local;
  return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine
