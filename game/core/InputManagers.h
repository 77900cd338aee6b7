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
  engine::Event<engine::Vec2> OnDragCallback;      // currentPos, every frame the button is held
  engine::Event<engine::Vec2> OnClickCallback;     // startPos, when it goes down
  engine::Event<engine::Vec2> OnClickEndCallback;  // endPos, when it goes up

  void OnCreated() override;
  void OnFrame() override;
};

}  // namespace game
