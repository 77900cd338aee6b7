// Small null-tolerant steps on the controller's screen objects: a reference the scene left empty
// is skipped, as an optional editor reference would be.
#pragma once
#include <type_traits>

#include "engine/core/Core.h"

namespace game::ScreenObjects {

inline void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
inline void Show(engine::Component* component, bool on) {
  if (component) component->gameObject()->SetActive(on);
}
template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
  if constexpr (std::is_same_v<T, engine::GameObject>)
    Show(ref.get(), on);
  else
    Show(static_cast<engine::Component*>(ref.get()), on);
}
inline bool Visible(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
// Child index of the object, or null when it has no such child.
inline engine::GameObject* Child(const engine::GameObject* go, int index) {
  if (!go || index < 0 || index >= go->transform()->childCount()) return nullptr;
  return go->transform()->GetChild(index)->gameObject();
}

}  // namespace game::ScreenObjects
