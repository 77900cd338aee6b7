// The OpenGL 3.3 core backend: uploads meshes and textures on demand (re-uploading when their
// version changes, freeing them when they are destroyed), draws each camera's view with
// lighting, textures, projectors and particles, opaque first and then alpha-blended in
// render-queue order, and draws the interface's overlay list. Needs a current GL context.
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

 private:
  struct Program {
    unsigned id = 0;
    std::unordered_map<std::string, int> uniforms;
    int Loc(const char* name) const;
  };
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subs;  // first index, count
    bool warned = false;  // about bad indices, once per mesh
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

  bool Build(Program& p, const char* vs, const char* fs, std::initializer_list<const char*> uniforms);
  const GpuMesh* Upload(const Mesh& mesh);
  unsigned TextureFor(const Texture2D* t, unsigned fallback);
  const GpuTarget* TargetFor(const RenderTexture& rt);
  void Released(const void* resource);
  void DrawSurface(const Item& item, const Mat4& viewProj, const Vec3& cameraPos);
  void DrawParticles(const Item& item, const Mat4& viewProj, const Camera& camera);
  void DrawProjectors(const std::vector<Item>& opaque, const Mat4& viewProj);
  // One sub-mesh with the bound program; nothing (and no draw call) when it is empty.
  void DrawSubMesh(const GpuMesh& mesh, int sub);
  // Binds the dynamic vertex array and buffer with their interleaved layout.
  void BindDynamic();
  // Uploads scratch_ to the bound dynamic buffer and draws it as triangles.
  void DrawDynamic();
  void BindLights(unsigned layerMask);

  bool ok_ = false;
  int screenW_ = 1, screenH_ = 1;
  Program surface_, projector_, overlay_;
  unsigned white_ = 0, flatNormal_ = 0;
  unsigned dynVao_ = 0, dynVbo_ = 0;  // particles and overlay quads
  std::unordered_map<const void*, GpuMesh> meshes_;
  std::unordered_map<const void*, GpuTexture> textures_;
  std::unordered_map<const void*, GpuTarget> targets_;
  std::vector<float> scratch_;
  Material defaultParticles_{Shader::Find("Particles")};
  int drawCalls_ = 0;
};

}  // namespace engine
