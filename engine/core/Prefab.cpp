/*
 * Keeps prefabs in a map by path and turns them into objects. The Instantiate overloads all funnel
 * into Make, which runs the builder and then applies parent and pose. Copying an existing object
 * reruns the prefab it came from, so changes made to the original since then are not carried over.
 */
#include "engine/core/Prefab.h"

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Prefab>>& Registry() {
  // Built on first use, so registering from another file's static initialiser works.
  static std::map<std::string, std::unique_ptr<Prefab>> registry;
  return registry;
}

GameObject* Make(const Prefab* prefab, const Vec3* position, const Quat* rotation, Transform* parent) {
  if (!prefab) {
    Log::Error("instantiate of a missing prefab");
    return nullptr;
  }
  // Stays open until Make returns, so parent and pose are set before the build closes.
  BuildScope scope;
  GameObject* go = prefab->Build();
  if (!go) return nullptr;
  if (parent) go->transform()->SetParent(parent, false);
  if (position) go->transform()->SetPosition(*position);
  if (rotation) go->transform()->SetRotation(*rotation);
  return go;
}
}  // namespace

GameObject* Prefab::Build() const {
  GameObject* go = builder_ ? builder_() : nullptr;
  if (!go) {
    Log::Error("prefab '" + path_ + "' built nothing");
    return nullptr;
  }
  // Remembered so that Instantiate can later copy this object.
  go->sourcePrefab_ = this;
  return go;
}

const Prefab* Prefabs::Register(const std::string& path, Prefab::Builder builder) {
  auto& slot = Registry()[path];
  // The registry owns the prefab; the returned pointer holds until the path is registered again.
  slot = std::make_unique<Prefab>(path, std::move(builder));
  return slot.get();
}

const Prefab* Prefabs::Find(const std::string& path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second.get();
}

const Prefab* Prefabs::Load(const std::string& path) {
  const Prefab* p = Find(path);
  if (!p) Log::Error("no prefab at resource path '" + path + "'");
  return p;
}

GameObject* Instantiate(const Prefab* prefab, Transform* parent) { return Make(prefab, nullptr, nullptr, parent); }
GameObject* Instantiate(const Prefab* prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  return Make(prefab, &position, &rotation, parent);
}

static const Prefab* PrefabOf(const GameObject* original) {
  // A null original passes silently here, and Make logs it as a missing prefab.
  if (original && !original->sourcePrefab())
    Log::Error("object '" + original->name + "' has no prefab to copy from");
  return original ? original->sourcePrefab() : nullptr;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return Make(PrefabOf(original), nullptr, nullptr, parent);
}
GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent) {
  return Make(PrefabOf(original), &position, &rotation, parent);
}

}  // namespace engine
