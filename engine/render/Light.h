// A directional light shining along its object's forward axis, and the scene's ambient light.
// The backend uses the first four enabled lights.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  unsigned cullingMask = ~0u;  // layers lit

  // The direction the light travels, in world space.
  Vec3 direction() const;

  void OnEnabled() override;
  void OnDisabled() override;
};

namespace RenderSettings {
// Added to every lit surface.
Color ambientLight();
void SetAmbientLight(const Color& c);
}  // namespace RenderSettings

}  // namespace engine
