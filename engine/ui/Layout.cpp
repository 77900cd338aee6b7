#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class T>
T* Enabled(T* c) {
  return c && c->enabled() ? c : nullptr;
}

// Innermost first: a fitted rect may be the child whose size its parent's group measures.
void Fit(RectTransform* rt) {
  for (Transform* c : rt->transform()->children())
    if (c->gameObject()->activeSelf())
      if (RectTransform* child = RectTransform::Of(c)) Fit(child);
  auto* fitter = Enabled(rt->parts().fitter);
  if (!fitter) return;
  auto fit = [&](ContentSizeFitter::FitMode mode, int axis) {
    if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
    LayoutSizes s = LayoutRebuilder::SizesOf(rt, axis);
    float size = mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
    RectAxis a = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
    // Only real changes: every setter moves the whole subtree.
    if (std::fabs(rt->size()[axis] - size) > 1e-4f) rt->SetSizeWithCurrentAnchors(a, size);
  };
  fit(fitter->horizontalFit, 0);
  fit(fitter->verticalFit, 1);
}

// Outermost first: a group sets its children's sizes before their own groups use them.
void ArrangeTree(RectTransform* rt) {
  if (auto* group = Enabled(rt->parts().layoutGroup)) group->Arrange();
  for (Transform* c : rt->transform()->children())
    if (c->gameObject()->activeSelf())
      if (RectTransform* child = RectTransform::Of(c)) ArrangeTree(child);
}

}  // namespace

LayoutSizes LayoutRebuilder::SizesOf(RectTransform* rt, int axis) {
  LayoutSizes s;
  const UIParts& parts = rt->parts();
  if (auto* group = Enabled(parts.layoutGroup)) {
    s = group->Sizes(axis);
  } else {
    for (Graphic* g : parts.graphics)
      if (g->enabled()) s.preferred = std::max(s.preferred, g->PreferredSize()[axis]);
  }
  // A layout element overrides only the values it sets.
  if (auto* le = Enabled(parts.element)) {
    float mn = axis == 0 ? le->minWidth : le->minHeight;
    float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
    float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  // Positions first, so sizes measured below use the current parents.
  root->ApplySubtree(false);
  Fit(root);
  ArrangeTree(root);
}

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform()->children()) {
    GameObject* go = c->gameObject();
    if (!go->activeSelf()) continue;
    RectTransform* rt = RectTransform::Of(c);
    if (!rt) continue;
    if (auto* le = Enabled(rt->parts().element); le && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float LayoutGroup::StartOffset(int axis, float required) const {
  RectTransform* rt = RectTransform::Of(transform());
  float size = rt ? rt->size()[axis] : 0;
  float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
  Vec2 f = AlignmentFactors(childAlignment);
  float along = axis == 0 ? f.x : 1 - f.y;  // vertical offsets run down from the top
  return (axis == 0 ? padding.left : padding.top) + (inner - required) * along;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  Vec2 aMin = child->anchorMin(), aMax = child->anchorMax();
  aMin[axis] = aMax[axis] = axis == 0 ? 0.0f : 1.0f;  // anchored at the top-left corner
  child->SetAnchors(aMin, aMax);
  if (size >= 0) {
    Vec2 sd = child->sizeDelta();
    sd[axis] = size;
    child->SetSizeDelta(sd);
  } else {
    size = child->sizeDelta()[axis];
  }
  Vec2 p = child->anchoredPosition();
  Vec2 pivot = child->pivot();
  p[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y);
  child->SetAnchoredPosition(p);
}

// An uncontrolled child asks for exactly the size it has; forcing expansion makes every child
// take a share of the space left over.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = LayoutRebuilder::SizesOf(child, axis);
  } else {
    s.min = s.preferred = child->sizeDelta()[axis];
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// Along the group's direction sizes add up with the spacing; across it the largest child counts.
LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(int axis) {
  bool main = (axis == 1) == vertical_;
  LayoutSizes total;
  auto children = Children();
  for (size_t i = 0; i < children.size(); ++i) {
    LayoutSizes c = ChildSizes(children[i], axis);
    if (main) {
      total.min += c.min + (i ? spacing : 0);
      total.preferred += c.preferred + (i ? spacing : 0);
      total.flexible += c.flexible;
    } else {
      total.min = std::max(total.min, c.min);
      total.preferred = std::max(total.preferred, c.preferred);
      total.flexible = std::max(total.flexible, c.flexible);
    }
  }
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  total.min += pad;
  total.preferred += pad;
  return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  ArrangeAxis(0);
  ArrangeAxis(1);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis) {
  RectTransform* self = RectTransform::Of(transform());
  if (!self) return;
  float size = self->size()[axis];
  bool main = (axis == 1) == vertical_;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  Vec2 f = AlignmentFactors(childAlignment);
  float along = axis == 0 ? f.x : 1 - f.y;
  float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
  auto children = Children();

  if (!main) {
    // Across: each child alone in the inner space, aligned there.
    for (RectTransform* child : children) {
      LayoutSizes s = ChildSizes(child, axis);
      float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = StartOffset(axis, required);
      if (control)
        SetChildAlongAxis(child, axis, start, required);
      else
        SetChildAlongAxis(child, axis, start + (required - child->sizeDelta()[axis]) * along);
    }
    return;
  }

  // Along: preferred sizes, spare space shared by flexibility (or taken up by the alignment
  // when nothing is flexible).
  LayoutSizes total = Sizes(axis);
  float pos = axis == 0 ? padding.left : padding.top;
  float flexMultiplier = 0;
  float surplus = size - total.preferred;
  if (surplus > 0) {
    if (total.flexible == 0)
      pos = StartOffset(axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else
      flexMultiplier = surplus / total.flexible;
  }
  // Between the minimum and preferred sizes when the rect is too small for the preferred ones.
  float minToPref =
      total.min != total.preferred ? Mathf::Clamp01((size - total.min) / (total.preferred - total.min)) : 0.0f;
  for (RectTransform* child : children) {
    LayoutSizes s = ChildSizes(child, axis);
    float childSize = Mathf::LerpUnclamped(s.min, s.preferred, minToPref) + s.flexible * flexMultiplier;
    if (control)
      SetChildAlongAxis(child, axis, pos, childSize);
    else
      SetChildAlongAxis(child, axis, pos + (childSize - child->sizeDelta()[axis]) * along);
    pos += childSize + spacing;
  }
}

// Cells per row and per column; a flexible grid fits as many as its rect holds.
void GridLayoutGroup::CellCounts(int n, int& x, int& y) const {
  RectTransform* self = RectTransform::Of(transform());
  Vec2 size = self ? self->size() : Vec2(0);
  int count = std::max(constraintCount, 1);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      x = count;
      y = std::max(1, (n + count - 1) / count);
      break;
    case Constraint::FixedRowCount:
      y = count;
      x = std::max(1, (n + count - 1) / count);
      break;
    case Constraint::Flexible:
      x = cellSize.x + spacing.x <= 0
              ? 1
              : std::max(1, int(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
      y = cellSize.y + spacing.y <= 0
              ? 1
              : std::max(
                    1, int(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
      break;
  }
}

// A flexible grid asks to be about square when it can choose its width.
LayoutSizes GridLayoutGroup::Sizes(int axis) {
  int n = static_cast<int>(Children().size());
  int cols = 1, rows = 1;
  if (axis == 0) {
    if (constraint == Constraint::FixedColumnCount)
      cols = std::max(constraintCount, 1);
    else if (constraint == Constraint::FixedRowCount)
      cols = std::max(1, (n + std::max(constraintCount, 1) - 1) / std::max(constraintCount, 1));
    else
      cols = std::max(1, int(std::ceil(std::sqrt(float(n)))));
    float w = padding.horizontal() + cols * cellSize.x + (cols - 1) * spacing.x;
    return {w, w, 0};
  }
  int x, y;
  CellCounts(n, x, y);
  rows = constraint == Constraint::FixedRowCount ? y : std::max(1, (n + x - 1) / x);
  float h = padding.vertical() + rows * cellSize.y + (rows - 1) * spacing.y;
  return {h, h, 0};
}

void GridLayoutGroup::Arrange() {
  auto children = Children();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int countX, countY;
  CellCounts(n, countX, countY);
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int perMain, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMain = countX;
    actualX = std::clamp(countX, 1, n);
    actualY = std::clamp(countY, 1, (n + perMain - 1) / perMain);
  } else {
    perMain = countY;
    actualY = std::clamp(countY, 1, n);
    actualX = std::clamp(countX, 1, (n + perMain - 1) / perMain);
  }
  // The block of used cells is aligned inside the padded rect as a whole.
  Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    // Along the start axis first, mirrored for the start corner.
    int px = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
    int py = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

}  // namespace engine
