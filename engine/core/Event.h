// A multicast event: subscribers are called in subscription order, may unsubscribe (or
// subscribe others) while being called, and are dropped once their owner is destroyed.
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for Unsubscribe(id).
  int Subscribe(Handler fn) { return Add(nullptr, std::move(fn), {}); }
  // Dropped automatically once `owner` is destroyed.
  int Subscribe(const Object* owner, Handler fn) { return Add(owner, std::move(fn), {}); }
  // A member function; Unsubscribe(owner, method) removes it again.
  template <class T>
  int Subscribe(T* owner, void (T::*method)(Args...)) {
    return Add(owner, [owner, method](Args... a) { (owner->*method)(a...); }, KeyOf(method));
  }
  template <class T>
  void Unsubscribe(T* owner, void (T::*method)(Args...)) {
    Key k = KeyOf(method);
    // The most recent matching subscription goes, as with delegates.
    for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
      if (!it->removed && it->owner == owner && it->key == k) {
        it->removed = true;
        break;
      }
    Tidy();
  }
  void Unsubscribe(int id) {
    for (auto& s : subs_)
      if (s.id == id) s.removed = true;
    Tidy();
  }
  void UnsubscribeAll(const Object* owner) {
    for (auto& s : subs_)
      if (s.owner == owner) s.removed = true;
    Tidy();
  }
  void Clear() {
    for (auto& s : subs_) s.removed = true;
    Tidy();
  }

  // Subscribers added during the call are not called this time.
  void Invoke(Args... args) {
    ++depth_;
    size_t n = subs_.size();
    for (size_t i = 0; i < n; ++i) {
      if (subs_[i].removed) continue;
      if (subs_[i].owner && (!subs_[i].life.lock() || !subs_[i].life.lock()->alive)) {
        subs_[i].removed = true;
        continue;
      }
      Handler fn = subs_[i].fn;  // the vector may grow during the call
      fn(args...);
    }
    --depth_;
    Tidy();
  }
  void operator()(Args... args) { Invoke(args...); }

  // Live subscribers.
  int Count() const {
    int n = 0;
    for (auto& s : subs_)
      if (!s.removed && (!s.owner || (s.life.lock() && s.life.lock()->alive))) ++n;
    return n;
  }
  bool empty() const { return Count() == 0; }

 private:
  using Key = std::array<unsigned char, 16>;
  template <class M>
  static Key KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
    Key k{};
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  struct Sub {
    int id;
    const Object* owner;
    std::weak_ptr<detail::Life> life;
    Handler fn;
    Key key;
    bool removed = false;
  };
  int Add(const Object* owner, Handler fn, Key key) {
    int id = nextId_++;
    Sub s{id, owner, owner ? std::weak_ptr<detail::Life>(owner->life()) : std::weak_ptr<detail::Life>(),
          std::move(fn), key};
    subs_.push_back(std::move(s));
    return id;
  }
  void Tidy() {
    if (depth_ > 0) return;
    std::erase_if(subs_, [](const Sub& s) { return s.removed; });
  }
  std::vector<Sub> subs_;
  int depth_ = 0;
  int nextId_ = 1;
};

}  // namespace engine
