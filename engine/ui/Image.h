// A sprite or a plain colour in its rect: simple (optionally keeping the sprite's aspect),
// nine-sliced by the sprite's borders, or filled part-way (progress bars, radial timers).
#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts, by method.
namespace FillOrigin {
enum Horizontal { Left = 0, Right = 1 };
enum Vertical { Bottom = 0, Top = 1 };
enum Radial360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };
}  // namespace FillOrigin

class Image final : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;  // null: plain colour
  ImageType type = ImageType::Simple;
  // Simple and filled: shrink to the sprite's aspect inside the rect, placed by the pivot.
  bool preserveAspect = false;
  // Sliced: whether the middle cell is drawn.
  bool fillCenter = true;
  // Sliced: sprite pixels per local unit for the borders.
  float pixelsPerUnitMultiplier = 1;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // a FillOrigin value of the method
  bool fillClockwise = true;

  // 0..1; values outside (and NaN) are clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  void Populate(std::vector<UIQuad>& out, const GraphicContext& ctx) override;
  // The sprite's size in pixels.
  Vec2 PreferredSize() override;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
