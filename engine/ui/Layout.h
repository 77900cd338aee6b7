// Automatic layout: groups that place (and optionally size) their active children in a row, a
// column or a grid, fitters that size a rect to its content, and per-child overrides. The
// interface runs it every frame before drawing; ForceRebuildLayoutImmediate runs it now.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// What a rect asks of the group it is in, per axis.
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

// Overrides what a child asks for; values below 0 leave the computed ones.
class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;  // the groups above leave this child where it is
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  Alignment childAlignment = Alignment::TopLeft;

  // Places the children inside this object's rect.
  virtual void Arrange() = 0;
  // What the group needs along the axis (0 horizontal, 1 vertical), padding included.
  virtual LayoutSizes Sizes(int axis) = 0;

 protected:
  std::vector<RectTransform*> Children() const;
  // Offset from the padded start that aligns content of `required` size along the axis.
  float StartOffset(int axis, float required) const;
  // Puts a child at `pos` from the top-left along the axis, and sizes it when size >= 0.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);
};

// Children in a row or a column with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Whether the group sets the children's sizes (from what they ask), or only places them.
  bool childControlWidth = false, childControlHeight = false;
  // Whether children share the extra space (grown when controlled, spread out when not).
  bool childForceExpandWidth = false, childForceExpandHeight = false;

  void Arrange() override;
  LayoutSizes Sizes(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  LayoutSizes ChildSizes(RectTransform* child, int axis) const;
  void ArrangeAxis(int axis);
  bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  LayoutSizes Sizes(int axis) override;

 private:
  void CellCounts(int n, int& x, int& y) const;
};

// Sizes its own rect to what its content asks for, per axis.
class ContentSizeFitter final : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

namespace LayoutRebuilder {
// Sizes from fitters (innermost first), then group placement (outermost first), in the subtree.
void ForceRebuildLayoutImmediate(RectTransform* root);
// What a rect asks for along an axis: a layout element, else its group, else its graphics.
LayoutSizes SizesOf(RectTransform* rt, int axis);
}  // namespace LayoutRebuilder

}  // namespace engine
