/*
 * Keeps one painter per shape and paints sprites on demand. Paint reuses a path's registered
 * sprite while its remembered look is unchanged; otherwise it runs the shape's painter and stores
 * the sprite and look together.
 */
#include "game/catalogues/CatalogueIcons.h"

#include <map>

#include "engine/core/Assets.h"
#include "engine/render/Texture.h"

namespace game::CatalogueIcons {
namespace {

// Built on the first call, so registering a shape during static initialisation still finds a
// constructed map.
std::map<std::string, Painter>& Painters() {
  static std::map<std::string, Painter> painters;
  return painters;
}

// The look each icon path was last painted from.
std::map<std::string, IconLook>& Painted() {
  static std::map<std::string, IconLook> painted;
  return painted;
}

}  // namespace

void RegisterShape(const std::string& shape, Painter painter) { Painters()[shape] = std::move(painter); }

bool HasShape(const std::string& shape) { return Painters().count(shape) != 0; }

Icon Paint(const std::string& path, const IconLook& look) {
  auto done = Painted().find(path);
  // An equal look alone is not enough: if the sprite is no longer found under path, it is painted
  // again.
  if (done != Painted().end() && done->second == look)
    if (Icon icon = engine::Assets<engine::Sprite>::Find(path)) return icon;
  auto painter = Painters().find(look.shape);
  if (painter == Painters().end()) return nullptr;
  Icon icon = painter->second(look);
  // Returning before the stores leaves any earlier sprite and look under path untouched.
  if (!icon) return nullptr;
  icon->name = path;
  engine::Assets<engine::Sprite>::Put(path, icon);
  Painted()[path] = look;
  return icon;
}

}  // namespace game::CatalogueIcons
