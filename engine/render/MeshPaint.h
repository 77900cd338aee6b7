// Mesh painting: a Paintable object keeps a paint layer (a texture over its first UV set,
// colour plus coverage in alpha) that its materials lay over their surface as "_PaintTex";
// a PaintSphere blends a colour and a texture into every Paintable it touches.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Replaces the paint layer's colour with color * texture, channel by channel by the weights.
struct PaintBlend {
  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture2D> texture;  // sampled over the brush's square; null: plain colour
  Vec4 channelWeights{1, 1, 1, 1};
};

// Needs a MeshFilter whose mesh has UVs and a renderer on the same object.
class Paintable : public Component {
 public:
  int textureSize = 256;  // of the paint layer, made on the first dab

  // Blends the brush into the layer where the surface lies within `radius` of `center`. The
  // brush texture is laid on the plane facing `rotation`'s forward. Returns whether anything changed.
  bool PaintAt(const Vec3& center, float radius, float hardness, float strength, const Quat& rotation,
               const PaintBlend& blend);
  // Null until painted.
  const std::shared_ptr<Texture2D>& paintTexture() const { return layer_; }
  void ClearPaint();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::shared_ptr<Texture2D> layer_;
  // The dab that last blended each texel: neighbouring triangles overlap at their edges, and
  // a texel must take a dab once.
  std::vector<std::uint32_t> lastDab_;
  std::uint32_t dab_ = 0;
};

class PaintSphere : public Component {
 public:
  float radius = 0.25f;
  float hardness = 0.5f;  // 1: hard edge; lower values fade toward the edge
  float opacity = 1;
  PaintBlend blend;

  // Paints the Paintables touched by the sphere at `position`, the brush facing `rotation`.
  // A preview dab paints nothing (there is no preview layer); dabs apply at once, so priority
  // and seed do not change the result. Returns whether anything was painted.
  bool Paint(const Vec3& position, const Quat& rotation, bool preview = false, int priority = 0, float pressure = 1,
             int seed = 0);
};

}  // namespace engine
