/*
 * Lists each light with RenderSystem while it is enabled and drops it when disabled, and keeps one
 * ambient colour for the whole program, separate from the light objects.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vec3 Light::direction() const { return transform()->forward(); }

void Light::OnEnabled() { RenderSystem::AddTo<Light>(&RenderSystem::lights, this); }
void Light::OnDisabled() { RenderSystem::RemoveFrom<Light>(&RenderSystem::lights, this); }

namespace {
Color ambient{0.4f, 0.4f, 0.42f, 1};
}
Color RenderSettings::ambientLight() { return ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { ambient = c; }

}  // namespace engine
