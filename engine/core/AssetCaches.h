// Every cache of made assets (meshes, textures, sprites built the first time a kind is met) can
// let go of what only the cache still holds. UnloadUnused runs them all; unloading unused assets
// (SceneManager::UnloadUnusedAssetsAsync, which the game asks for as each level ends) calls it,
// so a long run holds what its current scene uses, not everything it ever met.
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

namespace AssetCaches {
// A trim lets go of what no one else holds and returns how many it let go of. Static caches add
// theirs for the program's life; an owner that goes away removes its own by the id Add gave.
using Trim = std::function<int()>;
int Add(Trim trim);
void Remove(int id);
// Runs every trim, then hands the heap's free pages back to the system; the count of assets let
// go of.
int UnloadUnused();
// Hands the heap's free pages back to the system. A scene load frees thousands of small objects
// and makes thousands of others of other sizes; without this the pages of the holes between them
// stay resident, and each reload leaves the process larger although it holds no more.
void ReleaseFreePages();

// Empties the slot when the cache holds its asset alone; 1 when it did.
template <class T>
int DropUnused(std::shared_ptr<T>& slot) {
  if (!slot || slot.use_count() > 1) return 0;
  slot.reset();
  return 1;
}
// Whether anyone besides the cache holds a made value. A struct of assets says so with a Held of
// its own beside it (found by argument-dependent lookup).
template <class T>
bool Held(const std::shared_ptr<T>& p) {
  return p && p.use_count() > 1;
}
template <class T, std::size_t N>
bool Held(const std::array<T, N>& values);
template <class T>
bool Held(const std::vector<T>& values) {
  for (const T& v : values)
    if (Held(v)) return true;
  return false;
}
template <class T, std::size_t N>
bool Held(const std::array<T, N>& values) {
  for (const T& v : values)
    if (Held(v)) return true;
  return false;
}
}  // namespace AssetCaches

// Whether anyone besides its cache holds a made value, by the Held beside its type.
template <class T>
bool HeldElsewhere(const T& value) {
  using AssetCaches::Held;
  return Held(value);
}

// Assets made once per key and shared, dropped by UnloadUnused once no one else holds them.
// `Value` is a shared_ptr, or a struct of them with a Held of its own (or an in-use test given).
template <class Key, class Value>
class AssetCache {
 public:
  using InUse = std::function<bool(const Value&)>;
  explicit AssetCache(InUse inUse = HeldElsewhere<Value>) : inUse_(std::move(inUse)) {
    trimId_ = AssetCaches::Add([this] {
      int n = 0;
      for (auto it = made_.begin(); it != made_.end();)
        if (inUse_(it->second)) {
          ++it;
        } else {
          it = made_.erase(it);
          ++n;
        }
      return n;
    });
  }
  ~AssetCache() { AssetCaches::Remove(trimId_); }
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;

  // The value under the key, made now if it is not held.
  template <class Make>
  const Value& Get(const Key& key, Make&& make) {
    auto it = made_.find(key);
    if (it == made_.end()) it = made_.emplace(key, make()).first;
    return it->second;
  }
  std::size_t size() const { return made_.size(); }

 private:
  InUse inUse_;
  std::map<Key, Value> made_;
  int trimId_ = 0;
};

// One asset made the first time it is asked for, as a function-local static would be, but let go
// of by UnloadUnused once nothing else holds it and made again when next asked for. Get hands out
// a copy (a shared_ptr or a few of them), never a reference, so a later unload cannot pull the
// asset from under its user.
template <class T>
class MadeAsset {
 public:
  template <class Make>
  explicit MadeAsset(Make make) : MadeAsset(std::move(make), HeldElsewhere<T>) {}
  template <class Make, class InUse>
  MadeAsset(Make make, InUse inUse) : make_(std::move(make)), inUse_(std::move(inUse)) {
    trimId_ = AssetCaches::Add([this] {
      if (!made_ || inUse_(*made_)) return 0;
      made_.reset();
      return 1;
    });
  }
  ~MadeAsset() { AssetCaches::Remove(trimId_); }
  MadeAsset(const MadeAsset&) = delete;
  MadeAsset& operator=(const MadeAsset&) = delete;

  T Get() {
    if (!made_) made_.emplace(make_());
    return *made_;
  }
  bool made() const { return made_.has_value(); }

 private:
  std::function<T()> make_;
  std::function<bool(const T&)> inUse_;
  std::optional<T> made_;
  int trimId_ = 0;
};

// Class template argument deduction from the maker: MadeAsset mesh([] { return Shapes::Box(v); });
template <class Make>
MadeAsset(Make) -> MadeAsset<std::invoke_result_t<Make>>;
template <class Make, class InUse>
MadeAsset(Make, InUse) -> MadeAsset<std::invoke_result_t<Make>>;

}  // namespace engine
