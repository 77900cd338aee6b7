#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void RenderSystem::AfterLateFrame() {
  float dt = Time::deltaTime();
  // Copies: nothing here should change the lists, but a destroyed object must not trip us.
  auto systems = particleSystems;
  for (ParticleSystem* p : systems) p->Simulate(dt);
  auto active = brains;
  for (CameraBrain* b : active) b->UpdateBrain(dt);
}

std::vector<Camera*> RenderSystem::CamerasInDrawOrder() const {
  std::vector<Camera*> out = cameras;
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void RenderSystem::Draw() {
  for (Camera* c : CamerasInDrawOrder()) c->Render();
}

}  // namespace engine
