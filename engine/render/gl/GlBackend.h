// The OpenGL 3.3 core backend: uploads meshes and textures on demand (re-uploading when their
// version changes, freeing them when they are destroyed), draws each camera's view with
// lighting, textures, projectors and particles, opaque first and then alpha-blended in
// render-queue order, and draws the interface's overlay list. Needs a current GL context.
// Uniform locations are looked up once; camera-wide uniforms are set once a camera, a
// material's once per run of draws with it, and GL state only when it changes.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/OverlayList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Renderer;

class GlBackend : public RenderBackend {
 public:
  // Compiles the programs; check ok() afterwards. Registers for resource release.
  GlBackend();
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;
  bool ok() const { return ok_; }

  // The size of the default framebuffer (the window's drawable).
  void SetScreenSize(int width, int height);

  void RenderCamera(Camera& camera) override;
  bool ReadPixels(const RenderTexture* source, const Rect& rect, Texture2D& dest, int destX, int destY) override;
  // Over whatever the cameras drew, in pixels with the origin at the bottom-left.
  void DrawOverlay(const OverlayList& list);
  // Clears the screen (before the cameras, so uncovered parts are not left over from before).
  void ClearScreen(const Color& c);

  // Draw calls of the last RenderCamera (for tests and benchmarks).
  int lastDrawCalls() const { return drawCalls_; }

  static constexpr int kMaxLights = 4;

 private:
  // Uniform locations, looked up when the program is built.
  struct SurfaceProgram {
    unsigned id = 0;
    int model, viewProj, normalMat, features, color, mainST, time, speed, height, baseColor, baseST, interpolation,
        hasPaint, ambient, lightCount, lightDir, lightColor, origin, target, distance, reverse, fromLine;
  };
  struct ProjectorProgram {
    unsigned id = 0;
    int model, viewProj, projector, normalMat, color, direction;
  };
  struct OverlayProgram {
    unsigned id = 0;
    int screen, alphaTex;
  };
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subs;  // first index, count
    bool warned = false;                                        // about bad indices, once per mesh
    // Deletes its GL objects (so do the two below).
    void Free();
  };
  struct GpuTexture {
    unsigned id = 0;
    std::uint64_t version = 0;
    void Free();
  };
  struct GpuTarget {
    unsigned fbo = 0, color = 0, depth = 0;
    void Free();
  };
  struct Item;
  // What the context holds, so that state is set only when it changes. Forgotten at the start
  // of each camera and of the overlay: nothing else should touch the context, but a stale
  // belief would draw wrongly where a forgotten one only costs a call.
  struct State {
    unsigned program = ~0u, vao = ~0u;
    int blend = -1, depthMask = -1, cull = -1, depthTest = -1, scissor = -1;
    int unit = -1;
    unsigned textures[4] = {~0u, ~0u, ~0u, ~0u};
  };
  // The lights of a camera's pass, and which of them the surface program holds now.
  struct PassLight {
    Vec3 direction, color;
    unsigned cullingMask;
  };

  static unsigned Link(const char* vs, const char* fs);
  const GpuMesh* Upload(const Mesh& mesh);
  // The texture's GL name (uploaded first when new or changed, bound on `unit`), or fallback.
  unsigned TextureFor(const Texture2D* t, unsigned fallback, int unit);
  unsigned MakeTexture(int w, int h, const std::uint8_t* rgba);
  const GpuTarget* TargetFor(const RenderTexture& rt);
  void Released(const void* resource);
  void CollectItems(const Camera& camera, const Vec3& camPos, const Vec3& fwd);
  void BeginSurfacePass(const Mat4& viewProj);
  void BindMaterial(const Material& m, unsigned features);
  void SetModel(int modelLoc, int normalLoc, const Mat4& model);
  void DrawSurface(const Item& item);
  void DrawParticles(const Item& item, const Camera& camera);
  void DrawProjectors(const Mat4& viewProj);
  // One sub-mesh with the bound program; nothing (and no draw call) when it is empty.
  void DrawSubMesh(const GpuMesh& mesh, int sub);
  // Binds the dynamic vertex array and buffer (particles, overlay quads).
  void BindDynamic();
  // Uploads scratch_ to the bound dynamic buffer and draws it as triangles.
  void DrawDynamic();
  // The lights that shine on a layer, uploaded unless the program already holds them.
  void BindLights(unsigned layerBit);

  void UseProgram(unsigned id);
  void BindVertexArray(unsigned vao);
  void BindTexture(int unit, unsigned id);
  void SetBlend(bool on);
  void SetDepthMask(bool on);
  void SetCull(bool on);
  void SetDepthTest(bool on);
  void SetScissor(bool on);

  bool ok_ = false;
  int screenW_ = 1, screenH_ = 1;
  SurfaceProgram surface_;
  ProjectorProgram projector_;
  OverlayProgram overlay_;
  unsigned white_ = 0, flatNormal_ = 0;
  unsigned dynVao_ = 0, dynVbo_ = 0;
  std::unordered_map<const void*, GpuMesh> meshes_;
  std::unordered_map<const void*, GpuTexture> textures_;
  std::unordered_map<const void*, GpuTarget> targets_;
  std::vector<float> scratch_;
  Material defaultParticles_{Shader::Find("Particles")};
  int drawCalls_ = 0;

  State state_;
  // The camera's draws, their order, and the opaque ones for projectors; kept to reuse memory.
  std::vector<Item> items_;
  std::vector<std::uint32_t> order_;
  std::vector<const Item*> opaque_;
  std::vector<PassLight> passLights_;
  // What the surface program's uniforms hold, to skip setting them again.
  const Material* boundMaterial_ = nullptr;
  const Renderer* boundModelOf_ = nullptr;
  unsigned boundLights_ = ~0u;  // bit i: passLights_[i] is in; ~0: none uploaded this pass
  float uploadedTime_ = -1;
  Color uploadedAmbient_{-1, -1, -1, -1};
  int overlayAlphaTex_ = -1;
  Vec2 overlayScreen_{-1, -1};
};

}  // namespace engine
