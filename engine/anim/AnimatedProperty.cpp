/*
 * Keeps two program-wide lists behind animated float properties: setters that components
 * registered on their objects, and resolvers matched by name prefix. A lookup tries the registered
 * setters first, then the resolvers in the order they were added, and takes the first non-empty
 * setter.
 */
#include "engine/anim/AnimatedProperty.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
struct Entry {
  Ref<Component> owner;
  GameObject* target;  // compared only while the owner lives
  std::string property;
  FloatSetter setter;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
std::vector<std::pair<std::string, PropertyResolver>>& Resolvers() {
  static std::vector<std::pair<std::string, PropertyResolver>> resolvers;
  return resolvers;
}
void Purge() {
  auto& e = Entries();
  e.erase(std::remove_if(e.begin(), e.end(), [](const Entry& x) { return !x.owner; }), e.end());
}
}  // namespace

namespace AnimatedProperties {

void Register(Component* owner, std::string property, FloatSetter setter) {
  if (!owner || !setter) return;
  Purge();
  for (auto& e : Entries())
    if (e.owner.get() == owner && e.property == property) {
      // The same component registering a name again replaces its setter here; a function that Find
      // handed out earlier keeps its copy of the old one.
      e.setter = std::move(setter);
      return;
    }
  Entries().push_back({Ref<Component>(owner), owner->gameObject(), std::move(property), std::move(setter)});
}

void AddResolver(std::string prefix, PropertyResolver resolver) {
  if (resolver) Resolvers().emplace_back(std::move(prefix), std::move(resolver));
}

FloatSetter Find(GameObject& target, std::string_view property) {
  // Entries of dead owners must go first: their raw target pointers could match a new object
  // created at the same address.
  Purge();
  for (auto& e : Entries())
    if (e.target == &target && e.property == property) {
      // Guarded: an animator may call it after the owner has gone.
      return [owner = e.owner, setter = e.setter](float v) {
        if (owner) setter(v);
      };
    }
  for (auto& [prefix, resolver] : Resolvers())
    if (property.substr(0, prefix.size()) == prefix)
      if (FloatSetter s = resolver(target, property)) return s;
  return {};
}

}  // namespace AnimatedProperties
}  // namespace engine
