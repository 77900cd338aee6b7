// The bar of the start and end screens with the picture of the level track's next entry and the
// share of the way to it.
#pragma once
#include "engine/core/Core.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UnlockItemLoading : public engine::Component {
 public:
  engine::Ref<engine::Image> Fill;  // filled horizontally to the share
  engine::Ref<engine::Image> ItemImage;
  engine::Ref<engine::Text> fillPercent;
  float fillTime = 1;  // seconds of the fill animation
  float amountToFill = 0;

  // Hides the bar and gives false once the track is complete; otherwise shows it with SetUI.
  bool CheckFill();
  // Stand-in until the level track's issue: the next entry's picture over an empty bar.
  void SetUI();
};

}  // namespace game
