// The interface's hook into the frame. After input it lays the canvases out and routes the
// pointer (the event system); after the late frame it lays out again and writes every visible
// graphic of every canvas, in hierarchy order, into the overlay draw list.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/OverlayList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class Selectable;

class UISystem final : public System {
 public:
  UISystem();
  ~UISystem() override;

  void BeginFrame() override;
  void AfterLateFrame() override;

  EventSystem& events() { return events_; }

  // Canvas sizes from the screen, then fitters and layout groups, for every root canvas.
  void UpdateLayout();
  // The topmost element under a screen point that catches the pointer, or null.
  GameObject* Raycast(const Vec2& screen) const;
  // Appends the quads of every root canvas, lowest sorting order first.
  void BuildOverlay(OverlayList& out);

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(Selectable* s);
  void Unregister(Selectable* s);
  // Enabled root canvases in drawing order.
  std::vector<Canvas*> RootCanvases() const;

 private:
  void DrawNode(Transform* t, float alpha, std::optional<Rect> clip, OverlayList& out);
  void Emit(Graphic* g, float alpha, const std::optional<Rect>& clip, OverlayList& out);
  void RaycastNode(Transform* t, bool blocks, std::optional<Rect> clip, const Vec2& p, GameObject*& hit) const;

  EventSystem events_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Selectable>> selectables_;
  long nextOrder_ = 0;
  bool drawing_ = true;  // false: the walk only tells each graphic its scale
  std::vector<UIQuad> scratch_;
  std::vector<Transform*> drawStack_;  // the children of every element DrawNode is inside
  // Keeps this frame's sprite textures alive while the backend may still draw the list.
  std::vector<std::shared_ptr<Texture2D>> frameTextures_;
};

}  // namespace engine
