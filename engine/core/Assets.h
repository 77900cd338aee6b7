// Assets other than prefabs (sprites, textures, materials, meshes, clips) by resource path,
// as data files name them ("Revenge/Ex"). Builders in content/ register a maker; the asset is
// made on its first Load and shared after, until unloading unused assets lets go of one that no
// one else holds (the next Load makes it again). A missing path logs once and gives the type's
// fallback (a visible stand-in that each module sets), never a crash.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AssetCaches.h"
#include "engine/core/Log.h"

namespace engine {

template <class T>
class Assets {
 public:
  using Maker = std::function<std::shared_ptr<T>()>;

  // Registers (or replaces) the maker under the path; the asset is made when first loaded.
  static void Register(const std::string& path, Maker maker) {
    auto& e = Table()[path];
    e.maker = std::move(maker);
    e.made.reset();
  }
  // Registers a ready asset.
  static void Put(const std::string& path, std::shared_ptr<T> asset) {
    auto& e = Table()[path];
    e.maker = nullptr;
    e.made = std::move(asset);
  }
  // The asset, or nullptr without a word: for optional resources.
  static std::shared_ptr<T> Find(const std::string& path) {
    auto it = Table().find(path);
    if (it == Table().end()) return nullptr;
    Entry& e = it->second;
    if (!e.made && e.maker) e.made = e.maker();
    return e.made;
  }
  // The asset, or the fallback with one logged error per missing path.
  static std::shared_ptr<T> Load(const std::string& path) {
    if (auto a = Find(path)) return a;
    if (Missing().insert(path).second) Log::Error("no " + std::string(kind()) + " at resource path '" + path + "'");
    return Fallback();
  }
  static bool Has(const std::string& path) { return Table().count(path) != 0; }
  // Every registered path, in order.
  static std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (auto& [p, e] : Table()) out.push_back(p);
    return out;
  }
  // What Load gives for a missing path; null until a module sets one.
  static void SetFallback(Maker maker) {
    FallbackMaker() = std::move(maker);
    FallbackValue().reset();
  }
  static std::shared_ptr<T> Fallback() {
    if (!FallbackValue() && FallbackMaker()) FallbackValue() = FallbackMaker()();
    return FallbackValue();
  }
  // The name used in log lines ("sprite"); set by the module that owns T.
  static const char*& kind() {
    static const char* k = "asset";
    return k;
  }

 private:
  struct Entry {
    Maker maker;
    std::shared_ptr<T> made;
  };
  static std::map<std::string, Entry>& Table() {
    static std::map<std::string, Entry> t;
    // Only what a maker can make again goes; a Put asset has no other copy.
    static const bool trimmed = [] {
      AssetCaches::Add([] {
        int n = 0;
        for (auto& [path, e] : t)
          if (e.maker) n += AssetCaches::DropUnused(e.made);
        return n;
      });
      return true;
    }();
    (void)trimmed;
    return t;
  }
  static std::set<std::string>& Missing() {
    static std::set<std::string> m;
    return m;
  }
  static Maker& FallbackMaker() {
    static Maker m;
    return m;
  }
  static std::shared_ptr<T>& FallbackValue() {
    static std::shared_ptr<T> v;
    return v;
  }
};

}  // namespace engine
