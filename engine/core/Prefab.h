// Prefabs are builder functions registered under a resource path ("Levels/PopsicleLevel").
// Instantiating runs the builder inside a build, so OnCreated sees the fields it set.
#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class Prefab {
 public:
  using Builder = std::function<GameObject*()>;
  Prefab(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {}
  const std::string& path() const { return path_; }
  // Runs the builder; prefer Instantiate.
  GameObject* Build() const;

 private:
  std::string path_;
  Builder builder_;
};

namespace Prefabs {
// Registers (or replaces) the builder under the path.
const Prefab* Register(const std::string& path, Prefab::Builder builder);
// nullptr, with a logged error, when nothing is registered under the path.
const Prefab* Load(const std::string& path);
// Like Load, without the error: for optional resources.
const Prefab* Find(const std::string& path);
}  // namespace Prefabs

// A new copy at the prefab's own pose, or at the given pose, under `parent` or at the root.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
// A copy of an object that came from a prefab (the content gives copied scene objects one).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
