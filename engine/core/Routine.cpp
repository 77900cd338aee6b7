/*
 * Drives coroutines through shared RoutineState records. Start takes over the coroutine handle and
 * resumes it at once; each co_await builds an Awaiter whose await_suspend stamps the wait and
 * stores it in the state. The Resume passes pick the routines whose wait is over. Ended records
 * stay in routines_, marked done, until Compact drops them.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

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
    // Rethrown to recover its type. Swallowing it here lets the coroutine reach its final suspend,
    // so Resume finishes it as if it had returned.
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
  // `until` holds a duration up to here: a wait of 2 seconds begun at time 10 becomes 12.
  if (wait.kind == WaitKind::Seconds) wait.until += c.time;
  if (wait.kind == WaitKind::RealSeconds) wait.until += c.unscaledTime;
  detail::RoutineState* state = promise->state;
  // An ended routine wakes nobody again, so there is nothing to register with; Ready sees it as
  // done on the next frame pass.
  if (wait.kind == WaitKind::Routine)
    if (auto other = wait.other.lock(); other && !other->done) other->waiters.push_back(state->weak_from_this());
  state->wait = std::move(wait);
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
  // The nested routine runs to its first wait before this one suspends. If Start refuses it, the
  // handle is empty and the wait ends at the next frame pass.
  RoutineHandle h = Engine::Get().scheduler().Start(state->host, std::move(r));
  return await_transform(h);
}
Awaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
  Awaiter a = Make(this, WaitKind::Async);
  a.wait.async = std::move(op);
  return a;
}

// The raw pointers can't tell whether their objects still exist; the shared flags can. A missing
// host or self counts as alive.
bool detail::RoutineState::Alive() const { return (!host || hostLife->alive) && (!self || selfLife->alive); }

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  // Moved out first, because destroying a coroutine runs the destructors of its locals, which may
  // call back into the scheduler. Waiters are not woken.
  auto all = std::move(routines_);
  routines_.clear();
  held_.clear();
  for (auto& s : all)
    if (s->handle) {
      s->done = true;
      auto h = s->handle;
      s->handle = nullptr;
      h.destroy();
    }
}

// Adds the routine to a component's index, dropping ended entries once it has doubled.
void Scheduler::Index(Component* c, const StatePtr& s) {
  auto& list = c->routines_;
  // With 10 entries left after pruning, the next pruning waits for 20, so its cost stays spread
  // over many starts.
  if (list.size() >= c->routinesPruneAt_) {
    std::erase_if(list, [](auto& r) { return r->done; });
    c->routinesPruneAt_ = std::max<size_t>(8, list.size() * 2);
  }
  list.push_back(s);
}

RoutineHandle Scheduler::Start(Component* host, Routine r) {
  // From here the handle belongs to this function, so each refusal below has to destroy it.
  Routine::Handle h = r.Release();
  if (!h) return {};
  // A routine nested in one whose host has just been switched off or destroyed goes with it.
  if (host && (host->destroyRequested() || !host->gameObject()->activeInHierarchy())) {
    h.destroy();
    return {};
  }
  Component* self = h.promise().self;
  if (self && self->destroyRequested()) {
    Log::Warning("routine not started: the component it belongs to on '" + self->name() + "' is being destroyed");
    h.destroy();
    return {};
  }
  auto s = std::make_shared<detail::RoutineState>();
  s->handle = h;
  s->host = host;
  s->self = self;
  if (host) {
    s->hostLife = host->life();
    Index(host, s);
  }
  if (self) {
    s->selfLife = self->life();
    if (self != host) Index(self, s);
  }
  // Must precede Resume: await_suspend and nested routines read the state through the promise.
  h.promise().state = s.get();
  routines_.push_back(s);
  Resume(s);
  return RoutineHandle(s);
}

void Scheduler::Resume(const StatePtr& s) {
  // Resuming a coroutine that isn't suspended is undefined, so one already on the stack is left
  // alone.
  if (s->done || s->running) return;
  if (!s->Alive()) {
    Finish(s);
    return;
  }
  s->running = true;
  ++resuming_;
  s->wait = {};
  s->handle.resume();
  --resuming_;
  s->running = false;
  // stopRequested was set by End while the routine was running; now that it has suspended, it can
  // be destroyed.
  if (s->handle.done() || s->stopRequested) Finish(s);
}

void Scheduler::Finish(const StatePtr& s) {
  if (s->done) return;
  // Set before destroying, so that a local's destructor that stops this routine finds it already
  // ended.
  s->done = true;
  if (s->handle) {
    auto h = s->handle;
    s->handle = nullptr;
    h.destroy();
  }
  if (holds_ > 0)
    held_.push_back(s);
  else
    WakeWaiters(s);
}

// Whoever waits on this routine goes on at once.
void Scheduler::WakeWaiters(const StatePtr& s) {
  auto waiters = std::move(s->waiters);
  s->waiters.clear();
  for (auto& weak : waiters) {
    auto w = weak.lock();
    // An earlier waiter may have stopped this one or moved it on to another wait, so check that it
    // still waits on s.
    if (w && !w->done && w->wait.kind == WaitKind::Routine && w->wait.other.lock() == s) Resume(w);
  }
}

void Scheduler::ReleaseWakes() {
  if (--holds_ > 0) return;
  while (!held_.empty()) {
    // The batch is taken out because a resumed waiter can open its own hold, whose release drains
    // held_ in the meantime.
    auto held = std::move(held_);
    held_.clear();
    for (auto& s : held) WakeWaiters(s);
  }
}

void Scheduler::End(const StatePtr& s) {
  if (s->done) return;
  if (s->running)
    s->stopRequested = true;  // it is on the stack; end it once it suspends
  else
    Finish(s);
}

void Scheduler::Stop(const RoutineHandle& h) {
  if (auto s = h.state_.lock()) End(s);
}

// Ends the routines c hosts and, when `owned` is set, also those that are its member coroutines
// hosted elsewhere. The index is swapped out because ending a routine can start others on c.
void Scheduler::EndWhere(Component* c, bool owned) {
  WakeHold hold(*this);
  std::vector<StatePtr> list;
  list.swap(c->routines_);
  for (auto& s : list)
    if (s->host == c || owned) End(s);
  // Keep what still runs: routines it only owns, and any started while these ended.
  for (auto& s : list)
    if (!s->done) c->routines_.push_back(s);
}

void Scheduler::StopAll(Component* host) { EndWhere(host, false); }
void Scheduler::EndAllOf(Component* c) { EndWhere(c, true); }

bool Scheduler::Ready(const detail::RoutineState& s) const {
  const Engine::Clock& c = Engine::Get().clock();
  const auto& w = s.wait;
  // Keeps a wait from ending in the frame it began: WaitSeconds of 0 still lasts until the next
  // frame.
  bool later = c.frameCount > w.frame;
  switch (w.kind) {
    case WaitKind::Frame: return later;
    case WaitKind::Seconds: return later && c.time >= w.until;
    case WaitKind::RealSeconds: return later && c.unscaledTime >= w.until;
    // An empty condition ends the wait, here and for While.
    case WaitKind::Until: return later && (!w.condition || w.condition());
    case WaitKind::While: return later && !(w.condition && w.condition());
    case WaitKind::Routine: {
      auto o = w.other.lock();
      return !o || o->done;
    }
    case WaitKind::Async: return !w.async || w.async->isDone();
    // EndOfFrame and PhysicsStep are never ready here; ResumeKind handles them.
    default: return false;
  }
}

void Scheduler::ResumeFrameWaits() {
  // Collected first: resuming starts routines and grows the list.
  std::vector<StatePtr> ready;
  // Routines whose host or self is gone are taken whatever they wait for, so Resume can finish
  // them.
  for (auto& s : routines_)
    if (!s->done && !s->running && (!s->Alive() || Ready(*s))) ready.push_back(s);
  for (auto& s : ready) Resume(s);  // ends those whose host or self went
  Compact();
}

// Collecting first means a routine that waits for the same kind again is not resumed twice in one
// pass.
void Scheduler::ResumeKind(detail::WaitKind kind) {
  std::vector<StatePtr> ready;
  for (auto& s : routines_)
    if (!s->done && !s->running && s->wait.kind == kind) ready.push_back(s);
  for (auto& s : ready) Resume(s);
}

void Scheduler::ResumeEndOfFrame() { ResumeKind(WaitKind::EndOfFrame); }
void Scheduler::ResumePhysicsStep() { ResumeKind(WaitKind::PhysicsStep); }

// Until this runs, Count still includes ended routines.
void Scheduler::Compact() {
  std::erase_if(routines_, [](auto& s) { return s->done; });
}

}  // namespace engine
