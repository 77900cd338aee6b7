// A view of the scene: perspective (vertical field of view) or orthographic, drawn into the
// screen or a render texture. Screen points are pixels with the origin at the bottom-left; a
// screen point's z is the depth in world units along the camera's forward axis.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture;


enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  // Cameras draw in increasing depth; later ones over earlier ones.
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  unsigned cullingMask = ~0u;  // layers drawn
  Rect rect{0, 0, 1, 1};      // viewport, fractions of the target
  // Draws into this texture instead of the screen when set.
  std::shared_ptr<RenderTexture> targetTexture;

  // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
  static Camera* main();

  // Width over height of the viewport, unless set.
  float aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0; }
  // The viewport in pixels of the target (the screen or the target texture).
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }

  // (x, y) pixels and z the depth in front of the camera -> world. A depth of 0 gives the
  // camera's position for a perspective camera; negative depths mirror through it.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  // World -> (x, y) pixels and z the depth in front of the camera (negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // Viewport points run 0..1 over the camera's rect.
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vec3& screen) const;
  Ray ViewportPointToRay(const Vec3& viewport) const;

  // World -> view space (left-handed, looking along +z; scale ignored) and view -> clip space.
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  // Draws now, when a backend is there (the window); cameras also draw every frame by themselves.
  void Render();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float aspect_ = 0;
};

}  // namespace engine
