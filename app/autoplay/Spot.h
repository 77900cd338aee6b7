// Where a gesture of the built-in player lands, in screen pixels (origin bottom-left): a fixed
// point, an interface element's rect centre, or a world point seen through the main camera.
// A spot is resolved again each time it is used, so it follows a moving camera, an element that
// is shown later or one that slides into place.
#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace autoplay {

class Spot {
 public:
  static Spot Screen(engine::Vec2 pixels);
  // An interface element: its RectTransform's screen rect centre, pressable only when the
  // element is shown, on screen, interactable and the topmost thing under that point.
  static Spot Of(engine::GameObject* element);
  static Spot Of(const engine::Component* element);
  // An interface element found when used by name or path ("PlayButton", "Canvas/Menu/Play"), as
  // GameObject::Find finds it: shown objects only.
  static Spot Named(std::string path);
  // A world point, or where an object is now, through the main camera.
  static Spot World(engine::Vec3 point);
  static Spot WorldOf(engine::GameObject* object);

  // The same spot moved by some pixels once resolved.
  Spot Offset(engine::Vec2 pixels) const;

  // The screen point now, rounded to whole pixels as a finger would touch; nullopt when it
  // cannot be pressed, with the reason in problem ("is not shown", "is covered by 'Fade'").
  std::optional<engine::Vec2> Resolve(std::string* problem = nullptr) const;
  // Where the spot is now for a finger that is already down and moves over it: no press checks,
  // and a point off the screen is brought to its edge.
  std::optional<engine::Vec2> Locate(std::string* problem = nullptr) const;
  // An interface element (by object or by name), not a point of the screen or the world.
  bool OnElement() const { return kind_ == Kind::Element || kind_ == Kind::Named; }
  // For messages: "'PlayButton'", "the world point (0, 1, 2)".
  std::string Describe() const;

 private:
  enum class Kind { Screen, Element, Named, World, WorldObject };
  static Spot OfObject(Kind kind, engine::GameObject* object);
  // The point before the offset; element is the interface element it belongs to, if any.
  std::optional<engine::Vec2> Base(engine::GameObject*& element, std::string* problem) const;
  static std::optional<engine::Vec2> ElementCentre(engine::GameObject* element, std::string* problem);
  static bool Pressable(engine::GameObject* element, engine::Vec2 at, std::string* problem);
  static std::optional<engine::Vec2> ResolveWorld(engine::Vec3 point, std::string* problem);

  Kind kind_ = Kind::Screen;
  engine::Vec2 pixels_{0};
  engine::Vec3 world_{0};
  engine::Ref<engine::GameObject> object_;
  std::string path_;
  std::string name_;  // of the object, kept for messages once it is gone
  engine::Vec2 offset_{0};
};

// Whether the point is on the screen (within its pixels).
bool OnScreen(engine::Vec2 pixels);

}  // namespace autoplay
