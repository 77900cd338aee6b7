/*
 * Polls the primary mouse button each frame and raises OnClick, OnDrag and OnClickEnd in that
 * order, so a press frame reports both a click and a drag.
 */
#include "game/core/InputManagers.h"

#include "engine/input/Input.h"

namespace game {

void InputManagers::OnCreated() {
  if (!AssignInstance(this, InstancePolicy::KeepFirstRemoveComponent,
                      "More then one InputManager was created, destroying duplicates"))
    return;
  engine::DontDestroyOnLoad(gameObject());
}

void InputManagers::OnFrame() {
  engine::Vec2 pos(engine::Input::mousePosition());
  if (engine::Input::GetMouseButtonDown(0)) {
    _lastMousePos = _startMousePos = pos;
    OnClick.Invoke(pos);
  }
  if (engine::Input::GetMouseButton(0)) {
    // _lastMousePos still holds the previous position while listeners run, which lets them work
    // out the step.
    OnDrag.Invoke(pos);
    _lastMousePos = pos;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    OnClickEnd.Invoke(pos);
    _lastMousePos = pos;
  }
}

}  // namespace game
