// How a manager becomes the one reachable instance of its class. Every manager calls
// AssignInstance when created with the rule its class follows when a second copy appears.
#pragma once
#include <string>

#include "engine/core/Core.h"

namespace game {

enum class InstancePolicy {
  // The newcomer takes over; the older instance's whole object is destroyed.
  NewestWins,
  // The newcomer becomes current; the older one stays alive and untouched.
  NewestCurrent,
  // The first stays; the newcomer removes its own component and does no further set-up.
  KeepFirstRemoveComponent,
  // The first stays; the newcomer's whole object is destroyed.
  KeepFirstDestroyObject,
};

// Registers newcomer in instance by policy. Returns whether newcomer is now the instance; when
// false the caller must skip the rest of its set-up. warning is logged when a KeepFirst
// policy turns a duplicate away.
template <class T>
bool AssignInstance(engine::Ref<T>& instance, T* newcomer, InstancePolicy policy, const std::string& warning = {}) {
  T* older = instance.get();
  if (!older || older == newcomer || older->destroyRequested()) {
    instance = newcomer;
    return true;
  }
  switch (policy) {
    case InstancePolicy::NewestWins:
      // A neighbour on the same object must not die with the older copy.
      if (older->gameObject() == newcomer->gameObject())
        engine::Destroy(static_cast<engine::Component*>(older));
      else
        engine::Destroy(older->gameObject());
      instance = newcomer;
      return true;
    case InstancePolicy::NewestCurrent: instance = newcomer; return true;
    case InstancePolicy::KeepFirstRemoveComponent:
      if (!warning.empty()) engine::Log::Warning(warning);
      engine::Destroy(static_cast<engine::Component*>(newcomer));
      return false;
    case InstancePolicy::KeepFirstDestroyObject:
      if (!warning.empty()) engine::Log::Warning(warning);
      engine::Destroy(newcomer->gameObject());
      return false;
  }
  return false;
}

// The static instance of a manager class, read as absent once that instance is destroyed.
//   class LevelManager : public engine::Component, public game::Singleton<LevelManager> { ... };
//   void LevelManager::OnCreated() { if (!AssignInstance(this)) return; ... }
template <class T>
class Singleton {
 public:
  static T* Instance() { return instance_.get(); }

 protected:
  bool AssignInstance(T* self, InstancePolicy policy = InstancePolicy::NewestWins, const std::string& warning = {}) {
    return game::AssignInstance(instance_, self, policy, warning);
  }
  static inline engine::Ref<T> instance_;
};

}  // namespace game
