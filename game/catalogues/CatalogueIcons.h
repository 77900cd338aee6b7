// The button pictures of catalogue records. A record's data names a look (a shape, an optional
// variant and colours); the content registers one painter per shape, and each record's picture
// is painted once and registered as a sprite under "Icons/<folder>/<record name>".
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/catalogues/CatalogueKeys.h"

namespace game {

struct IconLook {
  std::string shape;    // "drop", "cut", "cone", "mold", "piece", ...
  std::string variant;  // the outline of a cut, the form of a piece; may be empty
  std::vector<engine::Color> colours;
  bool operator==(const IconLook&) const = default;
};

namespace CatalogueIcons {

// Paints a look; returns null for a variant it does not know.
using Painter = std::function<std::shared_ptr<engine::Sprite>(const IconLook& look)>;

void RegisterShape(const std::string& shape, Painter painter);
bool HasShape(const std::string& shape);
// The sprite of the look under path, painted on first use and painted again when the look
// registered under the path changes. Null when no painter knows the look.
Icon Paint(const std::string& path, const IconLook& look);

}  // namespace CatalogueIcons
}  // namespace game
