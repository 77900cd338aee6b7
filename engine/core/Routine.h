// Routines: C++20 coroutines hosted by a component and spread over frames.
// Starting one runs it at once up to its first wait. It ends when it returns, when it is
// stopped, when its host is destroyed or the host's object is deactivated, and when the
// component whose member coroutine it is gets destroyed (it may be hosted by another).
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class AsyncOperation;

namespace detail {
struct Life;
struct RoutineState;
}  // namespace detail

class Routine;

// Waits a routine can co_await.
struct NextFrame {};                 // resumes on the next frame
struct WaitSeconds {                 // scaled time: frozen at time scale 0
  float seconds;
};
struct WaitRealSeconds {             // unscaled time
  float seconds;
};
struct WaitEndOfFrame {};            // after drawing, this frame
struct WaitPhysicsStep {};           // after the next physics step
// GCC 12 destroys a temporary made inside a co_await expression twice. A condition whose lambda
// owns something (a Ref, a shared_ptr, a string) must be a named local first:
//   engine::WaitUntil ready{[cup] { return cup->filled; }};
//   co_await ready;
// Captures of plain pointers and numbers (`[this]`) are safe inline.
struct WaitUntil {                   // checked once a frame, from the next frame on
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

// Refers to a started routine; co_await it to wait for its end.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class Component;
  friend class Routine;
  friend struct detail::RoutineState;
  friend class Scheduler;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
enum class WaitKind { None, Frame, Seconds, RealSeconds, EndOfFrame, PhysicsStep, Until, While, Routine, Async };
struct Wait {
  WaitKind kind = WaitKind::None;
  long frame = 0;      // frame count when the wait began
  double until = 0;    // time to reach
  std::function<bool()> condition;
  std::weak_ptr<RoutineState> other;
  std::shared_ptr<AsyncOperation> async;
};
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // A member coroutine hands its object first (the implicit object parameter): when that is
    // a component, the routine belongs to it and ends when it goes, whoever hosts the routine.
    // Other coroutines take no reference parameters, so only the object can match here.
    template <class Self, class... Args>
    explicit promise_type(Self& object, Args&...) {
      using S = std::remove_reference_t<Self>;
      // Only tracked for its lifetime, never changed through this pointer.
      if constexpr (std::is_convertible_v<S*, const Component*>)
        self = const_cast<Component*>(static_cast<const Component*>(&object));
    }

    detail::RoutineState* state = nullptr;
    Component* self = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      detail::Wait wait;
      promise_type* promise;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type>) noexcept;
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealSeconds w);
    Awaiter await_transform(WaitEndOfFrame);
    Awaiter await_transform(WaitPhysicsStep);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(RoutineHandle h);
    // Starts the nested routine on the same host and waits for its end.
    Awaiter await_transform(Routine r);
    Awaiter await_transform(std::shared_ptr<AsyncOperation> op);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

 private:
  friend class Scheduler;
  explicit Routine(Handle h) : h_(h) {}
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }
  Handle h_;
};

namespace detail {
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Handle handle;
  Component* host = nullptr;
  Component* self = nullptr;  // the component whose member coroutine this is, if any
  std::shared_ptr<Life> hostLife, selfLife;
  Wait wait;
  std::vector<std::weak_ptr<RoutineState>> waiters;  // routines awaiting this one's end
  bool running = false;
  bool done = false;
  bool stopRequested = false;
  // Host and self are both still there.
  bool Alive() const;
};
}  // namespace detail

// Owns every routine of an engine and resumes them at the points of the frame. Each component
// indexes the routines it hosts or owns, so ending them costs what it ends.
class Scheduler {
 public:
  ~Scheduler();
  RoutineHandle Start(Component* host, Routine r);
  void Stop(const RoutineHandle& h);
  // Stops the routines the component hosts (its object is deactivated, or it asked).
  void StopAll(Component* host);
  // Ends every routine the component hosts or owns: it is being destroyed.
  void EndAllOf(Component* c);
  // While held, routines that end wake their waiters only when the last hold is released, so
  // everything a deactivation or destruction ends is finished before any waiter goes on.
  void HoldWakes() { ++holds_; }
  void ReleaseWakes();
  // A routine is running right now (possibly one resumed from inside another).
  bool resuming() const { return resuming_ > 0; }
  // Resumes routines whose wait of these kinds is over.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();
  void ResumePhysicsStep();
  size_t Count() const { return routines_.size(); }
  void Clear();

 private:
  using StatePtr = std::shared_ptr<detail::RoutineState>;
  void Resume(const StatePtr& s);
  void End(const StatePtr& s);  // Finish, or once it suspends if it is running
  void Finish(const StatePtr& s);
  void WakeWaiters(const StatePtr& s);
  void EndWhere(Component* c, bool owned);
  static void Index(Component* c, const StatePtr& s);
  bool Ready(const detail::RoutineState& s) const;
  void Compact();
  void ResumeKind(detail::WaitKind kind);
  std::vector<StatePtr> routines_;
  std::vector<StatePtr> held_;  // ended while wakes were held
  int holds_ = 0;
  int resuming_ = 0;
};

// Holds the scheduler's wakes for a scope.
class WakeHold {
 public:
  explicit WakeHold(Scheduler& s) : s_(s) { s_.HoldWakes(); }
  ~WakeHold() { s_.ReleaseWakes(); }
  WakeHold(const WakeHold&) = delete;
  WakeHold& operator=(const WakeHold&) = delete;

 private:
  Scheduler& s_;
};

}  // namespace engine
