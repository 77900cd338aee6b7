// Settings for a whole subtree of the interface: its alpha multiplies every graphic below, and
// it can make the subtree non-interactable or let the pointer pass through it.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
 public:
  float alpha = 1;  // clamped to 0..1 when drawn
  bool interactable = true;
  bool blocksRaycasts = true;
  // Groups above this one stop applying to the subtree.
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups on the object and above it.
  static float AlphaAt(const GameObject* go);
  // False when an enabled group on the object or above it is not interactable.
  static bool InteractableAt(const GameObject* go);
  // False when an enabled group on the object or above it lets the pointer through.
  static bool BlocksRaycastsAt(const GameObject* go);
};

}  // namespace engine
