// A screen-space canvas: the root of an interface tree, drawn over the scene in hierarchy order.
// Its rect covers the screen; a CanvasScaler on the same object sets how many pixels a unit is.
// Canvases nested in another canvas are plain elements of it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
 public:
  // Root canvases draw in ascending order (ties in the order they were enabled).
  int sortingOrder = 0;

  // Pixels per canvas unit.
  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const;
  // The outermost canvas above (or this one).
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  // Lays out every canvas now: sizes from the screen, layout groups, rect positions.
  static void ForceUpdateCanvases();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class UISystem;
  float scaleFactor_ = 1;
  long order_ = 0;  // enable order, for ties in sortingOrder
};

enum class ScaleMode {
  ConstantPixelSize,   // scaleFactor pixels per unit
  ScaleWithScreenSize  // the reference resolution is stretched to the screen
};

// Sets the canvas's scale from the screen size.
class CanvasScaler final : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  // 0 matches the width, 1 the height; between blends the two logarithmically.
  float matchWidthOrHeight = 0;
  // For ConstantPixelSize.
  float scaleFactor = 1;

  // The scale for a screen of the given size.
  float ScaleFor(const Vec2& screen) const;
};

}  // namespace engine
