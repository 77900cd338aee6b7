// An on/off control: a click flips it, its graphic (a checkmark) shows while on, and listeners
// hear every change.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  // Shown while on.
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Notifies the listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& e) override;
  void OnCreated() override { UpdateGraphic(); }

 private:
  void UpdateGraphic();
  bool isOn_ = true;
};

}  // namespace engine
