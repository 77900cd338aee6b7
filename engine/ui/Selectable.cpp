/*
 * Turns presses on a control into a tint on its target graphic. Pointer events only set or clear
 * pointerDown_; UpdateVisual later combines that flag with the interactable state to pick a
 * colour. Being enabled registers the control with UISystem, and being disabled unregisters it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

// Pressed looks last only while the finger stays over the control.
bool Selectable::IsPressed() const {
  if (!pointerDown_ || !isActiveAndEnabled()) return false;
  EventSystem* es = EventSystem::current();
  GameObject* over = es ? es->hoveredObject() : nullptr;
  // Checked afresh on each call, so sliding off drops the pressed look and sliding back restores
  // it.
  return over && over->transform()->IsChildOf(transform());
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  Select();
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::UpdateVisual() {
  Graphic* g = Target();
  if (!g) return;
  if (transition != SelectableTransition::ColorTint) {
    g->SetStateTint(Colors::White);
    return;
  }
  // Disabled wins over pressed, so a control switched off mid-press shows disabledColor.
  Color c = !IsInteractable() ? colors.disabledColor : IsPressed() ? colors.pressedColor : colors.normalColor;
  g->SetStateTint(c * colors.colorMultiplier);
}

void Selectable::OnEnabled() { Engine::Get().GetSystem<UISystem>().Register(this); }

void Selectable::OnDisabled() {
  // Without this, a control disabled mid-press could still count as held when enabled again.
  pointerDown_ = false;
  if (Graphic* g = Target()) g->SetStateTint(Colors::White);
  if (Engine* e = Engine::TryGet())
    if (UISystem* ui = e->TryGetSystem<UISystem>()) ui->Unregister(this);
}

}  // namespace engine
