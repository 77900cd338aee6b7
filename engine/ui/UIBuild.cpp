#include "engine/ui/UIBuild.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::UI {

// The RectTransform comes first so the canvas finds it when enabled.
GameObject* NewCanvas(const std::string& name, Vec2 reference, float match, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->referenceResolution = reference;
  scaler->matchWidthOrHeight = match;
  return go;
}

RectTransform* NewRect(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size, Vec2 anchor) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(anchoredPosition);
  return rt;
}

Image* NewImage(const std::string& name, Transform* parent, Color color, Vec2 anchoredPosition, Vec2 size,
                std::shared_ptr<Sprite> sprite) {
  auto* img = NewRect(name, parent, anchoredPosition, size)->gameObject()->AddComponent<Image>();
  img->color = color;
  img->sprite = std::move(sprite);
  return img;
}

Text* NewText(const std::string& name, Transform* parent, const std::string& text, float fontSize,
              Vec2 anchoredPosition, Vec2 size, Alignment alignment) {
  auto* t = NewRect(name, parent, anchoredPosition, size)->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = alignment;
  return t;
}

Button* NewButton(const std::string& name, Transform* parent, const std::string& label, Vec2 anchoredPosition,
                  Vec2 size, Color color) {
  Image* img = NewImage(name, parent, color, anchoredPosition, size);
  auto* button = img->gameObject()->AddComponent<Button>();
  button->targetGraphic = img;
  // The label fills the button and lets presses through to it.
  Text* text = NewText("Text", img->transform(), label, size.y * 0.45f, {0, 0}, size);
  text->GetComponent<RectTransform>()->Stretch();
  text->color = Colors::Black;
  return button;
}

ScrollRect* NewScrollView(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size,
                          bool horizontal) {
  RectTransform* root = NewRect(name, parent, anchoredPosition, size);
  auto* scroll = root->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = horizontal;
  scroll->vertical = !horizontal;

  RectTransform* viewport = NewRect("Viewport", root->transform());
  viewport->Stretch();
  // Clips the items; its hidden image still takes presses in the gaps, for dragging.
  viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  viewport->gameObject()->AddComponent<Image>();  // catches presses between the items

  // Pinned at the start edge and as deep as the view, so items laid out in it start there.
  RectTransform* content = NewRect("Content", viewport->transform());
  if (horizontal) {
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({size.x, 0});
  } else {
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, size.y});
  }
  content->SetAnchoredPosition({0, 0});
  scroll->viewport = viewport;
  scroll->content = content;
  return scroll;
}

Toggle* NewToggle(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size, bool on) {
  Image* box = NewImage(name, parent, Colors::White, anchoredPosition, size);
  // The mark never takes the press itself; the box does.
  Image* check = NewImage("Checkmark", box->transform(), Color(0.2f, 0.6f, 0.2f, 1), {0, 0}, size * 0.6f);
  check->raycastTarget = false;
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->targetGraphic = box;
  toggle->graphic = check;
  toggle->SetIsOnWithoutNotify(on);
  return toggle;
}

Slider* NewSlider(const std::string& name, Transform* parent, Vec2 anchoredPosition, Vec2 size) {
  Image* track = NewImage(name, parent, Color(0.3f, 0.3f, 0.3f, 1), anchoredPosition, size);
  // Fill and handle move in areas stretched over the track, as the slider expects.
  RectTransform* fillArea = NewRect("Fill Area", track->transform());
  fillArea->Stretch();
  Image* fill = NewImage("Fill", fillArea->transform(), Color(0.3f, 0.7f, 1, 1), {0, 0}, {0, 0});
  fill->raycastTarget = false;
  fill->rectTransform()->Stretch();
  RectTransform* handleArea = NewRect("Handle Slide Area", track->transform());
  handleArea->Stretch();
  Image* handle = NewImage("Handle", handleArea->transform(), Colors::White, {0, 0}, {size.y * 1.4f, size.y * 1.4f});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->targetGraphic = handle;
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  // The handle keeps its own width while its anchors follow the value.
  handle->rectTransform()->SetAnchors({0, 0}, {0, 1});
  handle->rectTransform()->SetSizeDelta({size.y * 1.4f, 0});
  slider->SetValueWithoutNotify(0);
  return slider;
}

DynamicJoystick* NewDynamicJoystick(const std::string& name, Transform* parent, float radius) {
  RectTransform* area = NewRect(name, parent);
  area->Stretch();
  // Invisible, but it catches the finger anywhere the controls above it do not.
  area->gameObject()->AddComponent<Image>()->color = Colors::Clear;
  auto* joystick = area->gameObject()->AddComponent<DynamicJoystick>();
  // Ring and knob show where the finger is and must not steal its presses.
  Image* ring = NewImage("Background", area->transform(), Color(1, 1, 1, 0.35f), {0, 0}, Vec2(radius * 2));
  ring->raycastTarget = false;
  Image* knob = NewImage("Handle", ring->transform(), Color(1, 1, 1, 0.8f), {0, 0}, Vec2(radius));
  knob->raycastTarget = false;
  joystick->background = ring->rectTransform();
  joystick->handle = knob->rectTransform();
  return joystick;
}

}  // namespace engine::UI
