// Projects its material's texture (_MainTex times _Color) along its forward axis onto the opaque
// surfaces in its frustum, as a decal: the aim cursor under a shaker. Nothing is drawn headless.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Projector : public Component {
 public:
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  float fieldOfView = 60;  // degrees, perspective projectors
  float aspectRatio = 1;
  bool orthographic = false;
  float orthographicSize = 10;  // half the height of an orthographic projector
  std::shared_ptr<Material> material;  // "Projector" shader
  unsigned ignoreLayers = 0;          // layers that receive nothing

  // World -> the projector's clip space (the texture spans -1..1 in x and y).
  Mat4 viewProjectionMatrix() const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
