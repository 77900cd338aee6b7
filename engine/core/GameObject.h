// A named object of the scene with an active flag, a layer, a tag, a Transform and components.
// The engine owns it; hold a Ref<GameObject> across frames.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectName.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Prefab;
class RectTransform;

class GameObject final : public Object {
 public:
  // A new object in the active scene (or under `parent`, in the parent's scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  ObjectName name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31
  bool CompareTag(const std::string& t) const { return tag == t; }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  // The prefab this object was instantiated from, if any (Instantiate of a scene object uses it).
  const Prefab* sourcePrefab() const { return sourcePrefab_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), detail::FrameCallbacksOf<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first in hierarchy order, this object first. Inactive objects only when asked.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(includeInactive, [&](Component* c) {
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
      return false;
    });
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    CollectInChildren(includeInactive, [&](Component* c) {
      found = dynamic_cast<T*>(c);
      return found != nullptr;
    });
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component joins or leaves, so per-frame passes can keep what they found.
  std::uint64_t componentsVersion() const { return componentsVersion_; }

  // Calls every handler registered under the name on this object's components (enabled or not).
  // Returns whether any handler received it.
  bool SendMessage(const std::string& message, const MessageArg& arg = {});

  // The first active object with the name (or path "a/b"), or with the tag.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  // Every active object with exactly this name, in creation order.
  static std::vector<GameObject*> FindGameObjectsWithName(std::string_view name);

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class Prefab;
  friend void DontDestroyOnLoad(GameObject* go);
  friend class SceneManager;
  friend class RectTransform;
  GameObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> c, std::uint8_t frameCallbacks);
  bool CollectInChildren(bool includeInactive, const std::function<bool(Component*)>& visit) const;
  void SetSceneRecursive(Scene* s);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  const Prefab* sourcePrefab_ = nullptr;
  bool activeSelf_ = true;
  size_t slot_ = 0;  // index in the engine's object list
  std::uint64_t seq_ = 0;  // the order of creation, which closing up the list keeps
  std::uint64_t componentsVersion_ = 0;
  // The interface rect once looked up (every interface pass asks per element). Declared before
  // the components, so it outlives them while they are destroyed.
  RectTransform* rect_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Deferred to the end of the frame, or after `delay` seconds of scaled time. Destroying an
// object destroys its children. Destroying a Transform is refused.
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
// Moves the object's root into the scene that no load removes.
void DontDestroyOnLoad(GameObject* go);

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
