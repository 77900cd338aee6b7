// Names of the 32 physics layers and bit masks built from them. The names are program-wide,
// like a project's layer table: content names the game's layers once at start-up.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }

  static constexpr int kLayerCount = 32;

  // "" for an unnamed layer or one out of range.
  static std::string LayerToName(int layer);
  // -1 when no layer has the name.
  static int NameToLayer(std::string_view name);
  // The mask of the named layers. Unknown names add nothing and are logged.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(std::string_view name) { return GetMask({name}); }
  // Defaults: 0 "Default", 2 "Ignore Raycast", 5 "UI". An empty name clears the layer's name.
  static void SetLayerName(int layer, std::string name);
  // Back to the defaults (tests).
  static void ResetLayerNames();
};

}  // namespace engine
