// Base of the controls the finger presses (buttons, toggles, sliders): an interactable flag that
// canvas groups above can override, a target graphic tinted by state (normal, pressed,
// disabled) and selection on press.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color selectedColor{1, 1, 1, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1;
};

enum class SelectableTransition { None, ColorTint };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  // The graphic the state tint applies to; the Graphic on the same object when left empty.
  Ref<Graphic> targetGraphic;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;

  // The own flag, and no canvas group above forbids it.
  bool IsInteractable() const;
  // Held down with the pointer still over it.
  bool IsPressed() const;
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  // Tints the target graphic for the current state; the interface calls it before drawing.
  void UpdateVisual();

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  bool pointerDown_ = false;

 private:
  Graphic* Target() const;
};

}  // namespace engine
