// The listener list of a control (a button's click, a toggle's or slider's value): listeners are
// added and removed from code, called in the order added, and may remove themselves (or others)
// while being called.
#pragma once
#include <functional>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener(id).
  int AddListener(Listener fn) { return event_.Subscribe(std::move(fn)); }
  // Dropped by itself once `owner` is destroyed.
  int AddListener(const Object* owner, Listener fn) { return event_.Subscribe(owner, std::move(fn)); }
  // A member function; RemoveListener(owner, method) removes it again.
  template <class T>
  int AddListener(T* owner, void (T::*method)(Args...)) {
    return event_.Subscribe(owner, method);
  }
  void RemoveListener(int id) { event_.Unsubscribe(id); }
  template <class T>
  void RemoveListener(T* owner, void (T::*method)(Args...)) {
    event_.Unsubscribe(owner, method);
  }
  void RemoveAllListeners() { event_.Clear(); }
  void Invoke(Args... args) { event_.Invoke(args...); }
  int listenerCount() const { return event_.Count(); }

 private:
  Event<Args...> event_;
};

}  // namespace engine
