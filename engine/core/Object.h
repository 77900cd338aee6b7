// Base of everything the scene owns, and the handle that outlives it: a Ref reads as absent
// once its object has been destroyed (at the end of the frame of the Destroy call).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Life {
  bool alive = true;
};
[[noreturn]] void AbsentHandle(const char* what);
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<detail::Life>& life() const { return life_; }
  std::uint64_t instanceId() const { return id_; }
  // Destroy was called; the object goes away at the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<detail::Life> life_;
  std::uint64_t id_;
  bool destroyRequested_ = false;
};

// A handle to an object owned elsewhere. `if (ref)` is false once the object is gone; using
// an absent handle stops the program with a message rather than touching freed memory.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  operator T*() const { return get(); }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* Checked() const {
    T* p = get();
    if (!p) detail::AbsentHandle(ptr_ ? "destroyed object" : "empty handle");
    return p;
  }
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
