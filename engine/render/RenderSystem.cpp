#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

RenderSystem::RenderSystem() : engine_(Engine::TryGet()) { current_ = this; }

RenderSystem::~RenderSystem() {
  if (backend_) backend_->system_ = nullptr;
  if (current_ == this) current_ = nullptr;
}

RenderSystem* RenderSystem::Current() {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  if (current_ && current_->engine_ == e) return current_;
  // Another engine's system is remembered (engines replaced one another): find this one's.
  RenderSystem* s = e->TryGetSystem<RenderSystem>();
  if (s) current_ = s;
  return s;
}

RenderSystem& RenderSystem::Get() {
  if (RenderSystem* s = Current()) return *s;
  return Engine::Get().GetSystem<RenderSystem>();
}

void RenderSystem::SetBackend(RenderBackend* backend) {
  if (backend_ && backend_ != backend) backend_->system_ = nullptr;
  backend_ = backend;
  if (backend_) backend_->system_ = this;
}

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
  for (Camera* c : CamerasInDrawOrder())
    if (backend_)
      backend_->RenderCamera(*c);
    else
      c->Render();  // headless: what a target texture would show
}

}  // namespace engine
