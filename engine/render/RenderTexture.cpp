/*
 * Tracks which render texture is active and reads pixels from it. With a backend installed the
 * read goes there; without one, dest is filled with a single colour.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/render/ResourceHooks.h"

namespace engine {

namespace {
RenderTexture* activeTexture = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depthBits_(depthBits) {}

RenderTexture::~RenderTexture() {
  // Otherwise a later ReadPixels would follow a pointer to a destroyed texture.
  if (activeTexture == this) activeTexture = nullptr;
  detail::NotifyReleased(this);
}

RenderTexture* RenderTexture::active() { return activeTexture; }
void RenderTexture::SetActive(RenderTexture* rt) { activeTexture = rt; }

std::shared_ptr<Texture2D> RenderTexture::ToTexture2D() {
  auto t = std::make_shared<Texture2D>(width_, height_);
  RenderTexture* previous = activeTexture;
  // ReadPixels takes its source from the active texture, so this one is made active just for the
  // read.
  activeTexture = this;
  ReadPixels(*t, {0, 0, static_cast<float>(width_), static_cast<float>(height_)}, 0, 0);
  activeTexture = previous;
  t->Apply();
  return t;
}

bool ReadPixels(Texture2D& dest, const Rect& source, int destX, int destY) {
  RenderTexture* src = RenderTexture::active();
  RenderSystem* s = RenderSystem::Current();
  if (s && s->backend()) return s->backend()->ReadPixels(src, source, dest, destX, destY);
  // Headless: what the texture would show with nothing drawn into it.
  Color fill = src ? src->fallbackColor : Colors::Black;
  // Fractions are cut off: width 2.7 fills 2 columns. The source's x and y play no part, as the
  // fill is uniform.
  int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dest.SetPixel(destX + x, destY + y, fill);
  return true;
}

}  // namespace engine
