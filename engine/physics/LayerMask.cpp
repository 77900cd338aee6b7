/*
 * Keeps one table of layer names and turns names into layer indices and bit masks. Lookups and
 * changes share the table behind Names(), so a rename shows in the next lookup, while masks
 * already built keep their bits.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
// One table for the program, built on first use.
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[2] = "Ignore Raycast";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them, layer 1 by default.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // "Default" and "UI" give 1 | 32 = 33; a repeated name changes nothing.
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0)
      Log::Warning("no physics layer is named '" + std::string(name) + "'");
    else
      mask |= 1 << layer;
  }
  return mask;
}

// Duplicate names are accepted, and NameToLayer then finds the lowest layer.
void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("layer " + std::to_string(layer) + " is out of range 0..31");
    return;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

// Repeats the defaults set in Names(), so change both together.
void LayerMask::ResetLayerNames() {
  auto& n = Names();
  n.fill({});
  n[0] = "Default";
  n[2] = "Ignore Raycast";
  n[5] = "UI";
}

}  // namespace engine
