/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and enters the camera in the render system's list while it is enabled. Viewport space
 * is the hub: screen conversions go through it, using pixelRect for the pixels and HalfExtents for
 * the size of the view. Position and rotation alone place the camera; its scale plays no part.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Camera* Camera::main() {
  if (!Engine::TryGet()) return nullptr;
  if (RenderSystem* s = RenderSystem::Current())
    for (Camera* c : s->cameras)
      if (c->gameObject()->CompareTag("MainCamera") && !c->destroyRequested()) return c;
  // While a scene is still being built its camera may not be enabled yet; components created
  // before it that ask for the main camera should still find it.
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

// With rect {0.5, 0, 0.5, 1} on an 800x600 target this gives {400, 0, 400, 600}.
Rect Camera::pixelRect() const {
  float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
  float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// An aspect_ of 0 means derive it from the viewport; a viewport without height gives 1 rather than
// a division by zero.
float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

namespace {
// Half the view's width and height at depth 1 (perspective) or in world units (orthographic).
Vec2 HalfExtents(const Camera& c) {
  if (c.orthographic) return {c.orthographicSize * c.aspect(), c.orthographicSize};
  // A field of view of 90 gives tan(45°) = 1, so at depth 1 the view reaches 1 unit up and down.
  float h = std::tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {h * c.aspect(), h};
}
}  // namespace

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  Vec2 half = HalfExtents(*this);
  // Maps 0..1 to -1..1. With a 90 degree view and aspect 1, (0.75, 0.5, 10) gives nx 0.5 and ny 0,
  // so the local point is (5, 0, 10).
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  float d = v.z;
  Vec3 local = orthographic ? Vec3(nx * half.x, ny * half.y, d) : Vec3(nx * half.x * d, ny * half.y * d, d);
  return transform()->position() + transform()->rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& w) const {
  Vec3 local = Inverse(transform()->rotation()) * (w - transform()->position());
  Vec2 half = HalfExtents(*this);
  float d = local.z;
  Vec2 n;
  if (orthographic) {
    n = {local.x / half.x, local.y / half.y};
  } else {
    // A point in the camera's plane has no projection; keep it finite and far off-screen.
    float dd = std::fabs(d) < 1e-6f ? (d < 0 ? -1e-6f : 1e-6f) : d;
    n = {local.x / (half.x * dd), local.y / (half.y * dd)};
  }
  // The depth returned is the true one, not the nudged divisor. Behind a perspective camera the
  // negative divisor mirrors x and y, so such a point can land within 0..1; callers must check z
  // as well.
  return {(n.x + 1) * 0.5f, (n.y + 1) * 0.5f, d};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  Rect r = pixelRect();
  // A viewport without width or height yields 0 on that axis instead of dividing by zero.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vec3 Camera::WorldToScreenPoint(const Vec3& w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Ray Camera::ViewportPointToRay(const Vec3& v) const {
  Vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  // Orthographic rays are all parallel; perspective rays fan out from the camera, so nearClipPlane
  // must not be 0 there or the direction has no length. The z passed in is ignored.
  Vec3 dir = orthographic ? transform()->forward() : Normalized(nearPoint - transform()->position());
  return {nearPoint, dir};
}

Ray Camera::ScreenPointToRay(const Vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

Mat4 Camera::worldToCameraMatrix() const {
  return glm::inverse(TRS(transform()->position(), transform()->rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
  float a = aspect();
  // The orthographic box is twice orthographicSize tall: size 5 and aspect 2 cover 20 by 10 units.
  // Both projections are left-handed with clip depth -1..1.
  if (orthographic)
    return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                           nearClipPlane, farClipPlane);
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, a, nearClipPlane, farClipPlane);
}

void Camera::Render() {
  RenderSystem* s = RenderSystem::Current();
  // Without a backend nothing is drawn, but a target texture still records the background colour
  // as its fallback.
  if (s && s->backend())
    s->backend()->RenderCamera(*this);
  else if (targetTexture)
    targetTexture->fallbackColor = backgroundColor;
}

void Camera::OnEnabled() { RenderSystem::AddTo<Camera>(&RenderSystem::cameras, this); }
void Camera::OnDisabled() { RenderSystem::RemoveFrom<Camera>(&RenderSystem::cameras, this); }

}  // namespace engine
