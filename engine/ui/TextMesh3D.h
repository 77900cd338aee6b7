// A text placed in the 3D scene (labels on objects), with the interface's fonts and layout. It
// only lays out: glyph quads in its local x/y plane (readable from a camera looking along +z),
// textured from the shared glyph atlas, for the renderer to draw.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class TextMesh3D final : public Component {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: Fonts::Default()
  float fontSize = 1;          // world units per em
  // The box the text is laid out in, centred on the object; a zero width never wraps.
  Vec2 boxSize{0, 0};
  bool enableAutoSizing = false;
  float fontSizeMin = 0.5f, fontSizeMax = 2;
  float lineSpacing = 1;
  Alignment alignment = Alignment::MiddleCenter;
  bool enableWordWrapping = true;
  Color color = Colors::White;  // multiplies the glyph coverage

  // Glyph quads in local units, rebuilt when a setting changes.
  const TextLayout& layout();

  // Glyph pixels per world unit the atlas bakes at.
  static constexpr float kBakePixelsPerUnit = 64;

 private:
  TextLayout layout_;
  std::string key_;
  bool built_ = false;
};

}  // namespace engine
