// Reports the primary mouse button (which the first touch also drives) as click, drag and
// click-end callbacks in screen pixels, for development aids. The first instance survives scene
// loads; later ones remove themselves.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class InputManagers : public engine::Component, public Singleton<InputManagers> {
 public:
  static InputManagers* inst() { return Instance(); }

  engine::Vec2 _lastMousePos{0};
  engine::Vec2 _startMousePos{0};

  // Each takes the pointer's position in screen pixels.
  using OnDragCallback = engine::Event<engine::Vec2>;      // currentPos
  using OnClickCallback = engine::Event<engine::Vec2>;     // startPos
  using OnClickEndCallback = engine::Event<engine::Vec2>;  // endPos

  OnDragCallback OnDrag;          // every frame the button is held
  OnClickCallback OnClick;        // when it goes down
  OnClickEndCallback OnClickEnd;  // when it goes up

  void OnCreated() override;
  void OnFrame() override;
};

}  // namespace game
