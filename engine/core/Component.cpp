/*
 * Hands a component's name, tag and transform queries to its game object, its routines to the
 * engine's scheduler and its enable changes to the engine, which runs the callbacks. Message
 * handlers are kept in one list under their names.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const { return enableCalled_; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on || dynamic_cast<Transform*>(this)) return;
  enabled_ = on;
  // Before creation, or on an inactive object, only the flag is stored; Engine::CreateComponent
  // reads it once the object is active.
  if (!created_ || !gameObject_->activeInHierarchy()) return;
  if (on && !enableCalled_)
    Engine::Get().CallEnabled(this);
  else if (!on && enableCalled_)
    Engine::Get().CallDisabled(this);
}

RoutineHandle Component::StartRoutine(Routine r) {
  if (!gameObject_->activeInHierarchy() || destroyRequested()) {
    Log::Warning("routine not started: object '" + gameObject_->name + "' is inactive");
    return {};
  }
  return Engine::Get().scheduler().Start(this, std::move(r));
}

void Component::StopRoutine(const RoutineHandle& h) {
  // TryGet, unlike Get, does not abort when no engine is alive, so a late stop does nothing.
  if (Engine* e = Engine::TryGet()) e->scheduler().Stop(h);
}

void Component::StopAllRoutines() {
  if (Engine* e = Engine::TryGet()) e->scheduler().StopAll(this);
}

void Component::RegisterMessage(const std::string& name, std::function<void(const MessageArg&)> handler) {
  messages_.push_back({name, std::move(handler)});
}

void Component::RegisterMessage(const std::string& name, std::function<void()> handler) {
  messages_.push_back({name, [h = std::move(handler)](const MessageArg&) { h(); }});
}

}  // namespace engine
