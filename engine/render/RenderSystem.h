// The rendering module's hook into the frame: it keeps the enabled cameras, renderers, lights,
// particle systems, projectors and virtual cameras, simulates particles and camera brains after
// OnLateFrame, and lets a backend draw every camera. Without a backend (headless) Draw does nothing.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class CameraBrain;
class Light;
class Paintable;
class ParticleSystem;
class Projector;
class Renderer;
class RenderTexture;
class VirtualCamera;

class RenderSystem;

// What a drawing backend (OpenGL in the window) provides.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws what the camera sees into its target texture, or into the screen.
  virtual void RenderCamera(Camera& camera) = 0;
  // Copies `rect` of a render texture (the screen when null) into dest at (destX, destY).
  virtual bool ReadPixels(const RenderTexture* source, const Rect& rect, Texture2D& dest, int destX, int destY) = 0;

 protected:
  // The system that installed this backend: its renderers, lights and projectors. Null until
  // installed.
  RenderSystem* system() const { return system_; }

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
};

class RenderSystem : public System {
 public:
  RenderSystem();
  ~RenderSystem() override;
  // The running engine's render system without a search through its systems (drawing and
  // enabling components ask often); null when there is no engine or it has none yet.
  static RenderSystem* Current();
  // The same, made when missing; needs a running engine.
  static RenderSystem& Get();

  void AfterLateFrame() override;
  void Draw() override;

  // Installs the backend (null: none, headless), which draws this system's contents from now.
  void SetBackend(RenderBackend* backend);
  RenderBackend* backend() const { return backend_; }
  // Enabled cameras on active objects, by depth (then enabling order).
  std::vector<Camera*> CamerasInDrawOrder() const;

  // Enabled components on active objects, in enabling order; the components keep these.
  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<Projector*> projectors;
  std::vector<VirtualCamera*> virtualCameras;
  std::vector<CameraBrain*> brains;
  std::vector<Paintable*> paintables;

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
  // For OnDisabled: removes from the list of the running system, creating none during teardown.
  template <class T>
  static void RemoveFrom(std::vector<T*> RenderSystem::*list, T* item) {
    if (RenderSystem* s = Current()) Remove(s->*list, item);
  }
  template <class T>
  static void AddTo(std::vector<T*> RenderSystem::*list, T* item) {
    Add(Get().*list, item);
  }

 private:
  RenderBackend* backend_ = nullptr;
  Engine* engine_ = nullptr;  // the engine this system belongs to
  static inline RenderSystem* current_ = nullptr;
};

}  // namespace engine
