// A pressable control: a release over it after a press on it (without dragging away into a
// scroll) calls its click listeners, when it is interactable.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks from code, as the finger would (nothing when not interactable).
  void Press();
};

}  // namespace engine
