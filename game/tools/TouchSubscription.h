// A tool's hold on the three touch events of InputManager (tap, hold, stop): subscribed once,
// dropped when the tool is disabled or gone, and subscribed again only when asked.
#pragma once
#include <functional>

#include "engine/core/Core.h"

namespace game {

class TouchSubscription {
 public:
  // Nothing when already subscribed or when there is no InputManager (false then).
  bool Subscribe(const engine::Object* owner, std::function<void()> onTap, std::function<void(bool)> onHold,
                 std::function<void()> onStop);
  void Unsubscribe();
  bool subscribed() const { return tap_ != 0; }

 private:
  int tap_ = 0, hold_ = 0, stop_ = 0;
};

}  // namespace game
