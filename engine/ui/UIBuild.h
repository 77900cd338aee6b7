// Builders for interface objects, for content code and tests: each makes the object with its
// RectTransform and the usual components wired together, and returns the main component.
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Button;
class DynamicJoystick;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

namespace UI {
// A screen-space canvas scaled from the reference resolution (match 0 width, 1 height).
GameObject* NewCanvas(const std::string& name, Vec2 reference = {1080, 1920}, float match = 0, int sortingOrder = 0);
// An element with both anchors at `anchor` (of the parent's rect) and a centred pivot.
RectTransform* NewRect(const std::string& name, Transform* parent, Vec2 anchoredPosition = {0, 0},
                       Vec2 size = {100, 100}, Vec2 anchor = {0.5f, 0.5f});
Image* NewImage(const std::string& name, Transform* parent, Color color, Vec2 anchoredPosition, Vec2 size,
                std::shared_ptr<Sprite> sprite = nullptr);
Text* NewText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
              Vec2 anchoredPosition, Vec2 size, Alignment alignment = Alignment::MiddleCenter);
// An image with a button and a centred label child named "Text".
Button* NewButton(const std::string& name, Transform* parent, const std::string& label, Vec2 anchoredPosition,
                  Vec2 size, Color color = Colors::White);
// A clipped viewport filling the view and a content rect anchored at its start (left for a
// horizontal view, top for a vertical one); add items under scroll->content.
ScrollRect* NewScrollView(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size,
                          bool horizontal);
// A box with a checkmark child shown while on.
Toggle* NewToggle(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size, bool on);
// A horizontal track with a fill and a handle.
Slider* NewSlider(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size);
// A full-parent touch area with a hidden ring (radius in canvas units) and knob.
DynamicJoystick* NewDynamicJoystick(const std::string& name, Transform* parent, float radius = 120);
}  // namespace UI

}  // namespace engine
