#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

using Awaiter = Routine::promise_type::Awaiter;
using detail::WaitKind;

static Awaiter Make(Routine::promise_type* p, WaitKind kind, double seconds = 0) {
  Awaiter a{{}, p};
  a.wait.kind = kind;
  a.wait.until = seconds;
  return a;
}

void Awaiter::await_suspend(std::coroutine_handle<promise_type>) noexcept {
  Engine::Clock& c = Engine::Get().clock();
  wait.frame = c.frameCount;
  if (wait.kind == WaitKind::Seconds) wait.until += c.time;
  if (wait.kind == WaitKind::RealSeconds) wait.until += c.unscaledTime;
  promise->state->wait = std::move(wait);
}

Awaiter Routine::promise_type::await_transform(NextFrame) { return Make(this, WaitKind::Frame); }
Awaiter Routine::promise_type::await_transform(WaitSeconds w) { return Make(this, WaitKind::Seconds, w.seconds); }
Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  return Make(this, WaitKind::RealSeconds, w.seconds);
}
Awaiter Routine::promise_type::await_transform(WaitEndOfFrame) { return Make(this, WaitKind::EndOfFrame); }
Awaiter Routine::promise_type::await_transform(WaitPhysicsStep) { return Make(this, WaitKind::PhysicsStep); }
Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  Awaiter a = Make(this, WaitKind::Until);
  a.wait.condition = std::move(w.condition);
  return a;
}
Awaiter Routine::promise_type::await_transform(WaitWhile w) {
  Awaiter a = Make(this, WaitKind::While);
  a.wait.condition = std::move(w.condition);
  return a;
}
Awaiter Routine::promise_type::await_transform(RoutineHandle h) {
  Awaiter a = Make(this, WaitKind::Routine);
  a.wait.other = h.state_;
  return a;
}
Awaiter Routine::promise_type::await_transform(Routine r) {
  RoutineHandle h = Engine::Get().scheduler().Start(state->host, std::move(r));
  return await_transform(h);
}
Awaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
  Awaiter a = Make(this, WaitKind::Async);
  a.wait.async = std::move(op);
  return a;
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  auto all = std::move(routines_);
  routines_.clear();
  for (auto& s : all)
    if (s->handle) {
      s->done = true;
      s->handle.destroy();
      s->handle = nullptr;
    }
}

RoutineHandle Scheduler::Start(Component* host, Routine r) {
  Routine::Handle h = r.Release();
  if (!h) return {};
  auto s = std::make_shared<detail::RoutineState>();
  s->handle = h;
  s->host = host;
  if (host) s->hostLife = host->life();
  h.promise().state = s.get();
  routines_.push_back(s);
  Resume(s);
  return RoutineHandle(s);
}

void Scheduler::Resume(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->done || s->running) return;
  s->running = true;
  s->wait = {};
  s->handle.resume();
  s->running = false;
  if (s->handle.done() || s->stopRequested) Finish(s);
}

void Scheduler::Finish(const std::shared_ptr<detail::RoutineState>& s) {
  if (s->done) return;
  s->done = true;
  if (s->handle) {
    s->handle.destroy();
    s->handle = nullptr;
  }
  // Whoever waited on this routine goes on at once.
  auto snapshot = routines_;
  for (auto& w : snapshot)
    if (!w->done && w->wait.kind == WaitKind::Routine && w->wait.other.lock() == s) Resume(w);
}

void Scheduler::Stop(const RoutineHandle& h) {
  auto s = h.state_.lock();
  if (!s || s->done) return;
  if (s->running)
    s->stopRequested = true;  // it is on the stack; end it once it suspends
  else
    Finish(s);
}

void Scheduler::StopAll(const Component* host) {
  auto snapshot = routines_;
  for (auto& s : snapshot)
    if (s->host == host) Stop(RoutineHandle(s));
}

bool Scheduler::Ready(const detail::RoutineState& s) const {
  const Engine::Clock& c = Engine::Get().clock();
  const auto& w = s.wait;
  bool later = c.frameCount > w.frame;
  switch (w.kind) {
    case WaitKind::Frame: return later;
    case WaitKind::Seconds: return later && c.time >= w.until;
    case WaitKind::RealSeconds: return later && c.unscaledTime >= w.until;
    case WaitKind::Until: return later && (!w.condition || w.condition());
    case WaitKind::While: return later && !(w.condition && w.condition());
    case WaitKind::Routine: {
      auto o = w.other.lock();
      return !o || o->done;
    }
    case WaitKind::Async: return !w.async || w.async->isDone();
    default: return false;
  }
}

void Scheduler::ResumeFrameWaits() {
  std::vector<std::shared_ptr<detail::RoutineState>> ready;
  for (auto& s : routines_) {
    if (s->done || s->running) continue;
    if (s->hostLife.expired() && s->host) {
      Finish(s);
      continue;
    }
    if (Ready(*s)) ready.push_back(s);
  }
  for (auto& s : ready) Resume(s);
  Compact();
}

void Scheduler::ResumeKind(detail::WaitKind kind) {
  std::vector<std::shared_ptr<detail::RoutineState>> ready;
  for (auto& s : routines_)
    if (!s->done && !s->running && s->wait.kind == kind) ready.push_back(s);
  for (auto& s : ready) Resume(s);
}

void Scheduler::ResumeEndOfFrame() { ResumeKind(WaitKind::EndOfFrame); }
void Scheduler::ResumePhysicsStep() { ResumeKind(WaitKind::PhysicsStep); }

void Scheduler::Compact() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done; }),
                  routines_.end());
}

}  // namespace engine
