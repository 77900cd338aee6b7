// The interface's draw list: textured, coloured quads in screen pixels (origin bottom-left),
// drawn after the scene in order, each clipped to its rect. The UI fills it every frame.
#pragma once
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct OverlayQuad {
  Vec2 corners[4];             // bottom-left, top-left, top-right, bottom-right (pixels)
  Vec2 uvs[4];                 // per corner
  Color color{1, 1, 1, 1};     // multiplies the texture
  const Texture2D* texture = nullptr;  // nullptr: plain colour
  bool alphaTexture = false;   // the texture's alpha is coverage (font atlas), rgb ignored
  bool clip = false;
  Rect clipRect;               // pixels
};

struct OverlayList {
  std::vector<OverlayQuad> quads;
  void Clear() { quads.clear(); }
};

// The list of the current frame; the UI writes it, the backend reads it.
OverlayList& CurrentOverlay();

}  // namespace engine
