#pragma once

namespace game {

class SNPRateUs {
 public:
  static void Popup();
  static void Button();
  // The SDK's own switch for rating prompts.
  static inline bool ratingEnabled = true;
};

}  // namespace game
