// The level track's bar on the start and end screens: the next entry's picture and the share of
// the way to it, filled over fillTime to where the level being finished brings it.
#pragma once
#include <string>

#include "engine/core/Core.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UnlockItemLoading : public engine::Component {
 public:
  engine::Ref<engine::Image> Fill;  // drawn filled to the share, 0..1
  engine::Ref<engine::Image> ItemImage;
  engine::Ref<engine::Text> fillPercent;
  float fillTime = 1;                     // seconds of the fill
  engine::Ref<engine::GameObject> sound;  // the bar sound while it plays
  float amountToFill = 0;                 // the share after one more level

  // Hides the bar and gives false once the track is complete; otherwise shows it and SetUI.
  bool CheckFill();
  // The current entry's picture and share now; prepares the unlock screen when the level being
  // finished completes the share.
  void SetUI();
  // The fill from the share shown to amountToFill, with the bar sound. Start it on the bar (or
  // await it); whoever stops it early calls StopFill.
  engine::Routine FillTool();
  // The bar at amountToFill, and the bar sound stopped and returned to the pool.
  void StopFill();

  // "70%": the share in percent, truncated (a share just under a whole percent, as 0.7 is in
  // floating point, still reads that percent).
  static std::string PercentText(float amount);

 private:
  void Show(float amount);
  float shown_ = 0;  // the share written last, which may pass 1
};

}  // namespace game
