/*
 * Registers a tool's three callbacks with the input manager and keeps their ids, where zero means
 * not subscribed, so repeating either call does nothing more.
 */
#include "game/tools/TouchSubscription.h"

#include "game/core/InputManager.h"

namespace game {

bool TouchSubscription::Subscribe(const engine::Object* owner, std::function<void()> onTap,
                                  std::function<void(bool)> onHold, std::function<void()> onStop) {
  if (subscribed()) return true;
  InputManager* input = InputManager::Instance();
  if (!input) return false;
  tap_ = input->OnTap.Subscribe(owner, std::move(onTap));
  hold_ = input->OnHold.Subscribe(owner, std::move(onHold));
  stop_ = input->OnStop.Subscribe(owner, std::move(onStop));
  return true;
}

void TouchSubscription::Unsubscribe() {
  if (InputManager* input = InputManager::Instance(); input && subscribed()) {
    input->OnTap.Unsubscribe(tap_);
    input->OnHold.Unsubscribe(hold_);
    input->OnStop.Unsubscribe(stop_);
  }
  // Cleared even when the manager is gone, so a later Subscribe can register again.
  tap_ = hold_ = stop_ = 0;
}

}  // namespace game
