/*
 * Builds the matrix from world to projector clip space and keeps the projector listed with the
 * render system while it is enabled.
 */
#include "engine/render/Projector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Mat4 Projector::viewProjectionMatrix() const {
  // Scale is fixed at 1, so scaling the object does not resize the frustum.
  Mat4 view = glm::inverse(TRS(transform()->position(), transform()->rotation(), Vec3(1)));
  // Size 10 with aspect 2 spans x from -20 to 20 and y from -10 to 10.
  Mat4 proj = orthographic ? glm::orthoLH_NO(-orthographicSize * aspectRatio, orthographicSize * aspectRatio,
                                             -orthographicSize, orthographicSize, nearClipPlane, farClipPlane)
                           : glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspectRatio, nearClipPlane, farClipPlane);
  return proj * view;
}

void Projector::OnEnabled() { RenderSystem::AddTo<Projector>(&RenderSystem::projectors, this); }
void Projector::OnDisabled() { RenderSystem::RemoveFrom<Projector>(&RenderSystem::projectors, this); }

}  // namespace engine
