// A texture cameras draw into; its pixels live with the backend and are read back with
// ReadPixels. Headless, a read gives the background colour of the last camera drawn into it.
#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  std::string name;
  int width() const { return width_; }
  int height() const { return height_; }
  int depthBits() const { return depthBits_; }

  // The texture ReadPixels reads from; null is the screen.
  static RenderTexture* active();
  static void SetActive(RenderTexture* rt);

  // Headless stand-in for the pixels (set when a camera "draws" into it without a backend).
  Color fallbackColor{0, 0, 0, 1};

  // The whole texture as a new Texture2D; the previously active texture stays active.
  std::shared_ptr<Texture2D> ToTexture2D();

 private:
  int width_, height_, depthBits_;
};

// Copies `source` (pixels of the active render texture, or the screen) into dest at (destX,
// destY); call dest.Apply() afterwards. False when nothing could be read (the area is left alone).
bool ReadPixels(Texture2D& dest, const Rect& source, int destX, int destY);

}  // namespace engine
