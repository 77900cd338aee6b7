// The rectangle of an interface element, beside its Transform: anchors in the parent's rect
// (0..1), a pivot in its own rect (0..1), the pivot's offset from the anchors and the size beyond
// the anchors' span. It writes the Transform's local x and y, so world positions, tweens and
// hierarchy work as for any object; moving the Transform directly moves the anchored position.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class Transform;

// The interface components of one object, so the per-frame passes need no type lookups.
struct UIParts {
  std::vector<Graphic*> graphics;
  std::vector<CanvasGroup*> groups;
  Mask* mask = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* element = nullptr;
};

class RectTransform final : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  // The pivot's offset from the point the anchors give it, in the parent's units.
  Vec2 anchoredPosition() const;
  // Size minus the anchors' span of the parent (the plain size when both anchors are equal).
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vec2& v);
  void SetAnchorMax(const Vec2& v);
  void SetAnchors(const Vec2& min, const Vec2& max);
  void SetPivot(const Vec2& v);
  void SetAnchoredPosition(const Vec2& v);
  void SetSizeDelta(const Vec2& v);
  // Fills the parent, inset by the given offsets (left/bottom, right/top).
  void Stretch(const Vec2& offsetMin = {0, 0}, const Vec2& offsetMax = {0, 0});

  // Corner offsets from the anchors: bottom-left and top-right.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(const Vec2& v);
  void SetOffsetMax(const Vec2& v);
  // Changes sizeDelta so the size along the axis becomes `size`.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // In local units with the pivot at the origin.
  Rect rect() const;
  Vec2 size() const;
  // Bottom-left, top-left, top-right, bottom-right in world space (screen pixels on a canvas).
  void GetWorldCorners(Vec3 out[4]) const;
  // The screen-aligned bounds of the world corners.
  Rect WorldRect() const;
  // Whether the screen point falls in the (possibly rotated) rect; false for a zero scale.
  bool ContainsScreenPoint(const Vec2& screen) const;
  // The screen point in local units (pivot at the origin); false when the scale is zero.
  bool ScreenPointToLocal(const Vec2& screen, Vec2& local) const;

  // The parent's RectTransform, if it has one.
  RectTransform* parentRect() const;
  // The RectTransform beside a Transform, if any (a cached lookup).
  static RectTransform* Of(const Transform* t);
  // This object's interface components, found again whenever its component list changes.
  const UIParts& parts() const;
  ~RectTransform() override;
  // Brings the Transform in line with the rect (done by setters and by the interface each
  // frame; call after changing a parent's size by hand).
  void Apply();
  // Apply for this rect and every rect below it (inactive ones are brought in line by the
  // frame's layout once they are shown, when left out).
  void ApplySubtree(bool includeInactive = true);

  void OnCreated() override { Apply(); }

 private:
  void SetShape(const Vec2& aMin, const Vec2& aMax, const Vec2& pivot, const Vec2& sizeDelta);
  Vec2 AnchorReference() const;  // where the anchors put the pivot, in parent-local units
  void AdoptTransformMove() const;

  Vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f};
  mutable Vec2 anchoredPosition_{0};
  Vec2 sizeDelta_{100, 100};
  mutable const Transform* parentKey_ = nullptr;
  mutable Ref<RectTransform> parent_;
  mutable UIParts parts_;
  mutable std::uint64_t partsVersion_ = 0;  // the object's component list parts_ was found in
  mutable bool partsFound_ = false;
  mutable Vec3 written_{0};                     // the local position last written, to notice moves by others
  mutable bool wrote_ = false;
  // size() as worked out in the placing pass sizePass_ (placing moves rects, it never sizes them).
  mutable std::uint64_t sizePass_ = 0;
  mutable Vec2 sizeInPass_{0};
};

}  // namespace engine
