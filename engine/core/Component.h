// A component lives on a GameObject and receives the lifecycle callbacks of the frame loop.
// OnCreated runs once when its object is first active; OnStart before its first OnFrame.
#pragma once
#include <functional>
#include <string>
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

  bool created() const { return created_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnabled ran and OnDisabled has not yet
  size_t slot_ = 0;            // index in the engine's component list
  struct Message {
    std::string name;
    std::function<void(const MessageArg&)> handler;
  };
  std::vector<Message> messages_;
};

}  // namespace engine
