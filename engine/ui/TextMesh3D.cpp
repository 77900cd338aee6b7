/*
 * Lays the text out on demand and keeps the result until the text or a layout setting differs from
 * the last build.
 */
#include "engine/ui/TextMesh3D.h"

#include <cstdio>

namespace engine {

const TextLayout& TextMesh3D::layout() {
  // The em bakes at 64 pixels whatever the font size: fontSize 0.5 asks for 128 pixels per unit.
  TextSettings s = SettingsOf(*this, fontSize > 0 ? kBakePixelsPerUnit / fontSize : 1);
  // Everything the layout depends on, as one comparable string.
  char buf[200];
  std::snprintf(buf, sizeof buf, "%p|%g|%d|%g|%g|%g|%d|%d|%g|%g", static_cast<const void*>(s.font.get()), fontSize,
                enableAutoSizing, fontSizeMin, fontSizeMax, lineSpacing, static_cast<int>(alignment),
                enableWordWrapping, boxSize.x, boxSize.y);
  std::string key = std::string(buf) + "|" + text;
  if (!built_ || key != key_) {
    Rect box{-boxSize.x / 2, -boxSize.y / 2, boxSize.x, boxSize.y};
    layout_ = LayoutText(text, s, box);
    key_ = std::move(key);
    built_ = true;
  }
  return layout_;
}

}  // namespace engine
