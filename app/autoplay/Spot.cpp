/*
 * Describes a place to touch and works out its screen pixel anew each time it is asked, so moving
 * objects and cameras are followed. Base finds the raw point for each kind of spot; Resolve then
 * insists that it is on screen and, for interface elements, pressable, while Locate only brings it
 * within the edges. A refusal leaves its reason in the caller's string, worded to follow "it" in
 * the player's messages.
 */
#include "app/autoplay/Spot.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace autoplay {

using engine::Vec2;
using engine::Vec3;

namespace {

std::string Pixels(Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
  return text;
}

// Returns false so that a check can write its reason and give up in one statement; a null out
// skips the reason.
bool Refuse(std::string* out, std::string what) {
  if (out) *out = std::move(what);
  return false;
}

std::optional<Vec2> Problem(std::string* out, std::string what) {
  Refuse(out, std::move(what));
  return std::nullopt;
}

}  // namespace

bool OnScreen(Vec2 p) {
  // The far edges are outside: on a screen 1080 wide, x = 1079 is in and 1080 is not.
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::width()) &&
         p.y < static_cast<float>(engine::Screen::height());
}

Spot Spot::Screen(Vec2 pixels) {
  Spot s;
  s.pixels_ = pixels;
  return s;
}

Spot Spot::OfObject(Kind kind, engine::GameObject* object) {
  Spot s;
  s.kind_ = kind;
  s.object_ = object;
  // The name is copied now, so Describe can still tell which object was meant after it is gone.
  s.name_ = object ? object->name.str() : "";
  return s;
}

Spot Spot::Of(engine::GameObject* element) { return OfObject(Kind::Element, element); }

Spot Spot::Of(const engine::Component* element) { return Of(element ? element->gameObject() : nullptr); }

Spot Spot::Named(std::string path) {
  Spot s;
  s.kind_ = Kind::Named;
  s.path_ = std::move(path);
  return s;
}

Spot Spot::World(Vec3 point) {
  Spot s;
  s.kind_ = Kind::World;
  s.world_ = point;
  return s;
}

Spot Spot::WorldOf(engine::GameObject* object) { return OfObject(Kind::WorldObject, object); }

Spot Spot::Offset(Vec2 pixels) const {
  // Works on a copy and adds to any earlier offset, so calls can be chained and the original spot
  // stays as it was.
  Spot s = *this;
  s.offset_ += pixels;
  return s;
}

// Leaves element null for screen and world spots, which is how Resolve knows to skip the pressable
// test for them.
std::optional<Vec2> Spot::Base(engine::GameObject*& element, std::string* problem) const {
  element = nullptr;
  switch (kind_) {
    case Kind::Screen: return pixels_;
    case Kind::Element:
      element = object_.get();
      if (!element) return Problem(problem, "is gone");
      return ElementCentre(element, problem);
    case Kind::Named:
      // Looked up on every call, so a spot can be named before its object exists.
      element = engine::GameObject::Find(path_);
      if (!element) return Problem(problem, "is not shown (no shown object has that name)");
      return ElementCentre(element, problem);
    case Kind::World: return ResolveWorld(world_, problem);
    case Kind::WorldObject:
      if (!object_) return Problem(problem, "is gone");
      if (!object_->activeInHierarchy()) return Problem(problem, "is not shown");
      return ResolveWorld(object_->transform()->position(), problem);
  }
  return std::nullopt;
}

std::optional<Vec2> Spot::Resolve(std::string* problem) const {
  engine::GameObject* element = nullptr;
  std::optional<Vec2> at = Base(element, problem);
  if (!at) return at;
  // Rounded before the screen test, so the point tested is the very one returned: 1079.6 becomes
  // 1080 and is refused on a screen 1080 wide.
  Vec2 p = glm::round(*at + offset_);
  if (!OnScreen(p)) return Problem(problem, "is off the screen at " + Pixels(p));
  if (element && !Pressable(element, p, problem)) return std::nullopt;
  return p;
}

std::optional<Vec2> Spot::Locate(std::string* problem) const {
  engine::GameObject* element = nullptr;
  std::optional<Vec2> at = Base(element, problem);
  if (!at) return at;
  // A finger cannot leave the glass: it stops at the edge.
  Vec2 edge(static_cast<float>(engine::Screen::width() - 1), static_cast<float>(engine::Screen::height() - 1));
  // On that same width, 1085 comes back as 1079. The inner max keeps the range valid for a screen
  // without size.
  return glm::clamp(glm::round(*at + offset_), Vec2(0), glm::max(edge, Vec2(0)));
}

std::optional<Vec2> Spot::ElementCentre(engine::GameObject* element, std::string* problem) {
  if (!element->activeInHierarchy()) return Problem(problem, "is not shown");
  auto* rect = element->GetComponent<engine::RectTransform>();
  if (!rect) return Problem(problem, "is not an interface element (a scene object takes Spot::WorldOf)");
  return rect->WorldRect().center();
}

bool Spot::Pressable(engine::GameObject* element, Vec2 p, std::string* problem) {
  // What a finger there would press: the element itself or something inside it.
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* hit = events ? events->RaycastAt(p) : nullptr;
  if (!hit) return Refuse(problem, "does not catch the pointer at " + Pixels(p));
  // A hit on a child, such as a button's label, counts as the element; anything else on top covers
  // it.
  if (!hit->transform()->IsChildOf(element->transform()))
    return Refuse(problem, "is covered by '" + hit->name + "' at " + Pixels(p));
  // Only a control on the element itself is asked; an element without one passes once the pointer
  // reaches it.
  if (auto* control = element->GetComponent<engine::Selectable>(); control && !control->IsInteractable())
    return Refuse(problem, "is not interactable");
  return true;
}

std::optional<Vec2> Spot::ResolveWorld(Vec3 point, std::string* problem) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return Problem(problem, "cannot be seen: there is no main camera");
  Vec3 screen = camera->WorldToScreenPoint(point);
  // Written as a negated comparison so that a depth that is not a number is refused too.
  if (!(screen.z > camera->nearClipPlane)) return Problem(problem, "is behind the main camera");
  return Vec2(screen.x, screen.y);
}

// Uses only what the spot has stored, never the live object, and leaves out any offset.
std::string Spot::Describe() const {
  char text[96];
  switch (kind_) {
    case Kind::Screen: return "the screen point " + Pixels(pixels_);
    case Kind::Element: return "'" + name_ + "'";
    case Kind::Named: return "'" + path_ + "'";
    case Kind::World:
      std::snprintf(text, sizeof text, "the world point (%.2f, %.2f, %.2f)", world_.x, world_.y, world_.z);
      return text;
    case Kind::WorldObject: return "the scene object '" + name_ + "'";
  }
  return "a spot";
}

}  // namespace autoplay
