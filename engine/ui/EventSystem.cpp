#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Disabled, inactive or dying components hear nothing.
bool Live(const Component* c) { return c->isActiveAndEnabled() && !c->destroyRequested(); }

// The object itself or its nearest ancestor with a live component of type H.
template <class H>
GameObject* HandlerOf(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (dynamic_cast<H*>(c.get()) && Live(c.get())) return o;
  }
  return nullptr;
}

// Calls every live handler of type H on the object; handlers may change the object meanwhile.
template <class H, class F>
void Execute(GameObject* go, F&& call) {
  if (!go || !go->activeInHierarchy()) return;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && Live(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.get(); c && Live(c)) call(*dynamic_cast<H*>(c));
}

}  // namespace

EventSystem* EventSystem::current() {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  if (e->tearingDown()) {
    UISystem* ui = e->TryGetSystem<UISystem>();
    return ui ? &ui->events() : nullptr;
  }
  return &e->GetSystem<UISystem>().events();
}

GameObject* EventSystem::RaycastAt(const Vec2& screen) const { return ui_.Raycast(screen); }

bool EventSystem::IsPointerOverGameObject() const { return RaycastAt(Vec2(Input::mousePosition())) != nullptr; }
bool EventSystem::IsPointerOverGameObject(int) const { return IsPointerOverGameObject(); }

// One pointer: the left button, which the window and the scripts drive like the finger.
void EventSystem::Process() {
  Vec2 pos(Input::mousePosition());
  bool pressed = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0), released = Input::GetMouseButtonUp(0);
  // Only a held pointer needs to know what it is over (for the pressed look).
  hovered_ = pressed || down_ ? RaycastAt(pos) : nullptr;
  // Down, moves and up may all fall in one frame (a quick tap); handle them in that order.
  if (pressed) {
    if (down_) Release(last_);  // a press we never saw end
    Press(pos);
  }
  if (down_ && (held || released)) Move(pos);
  if (down_ && (released || (!held && !pressed))) Release(pos);
  last_ = pos;
}

void EventSystem::Press(const Vec2& pos) {
  down_ = true;
  data_ = {};
  data_.position = data_.pressPosition = pos;
  data_.eligibleForClick = true;
  data_.pointerCurrentRaycast = hovered_.get();
  // A press anywhere deselects; a control that takes the press selects itself again.
  selected_ = nullptr;

  // The press goes to the nearest object that handles presses, else to one that handles
  // clicks; drags to the nearest that handles drags, which may be an ancestor (a scroll view).
  GameObject* hit = hovered_.get();
  GameObject* press = HandlerOf<IPointerDownHandler>(hit);
  data_.pointerPress = press;
  Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  if (!press) press = HandlerOf<IPointerClickHandler>(hit);
  press_ = press;

  GameObject* drag = HandlerOf<IDragHandler>(hit);
  drag_ = drag;
  data_.pointerPress = press_.get();
  data_.pointerDrag = drag;
  Execute<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(const Vec2& pos) {
  data_.delta = pos - data_.position;
  data_.position = pos;
  data_.pointerCurrentRaycast = hovered_.get();
  data_.pointerPress = press_.get();
  GameObject* drag = drag_.get();
  data_.pointerDrag = drag;
  if (!drag) return;
  // A press becomes a drag once the finger has moved far enough from where it went down.
  if (!data_.dragging && (!data_.useDragThreshold || glm::length(pos - data_.pressPosition) >= pixelDragThreshold)) {
    data_.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // Dragging something else than what was pressed releases the press without a click.
    if (press_.get() != drag) {
      Execute<IPointerUpHandler>(press_.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.eligibleForClick = false;
      press_ = nullptr;
      data_.pointerPress = nullptr;
    }
  }
  if (data_.dragging && data_.delta != Vec2(0)) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(const Vec2& pos) {
  data_.delta = pos - data_.position;
  data_.position = pos;
  GameObject* hit = RaycastAt(pos);
  data_.pointerCurrentRaycast = hit;
  GameObject* press = press_.get();
  GameObject* drag = drag_.get();
  data_.pointerPress = press;
  data_.pointerDrag = drag;
  // Cleared before the handlers run, so a handler that presses again starts afresh.
  down_ = false;
  press_ = nullptr;
  drag_ = nullptr;
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // A click needs the release over the same object that took the press.
  if (press && data_.eligibleForClick && HandlerOf<IPointerClickHandler>(hit) == press)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (drag && data_.dragging) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  data_.dragging = false;
  data_.eligibleForClick = false;
}

}  // namespace engine
