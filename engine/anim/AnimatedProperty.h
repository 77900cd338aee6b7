// Named float properties that clips can drive beyond the transform: material values, blend
// shape weights, a component's own field. A component registers a setter on its object, or a
// module registers a resolver for every object ("material." finds the renderer).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

using FloatSetter = std::function<void(float)>;
// Returns the setter of `property` (the full name, prefix included) on the object, or an empty
// function. The setter may be kept and called on later frames, so it must check that what it
// writes to still exists (capture a Ref).
using PropertyResolver = std::function<FloatSetter(GameObject& target, std::string_view property)>;

namespace AnimatedProperties {
// A setter for `property` on the owner's object; it is dropped when the owner goes.
void Register(Component* owner, std::string property, FloatSetter setter);
// Lasts for the whole program; consulted for names that start with `prefix` when no component
// registered the name on the object.
void AddResolver(std::string prefix, PropertyResolver resolver);
// The setter for the property on the object, or an empty function.
FloatSetter Find(GameObject& target, std::string_view property);
}  // namespace AnimatedProperties

// The name game code uses: `RegisterAnimatedProperty(this, "material._Color.a", setter)`.
inline void RegisterAnimatedProperty(Component* owner, std::string property, FloatSetter setter) {
  AnimatedProperties::Register(owner, std::move(property), std::move(setter));
}

}  // namespace engine
