// A component lives on a GameObject and receives the lifecycle callbacks of the frame loop.
// OnCreated runs once when its object is first active; OnStart before its first OnFrame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// The optional argument of a message (an animation event, SendMessage).
using MessageArg = std::variant<std::monostate, int, float, std::string>;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  // Disabled components get no per-frame callbacks. Routines keep running, as they do when
  // the component is merely disabled; deactivating the object ends them.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Runs the routine at once up to its first wait. On an inactive object nothing starts.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(const RoutineHandle& h);
  // Stops only this component's routines.
  void StopAllRoutines();

  // Messages by name, for animation events and SendMessage: the handler runs when the object
  // is sent the name.
  void RegisterMessage(const std::string& name, std::function<void(const MessageArg&)> handler);
  // Convenience for handlers without an argument.
  void RegisterMessage(const std::string& name, std::function<void()> handler);

  // Lifecycle, called by the engine.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  // Contacts, delivered after the physics step to every component of both objects.
  virtual void OnContactBegin(const Collision&) {}
  virtual void OnContactStay(const Collision&) {}
  virtual void OnContactEnd(const Collision&) {}
  virtual void OnTriggerBegin(Collider*) {}
  virtual void OnTriggerEnd(Collider*) {}
  // The one tag a component's trigger callbacks act on (on the other collider's object or on its
  // body's), or null for any; fixed for its life. Overlaps nobody acts on are not worked out.
  virtual const char* TriggerTag() const { return nullptr; }

  bool created() const { return created_; }
  bool started() const { return started_; }
  // Whether its type overrides a trigger callback (see TriggerTag), or a contact callback.
  bool HearsTriggers() const;
  bool HearsContacts() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class CallList;
  friend class Scheduler;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableCalled_ = false;   // OnEnabled ran and OnDisabled has not yet
  std::uint8_t callbacks_ = 0;  // the listed callbacks its type overrides
  // Index in each of the engine's call lists (OnFrame, OnLateFrame, OnPhysicsStep, OnStart).
  static constexpr size_t kNotListed = static_cast<size_t>(-1);
  size_t callSlots_[4] = {kNotListed, kNotListed, kNotListed, kNotListed};
  // Routines it hosts or whose coroutine is its member; ended ones are dropped now and then.
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  size_t routinesPruneAt_ = 8;
  struct Message {
    std::string name;
    std::function<void(const MessageArg&)> handler;
  };
  std::vector<Message> messages_;
};

namespace detail {
enum FrameCallback : std::uint8_t { kOnFrame = 1, kOnLateFrame = 2, kOnPhysicsStep = 4, kOnTrigger = 8, kOnContact = 16 };
template <class Member>
concept InheritedCallback = std::is_same_v<Member, void (Component::*)()>;
template <class Member>
concept InheritedTriggerCallback = std::is_same_v<Member, void (Component::*)(Collider*)>;
template <class Member>
concept InheritedContactCallback = std::is_same_v<Member, void (Component::*)(const Collision&)>;
// The callbacks a component type overrides, so the frame calls only those and the physics world
// works out and delivers touches only for those that hear them. An override this cannot see (one
// that is not public) counts as an override.
template <class T>
constexpr std::uint8_t FrameCallbacksOf() {
  std::uint8_t m = 0;
  if constexpr (!requires { requires InheritedCallback<decltype(&T::OnFrame)>; }) m |= kOnFrame;
  if constexpr (!requires { requires InheritedCallback<decltype(&T::OnLateFrame)>; }) m |= kOnLateFrame;
  if constexpr (!requires { requires InheritedCallback<decltype(&T::OnPhysicsStep)>; }) m |= kOnPhysicsStep;
  if constexpr (!requires { requires InheritedTriggerCallback<decltype(&T::OnTriggerBegin)>; } ||
                !requires { requires InheritedTriggerCallback<decltype(&T::OnTriggerEnd)>; })
    m |= kOnTrigger;
  if constexpr (!requires { requires InheritedContactCallback<decltype(&T::OnContactBegin)>; } ||
                !requires { requires InheritedContactCallback<decltype(&T::OnContactStay)>; } ||
                !requires { requires InheritedContactCallback<decltype(&T::OnContactEnd)>; })
    m |= kOnContact;
  return m;
}
}  // namespace detail

inline bool Component::HearsTriggers() const { return (callbacks_ & detail::kOnTrigger) != 0; }
inline bool Component::HearsContacts() const { return (callbacks_ & detail::kOnContact) != 0; }

}  // namespace engine
