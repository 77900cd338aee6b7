// Routines: C++20 coroutines hosted by a component and spread over frames.
// Starting one runs it at once up to its first wait. It ends when it returns, when it is
// stopped, when its host is destroyed or when the host's object is deactivated.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
namespace detail { struct Life; }

class Component;
class AsyncOperation;

namespace detail {
struct RoutineState;
}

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
    detail::RoutineState* state = nullptr;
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
struct RoutineState {
  Routine::Handle handle;
  Component* host = nullptr;
  std::weak_ptr<Life> hostLife;
  Wait wait;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
};
}  // namespace detail

// Owns every routine of an engine and resumes them at the points of the frame.
class Scheduler {
 public:
  ~Scheduler();
  RoutineHandle Start(Component* host, Routine r);
  void Stop(const RoutineHandle& h);
  void StopAll(const Component* host);
  // Resumes routines whose wait of these kinds is over.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();
  void ResumePhysicsStep();
  size_t Count() const { return routines_.size(); }
  void Clear();

 private:
  void Resume(const std::shared_ptr<detail::RoutineState>& s);
  void Finish(const std::shared_ptr<detail::RoutineState>& s);
  bool Ready(const detail::RoutineState& s) const;
  void Compact();
  void ResumeKind(detail::WaitKind kind);
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

}  // namespace engine
