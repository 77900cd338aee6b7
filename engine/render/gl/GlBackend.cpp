#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceHooks.h"
#include "engine/render/TexturePatterns.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

namespace {

// Attribute slots shared by the programs and the vertex arrays.
enum Attr : unsigned { kPos = 0, kNormal = 1, kTangent = 2, kUV = 3, kColor = 5 };
constexpr int kMaxLights = 4;

const char* kSurfaceVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec2 aUV;
layout(location = 5) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec4 vTangent;
out vec2 vUV;
out vec4 vColor;
out float vObjY;
out vec3 vWorld;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vTangent = vec4(mat3(uModel) * aTangent.xyz, aTangent.w);
  vUV = aUV;
  vColor = aColor;
  vObjY = aPos.y;
  gl_Position = uViewProj * w;
}
)";

const char* kSurfaceFS = R"(#version 330 core
in vec3 vNormal;
in vec4 vTangent;
in vec2 vUV;
in vec4 vColor;
in float vObjY;
in vec3 vWorld;
out vec4 fragColor;
uniform int uFeatures;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainST;
uniform float uTime;
uniform float uSpeed;
uniform float uHeight;
uniform sampler2D uBumpMap;
uniform sampler2D uBaseTex;
uniform vec4 uBaseColor;
uniform vec4 uBaseST;
uniform float uInterpolation;
uniform vec3 uOrigin;
uniform vec3 uTarget;
uniform float uDistance;
uniform float uReverse;
uniform float uFromLine;
uniform sampler2D uPaintTex;
uniform int uHasPaint;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
void main() {
  if ((uFeatures & 4) != 0 && vObjY > uHeight) discard;
  if ((uFeatures & 64) != 0) {
    vec3 line = uTarget - uOrigin;
    vec3 dir = dot(line, line) > 1e-12 ? normalize(line) : vec3(0.0);
    vec3 rel = vWorld - uOrigin;
    float along = dot(rel, dir);
    float d = uFromLine > 0.5 ? length(rel - dir * along) : along;
    float limit = uDistance * uInterpolation;
    if (uReverse > 0.5 ? d > limit : d < limit) discard;
  }
  vec2 uv = vUV * uMainST.xy + uMainST.zw;
  if ((uFeatures & 2) != 0) uv.y += uTime * uSpeed;
  vec4 c = uColor * texture(uMainTex, uv) * vColor;
  if ((uFeatures & 16) != 0) {
    vec4 base = uBaseColor * texture(uBaseTex, vUV * uBaseST.xy + uBaseST.zw);
    float k = vObjY <= uHeight ? clamp(uInterpolation, 0.0, 1.0) : 0.0;
    c = mix(base, c, k);
  }
  if (uHasPaint != 0) {
    vec4 p = texture(uPaintTex, vUV);
    c.rgb = mix(c.rgb, p.rgb, p.a);
  }
  if ((uFeatures & 1) != 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    if ((uFeatures & 8) != 0) {
      vec3 t = normalize(vTangent.xyz - n * dot(n, vTangent.xyz));
      vec3 b = cross(n, t) * vTangent.w;
      vec3 tn = texture(uBumpMap, uv).xyz * 2.0 - 1.0;
      n = normalize(t * tn.x + b * tn.y + n * tn.z);
    }
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
    c.rgb *= light;
  }
  fragColor = c;
}
)";

const char* kProjectorVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uProjector;
uniform mat3 uNormalMat;
out vec4 vProj;
out vec3 vNormal;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vProj = uProjector * w;
  vNormal = uNormalMat * aNormal;
  gl_Position = uViewProj * w;
}
)";

const char* kProjectorFS = R"(#version 330 core
in vec4 vProj;
in vec3 vNormal;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uDirection;
void main() {
  if (vProj.w <= 0.0) discard;
  vec3 p = vProj.xyz / vProj.w;
  if (abs(p.x) > 1.0 || abs(p.y) > 1.0 || p.z < -1.0 || p.z > 1.0) discard;
  // Only surfaces that face the projector receive it.
  if (dot(normalize(vNormal), -uDirection) <= 0.0) discard;
  vec4 c = uColor * texture(uMainTex, p.xy * 0.5 + 0.5);
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

const char* kOverlayVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec2 aUV;
layout(location = 5) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform int uAlphaTex;
void main() {
  vec4 t = texture(uTex, vUV);
  if (uAlphaTex != 0) t = vec4(1.0, 1.0, 1.0, t.a);
  fragColor = vColor * t;
}
)";

unsigned Compile(unsigned type, const char* src) {
  unsigned s = gl::CreateShader(type);
  gl::ShaderSource(s, 1, &src, nullptr);
  gl::CompileShader(s);
  int ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("shader compilation failed: ") + log);
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

unsigned MakeTexture(int w, int h, const std::uint8_t* rgba) {
  unsigned id = 0;
  gl::GenTextures(1, &id);
  gl::BindTexture(GL_TEXTURE_2D, id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return id;
}

// Whether a world box may show through the clip space of viewProj: false only when all eight
// corners lie beyond one of its planes. Empty bounds (never calculated) always may.
bool MayBeInside(const Mat4& viewProj, const Bounds& b) {
  if (b.extents == Vec3(0)) return true;
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 8; ++k) {
    Vec3 corner = b.center + b.extents * Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
    Vec4 c = viewProj * Vec4(corner, 1);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  for (int o : outside)
    if (o == 8) return false;
  return true;
}

void SetMat4(int loc, const Mat4& m) {
  if (loc >= 0) gl::UniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
}

// The matrix that carries model's normals into the world.
void SetNormalMatrix(int loc, const Mat4& model) {
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
  gl::UniformMatrix3fv(loc, 1, GL_FALSE, glm::value_ptr(nm));
}

void SetColor(int loc, const Color& c) { gl::Uniform4f(loc, c.r, c.g, c.b, c.a); }

// Per vertex of the dynamic buffer (particles, overlay quads): position 3, uv 2, colour 4.
constexpr int kDynamicFloats = 9;

// Standard blending for colour; alpha only grows, so the picture stays opaque where it was.
void BlendOn() {
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

struct GlBackend::Item {
  int queue = 0;
  float depth = 0;  // along the camera's forward axis
  const GpuMesh* mesh = nullptr;
  int sub = 0;
  const Material* material = nullptr;
  Mat4 model{1};
  unsigned layerBit = 1;
  ParticleSystem* particles = nullptr;
  Bounds bounds;  // world
};

int GlBackend::Program::Loc(const char* name) const {
  auto it = uniforms.find(name);
  return it == uniforms.end() ? -1 : it->second;
}

bool GlBackend::Build(Program& p, const char* vs, const char* fs, std::initializer_list<const char*> names) {
  unsigned v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return false;
  p.id = gl::CreateProgram();
  gl::AttachShader(p.id, v);
  gl::AttachShader(p.id, f);
  gl::LinkProgram(p.id);
  gl::DeleteShader(v);
  gl::DeleteShader(f);
  int ok = 0;
  gl::GetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    gl::GetProgramInfoLog(p.id, sizeof log, nullptr, log);
    Log::Error(std::string("shader link failed: ") + log);
    return false;
  }
  for (const char* n : names) p.uniforms[n] = gl::GetUniformLocation(p.id, n);
  return true;
}

GlBackend::GlBackend() {
  ok_ = Build(surface_, kSurfaceVS, kSurfaceFS,
              {"uModel", "uViewProj", "uNormalMat", "uFeatures", "uColor", "uMainTex", "uMainST", "uTime", "uSpeed",
               "uHeight", "uBumpMap", "uBaseTex", "uBaseColor", "uBaseST", "uInterpolation", "uPaintTex", "uHasPaint",
               "uOrigin", "uTarget", "uDistance", "uReverse", "uFromLine", "uAmbient", "uLightCount", "uLightDir", "uLightColor"}) &&
        Build(projector_, kProjectorVS, kProjectorFS,
              {"uModel", "uViewProj", "uProjector", "uNormalMat", "uMainTex", "uColor", "uDirection"}) &&
        Build(overlay_, kOverlayVS, kOverlayFS, {"uScreen", "uTex", "uAlphaTex"});
  if (!ok_) return;
  const std::uint8_t whitePx[4] = {255, 255, 255, 255}, flatPx[4] = {128, 128, 255, 255};
  white_ = MakeTexture(1, 1, whitePx);
  flatNormal_ = MakeTexture(1, 1, flatPx);
  gl::GenVertexArrays(1, &dynVao_);
  gl::GenBuffers(1, &dynVbo_);
  // Values of attributes a mesh does not have (generic attribute state is not per array).
  gl::VertexAttrib4f(kNormal, 0, 1, 0, 0);
  gl::VertexAttrib4f(kTangent, 1, 0, 0, 1);
  gl::VertexAttrib4f(kUV, 0, 0, 0, 1);
  gl::VertexAttrib4f(kColor, 1, 1, 1, 1);
  gl::UseProgram(surface_.id);
  gl::Uniform1i(surface_.Loc("uMainTex"), 0);
  gl::Uniform1i(surface_.Loc("uBumpMap"), 1);
  gl::Uniform1i(surface_.Loc("uBaseTex"), 2);
  gl::Uniform1i(surface_.Loc("uPaintTex"), 3);
  gl::UseProgram(projector_.id);
  gl::Uniform1i(projector_.Loc("uMainTex"), 0);
  gl::UseProgram(overlay_.id);
  gl::Uniform1i(overlay_.Loc("uTex"), 0);
  gl::UseProgram(0);
  defaultParticles_.SetMainTexture(TexturePatterns::SoftDot(32));
  detail::Hooks().released = [this](const void* r) { Released(r); };
}

void GlBackend::GpuMesh::Free() {
  gl::DeleteVertexArrays(1, &vao);
  gl::DeleteBuffers(1, &vbo);
  gl::DeleteBuffers(1, &ibo);
}

void GlBackend::GpuTexture::Free() { gl::DeleteTextures(1, &id); }

void GlBackend::GpuTarget::Free() {
  gl::DeleteFramebuffers(1, &fbo);
  gl::DeleteTextures(1, &color);
  gl::DeleteRenderbuffers(1, &depth);
}

GlBackend::~GlBackend() {
  detail::Hooks().released = nullptr;
  for (auto& [k, m] : meshes_) m.Free();
  for (auto& [k, t] : textures_) t.Free();
  for (auto& [k, t] : targets_) t.Free();
  if (!ok_) return;
  gl::DeleteTextures(1, &white_);
  gl::DeleteTextures(1, &flatNormal_);
  gl::DeleteVertexArrays(1, &dynVao_);
  gl::DeleteBuffers(1, &dynVbo_);
  gl::DeleteProgram(surface_.id);
  gl::DeleteProgram(projector_.id);
  gl::DeleteProgram(overlay_.id);
}

void GlBackend::SetScreenSize(int width, int height) {
  screenW_ = std::max(width, 1);
  screenH_ = std::max(height, 1);
}

namespace {
// Frees and forgets what the map holds for resource r, if anything.
template <class Map>
void FreeEntry(Map& map, const void* r) {
  if (auto it = map.find(r); it != map.end()) {
    it->second.Free();
    map.erase(it);
  }
}
}  // namespace

void GlBackend::Released(const void* r) {
  FreeEntry(meshes_, r);
  FreeEntry(textures_, r);
  FreeEntry(targets_, r);
}

const GlBackend::GpuMesh* GlBackend::Upload(const Mesh& mesh) {
  size_t n = mesh.vertices.size();
  if (n == 0) return nullptr;
  GpuMesh& g = meshes_[&mesh];
  if (g.vao && g.version == mesh.version()) return &g;
  if (!g.vao) {
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
  }
  g.version = mesh.version();
  // One buffer: positions, then each optional array that has one entry per vertex.
  struct Part {
    unsigned attr;
    int components;
    const void* data;
    size_t bytes;
  };
  std::vector<Part> parts = {{kPos, 3, mesh.vertices.data(), n * sizeof(Vec3)}};
  if (mesh.normals.size() == n) parts.push_back({kNormal, 3, mesh.normals.data(), n * sizeof(Vec3)});
  if (mesh.tangents.size() == n) parts.push_back({kTangent, 4, mesh.tangents.data(), n * sizeof(Vec4)});
  if (mesh.uv.size() == n) parts.push_back({kUV, 2, mesh.uv.data(), n * sizeof(Vec2)});
  if (mesh.colors.size() == n) parts.push_back({kColor, 4, mesh.colors.data(), n * sizeof(Color)});
  size_t total = 0;
  for (auto& p : parts) total += p.bytes;
  GLenum usage = mesh.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  gl::BindVertexArray(g.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, usage);
  for (unsigned a : {kPos, kNormal, kTangent, kUV, kColor}) gl::DisableVertexAttribArray(a);
  size_t offset = 0;
  for (auto& p : parts) {
    gl::BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(p.bytes), p.data);
    gl::EnableVertexAttribArray(p.attr);
    gl::VertexAttribPointer(p.attr, p.components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    offset += p.bytes;
  }
  // Indices of all sub-meshes; triangles naming a missing vertex are left out.
  std::vector<std::uint32_t> indices;
  g.subs.clear();
  bool dropped = false;
  for (auto& s : mesh.subMeshes) {
    auto first = static_cast<std::uint32_t>(indices.size());
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      if (s[i] >= n || s[i + 1] >= n || s[i + 2] >= n) {
        dropped = true;
        continue;
      }
      indices.insert(indices.end(), {s[i], s[i + 1], s[i + 2]});
    }
    g.subs.emplace_back(first, static_cast<std::uint32_t>(indices.size()) - first);
  }
  if (dropped && !g.warned) {
    Log::Warning("mesh '" + mesh.name + "' has triangles naming missing vertices; they are not drawn");
    g.warned = true;
  }
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), usage);
  gl::BindVertexArray(0);
  return &g;
}

unsigned GlBackend::TextureFor(const Texture2D* t, unsigned fallback) {
  if (!t) return fallback;
  GpuTexture& g = textures_[t];
  if (g.id && g.version == t->version()) return g.id;
  if (!g.id) gl::GenTextures(1, &g.id);
  g.version = t->version();
  gl::BindTexture(GL_TEXTURE_2D, g.id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
  bool smooth = t->filterMode == FilterMode::Bilinear;
  if (smooth) gl::GenerateMipmap(GL_TEXTURE_2D);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.id;
}

const GlBackend::GpuTarget* GlBackend::TargetFor(const RenderTexture& rt) {
  auto it = targets_.find(&rt);
  if (it != targets_.end()) return &it->second;
  GpuTarget t;
  gl::GenFramebuffers(1, &t.fbo);
  gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  t.color = MakeTexture(rt.width(), rt.height(), nullptr);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  gl::GenRenderbuffers(1, &t.depth);
  gl::BindRenderbuffer(GL_RENDERBUFFER, t.depth);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.width(), rt.height());
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("render texture '" + rt.name + "' could not be set up");
  return &(targets_[&rt] = t);
}

void GlBackend::ClearScreen(const Color& c) {
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, screenW_, screenH_);
  gl::DepthMask(GL_TRUE);
  gl::ClearColor(c.r, c.g, c.b, c.a);
  gl::ClearDepth(1.0);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlBackend::BindLights(unsigned layerBit) {
  Engine* e = Engine::TryGet();
  RenderSystem* sys = e ? e->TryGetSystem<RenderSystem>() : nullptr;
  float dirs[kMaxLights * 3] = {}, colors[kMaxLights * 3] = {};
  int count = 0;
  if (sys)
    for (Light* l : sys->lights) {
      if (count == kMaxLights) break;
      if (!(l->cullingMask & layerBit)) continue;
      Vec3 d = l->direction(), c = Vec3(l->color) * l->intensity;
      std::memcpy(&dirs[count * 3], &d, sizeof d);
      std::memcpy(&colors[count * 3], &c, sizeof c);
      ++count;
    }
  Color a = RenderSettings::ambientLight();
  gl::Uniform3f(surface_.Loc("uAmbient"), a.r, a.g, a.b);
  gl::Uniform1i(surface_.Loc("uLightCount"), count);
  gl::Uniform3fv(surface_.Loc("uLightDir"), kMaxLights, dirs);
  gl::Uniform3fv(surface_.Loc("uLightColor"), kMaxLights, colors);
}

void GlBackend::DrawSurface(const Item& it, const Mat4& viewProj, const Vec3&) {
  const Material& m = *it.material;
  const Shader& sh = *m.shader();
  unsigned f = sh.features();
  const Program& p = surface_;
  SetMat4(p.Loc("uModel"), it.model);
  SetMat4(p.Loc("uViewProj"), viewProj);
  SetNormalMatrix(p.Loc("uNormalMat"), it.model);
  gl::Uniform1i(p.Loc("uFeatures"), static_cast<int>(f));
  SetColor(p.Loc("uColor"), m.color());
  Vec2 s = m.GetTextureScale("_MainTex"), o = m.GetTextureOffset("_MainTex");
  gl::Uniform4f(p.Loc("uMainST"), s.x, s.y, o.x, o.y);
  gl::Uniform1f(p.Loc("uSpeed"), m.GetFloat("_Speed"));
  gl::Uniform1f(p.Loc("uHeight"), m.GetFloat("_Height"));
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture().get(), white_));
  if (f & kBumpMap) {
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, TextureFor(m.GetTexture("_BumpMap").get(), flatNormal_));
  }
  if (f & kMix) {
    SetColor(p.Loc("uBaseColor"), m.GetColor("_BaseColor"));
    Vec2 bs = m.GetTextureScale("_BaseTex"), bo = m.GetTextureOffset("_BaseTex");
    gl::Uniform4f(p.Loc("uBaseST"), bs.x, bs.y, bo.x, bo.y);
    gl::Uniform1f(p.Loc("uInterpolation"), m.GetFloat("_Interpolation"));
    gl::ActiveTexture(GL_TEXTURE2);
    gl::BindTexture(GL_TEXTURE_2D, TextureFor(m.GetTexture("_BaseTex").get(), white_));
  }
  if (f & kLineDissolve) {
    Vec4 o = m.GetVector("_Origin"), t = m.GetVector("_Target");
    gl::Uniform3f(p.Loc("uOrigin"), o.x, o.y, o.z);
    gl::Uniform3f(p.Loc("uTarget"), t.x, t.y, t.z);
    gl::Uniform1f(p.Loc("uDistance"), m.GetFloat("_Distance"));
    gl::Uniform1f(p.Loc("uReverse"), m.GetFloat("_Reverse"));
    gl::Uniform1f(p.Loc("uFromLine"), m.GetFloat("_FromLine"));
    gl::Uniform1f(p.Loc("uInterpolation"), m.GetFloat("_Interpolation"));
  }
  auto paint = m.GetTexture("_PaintTex");
  gl::Uniform1i(p.Loc("uHasPaint"), paint ? 1 : 0);
  if (paint) {
    gl::ActiveTexture(GL_TEXTURE3);
    gl::BindTexture(GL_TEXTURE_2D, TextureFor(paint.get(), white_));
  }
  gl::ActiveTexture(GL_TEXTURE0);
  if (f & kLit) BindLights(it.layerBit);
  // A surface cut open (at a height or along a line) shows its inside.
  bool twoSided = f & (kHeightClip | kLineDissolve);
  if (twoSided) gl::Disable(GL_CULL_FACE);
  DrawSubMesh(*it.mesh, it.sub);
  if (twoSided) gl::Enable(GL_CULL_FACE);
}

void GlBackend::DrawSubMesh(const GpuMesh& mesh, int sub) {
  auto [first, count] = mesh.subs[static_cast<size_t>(sub)];
  if (count == 0) return;
  gl::BindVertexArray(mesh.vao);
  gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(std::uint32_t)));
  ++drawCalls_;
}

void GlBackend::BindDynamic() {
  gl::BindVertexArray(dynVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  const GLsizei stride = kDynamicFloats * sizeof(float);
  gl::EnableVertexAttribArray(kPos);
  gl::VertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl::EnableVertexAttribArray(kUV);
  gl::VertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  gl::EnableVertexAttribArray(kColor);
  gl::VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
}

void GlBackend::DrawDynamic() {
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size() / kDynamicFloats));
}

void GlBackend::DrawParticles(const Item& it, const Mat4& viewProj, const Camera& camera) {
  ParticleSystem& ps = *it.particles;
  const Material& m = *it.material;
  Vec3 right = camera.transform()->right(), up = camera.transform()->up();
  Vec3 camPos = camera.transform()->position(), fwd = camera.transform()->forward();
  // Far particles first, so overlapping ones blend in order.
  std::vector<std::pair<float, const Particle*>> order;
  for (const Particle& p : ps.particles()) order.emplace_back(glm::dot(ps.WorldPosition(p) - camPos, fwd), &p);
  std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
  // Per vertex: position 3, uv 2, colour 4.
  scratch_.clear();
  const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
  for (auto& [d, p] : order) {
    Vec3 centre = ps.WorldPosition(*p);
    float h = p->startSize * 0.5f;
    for (auto& c : corners) {
      Vec3 v = centre + right * (c[0] * h) + up * (c[1] * h);
      scratch_.insert(scratch_.end(), {v.x, v.y, v.z, c[0] * 0.5f + 0.5f, c[1] * 0.5f + 0.5f, p->startColor.r,
                                       p->startColor.g, p->startColor.b, p->startColor.a});
    }
  }
  if (scratch_.empty()) return;
  const Program& pr = surface_;
  SetMat4(pr.Loc("uModel"), Mat4(1));
  SetMat4(pr.Loc("uViewProj"), viewProj);
  SetNormalMatrix(pr.Loc("uNormalMat"), Mat4(1));
  unsigned f = m.shader()->features() & (kLit | kVertexColor);
  gl::Uniform1i(pr.Loc("uFeatures"), static_cast<int>(f));
  SetColor(pr.Loc("uColor"), m.color());
  gl::Uniform4f(pr.Loc("uMainST"), 1, 1, 0, 0);
  gl::Uniform1i(pr.Loc("uHasPaint"), 0);
  if (f & kLit) BindLights(it.layerBit);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture().get(), white_));
  BindDynamic();
  gl::Disable(GL_CULL_FACE);
  DrawDynamic();
  gl::Enable(GL_CULL_FACE);
  ++drawCalls_;
}

void GlBackend::DrawProjectors(const std::vector<Item>& opaque, const Mat4& viewProj) {
  RenderSystem* sys = Engine::Get().TryGetSystem<RenderSystem>();
  if (!sys || sys->projectors.empty()) return;
  gl::UseProgram(projector_.id);
  BlendOn();
  gl::DepthMask(GL_FALSE);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(-1, -1);
  SetMat4(projector_.Loc("uViewProj"), viewProj);
  for (Projector* pj : sys->projectors) {
    if (!pj->material) continue;
    SetMat4(projector_.Loc("uProjector"), pj->viewProjectionMatrix());
    SetColor(projector_.Loc("uColor"), pj->material->color());
    Vec3 d = pj->transform()->forward();
    gl::Uniform3f(projector_.Loc("uDirection"), d.x, d.y, d.z);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, TextureFor(pj->material->mainTexture().get(), white_));
    Mat4 projVP = pj->viewProjectionMatrix();
    for (const Item& it : opaque) {
      if (!it.mesh || (pj->ignoreLayers & it.layerBit) || !MayBeInside(projVP, it.bounds)) continue;
      SetMat4(projector_.Loc("uModel"), it.model);
      SetNormalMatrix(projector_.Loc("uNormalMat"), it.model);
      DrawSubMesh(*it.mesh, it.sub);
    }
  }
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::DepthFunc(GL_LESS);
}

void GlBackend::RenderCamera(Camera& camera) {
  if (!ok_) return;
  drawCalls_ = 0;
  RenderSystem& sys = Engine::Get().GetSystem<RenderSystem>();
  int tw = screenW_, th = screenH_;
  if (camera.targetTexture) {
    const GpuTarget* t = TargetFor(*camera.targetTexture);
    gl::BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    tw = camera.targetTexture->width();
    th = camera.targetTexture->height();
  } else {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // The viewport in the target's pixels (the camera's own idea of the screen may lag a resize).
  int vx = static_cast<int>(camera.rect.x * tw), vy = static_cast<int>(camera.rect.y * th);
  int vw = std::max(1, static_cast<int>(camera.rect.width * tw)), vh = std::max(1, static_cast<int>(camera.rect.height * th));
  gl::Viewport(vx, vy, vw, vh);
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(vx, vy, vw, vh);
  gl::DepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    Color b = camera.backgroundColor;
    gl::ClearColor(b.r, b.g, b.b, b.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  }

  Mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  Vec3 camPos = camera.transform()->position(), fwd = camera.transform()->forward();
  std::vector<Item> items;
  for (Renderer* r : sys.renderers) {
    unsigned bit = 1u << (r->gameObject()->layer & 31);
    if (!(camera.cullingMask & bit) || r->destroyRequested()) continue;
    const Mesh* mesh = r->MeshToDraw();
    if (!mesh) continue;
    const GpuMesh* g = Upload(*mesh);
    if (!g) continue;
    const auto& mats = r->sharedMaterials();
    Mat4 model = r->transform()->localToWorldMatrix();
    // No culling against the view: game code edits vertices without always refreshing the
    // bounds, and a wrongly skipped mesh is worse than a wasted draw. Projectors use the bounds.
    Bounds world = TransformBounds(model, mesh->bounds);
    float depth = glm::dot(world.center - camPos, fwd);
    for (size_t i = 0; i < g->subs.size() && i < mats.size(); ++i) {
      if (!mats[i]) continue;
      items.push_back({mats[i]->renderQueue(), depth, g, static_cast<int>(i), mats[i].get(), model, bit, nullptr, world});
    }
  }
  for (ParticleSystem* ps : sys.particleSystems) {
    unsigned bit = 1u << (ps->gameObject()->layer & 31);
    if (!(camera.cullingMask & bit) || ps->particleCount() == 0) continue;
    const Material* m = ps->material ? ps->material.get() : &defaultParticles_;
    float depth = glm::dot(ps->transform()->position() - camPos, fwd);
    items.push_back({m->renderQueue(), depth, nullptr, 0, m, Mat4(1), bit, ps, {}});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    bool blended = a.queue > RenderQueue::LastOpaque;
    return blended ? a.depth > b.depth : a.depth < b.depth;
  });

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  // Clockwise faces the viewer: the projection keeps the left-handed screen orientation.
  gl::FrontFace(GL_CW);
  gl::UseProgram(surface_.id);
  gl::Uniform1f(surface_.Loc("uTime"), static_cast<float>(Time::time()));
  std::vector<Item> opaque;
  bool projected = false;
  for (const Item& it : items) {
    bool blended = it.queue > RenderQueue::LastOpaque;
    if (blended && !projected) {
      DrawProjectors(opaque, viewProj);
      projected = true;
      gl::UseProgram(surface_.id);
    }
    if (blended) {
      BlendOn();
      gl::DepthMask(GL_FALSE);
    } else {
      gl::Disable(GL_BLEND);
      gl::DepthMask(GL_TRUE);
      opaque.push_back(it);
    }
    if (it.particles)
      DrawParticles(it, viewProj, camera);
    else
      DrawSurface(it, viewProj, camPos);
  }
  if (!projected) DrawProjectors(opaque, viewProj);
  gl::BindVertexArray(0);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_SCISSOR_TEST);
  gl::UseProgram(0);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlBackend::ReadPixels(const RenderTexture* source, const Rect& rect, Texture2D& dest, int destX, int destY) {
  int sw = screenW_, sh = screenH_;
  if (source) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, TargetFor(*source)->fbo);
    sw = source->width();
    sh = source->height();
  } else {
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::ReadBuffer(GL_BACK);
  }
  // Clip to the source and to the destination.
  int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
  int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
  int x0 = std::max({x, 0, x - destX}), y0 = std::max({y, 0, y - destY});
  int x1 = std::min({x + w, sw, x + dest.width() - destX}), y1 = std::min({y + h, sh, y + dest.height() - destY});
  if (x1 <= x0 || y1 <= y0) return false;
  std::vector<std::uint8_t> buf(static_cast<size_t>(x1 - x0) * (y1 - y0) * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  auto& px = dest.pixels();
  for (int row = y0; row < y1; ++row) {
    std::uint8_t* out = &px[(static_cast<size_t>(destY + row - y) * dest.width() + (destX + x0 - x)) * 4];
    std::memcpy(out, &buf[static_cast<size_t>(row - y0) * (x1 - x0) * 4], static_cast<size_t>(x1 - x0) * 4);
    if (!source)
      for (int i = 0; i < x1 - x0; ++i) out[i * 4 + 3] = 255;  // the screen has no transparency
  }
  return true;
}

void GlBackend::DrawOverlay(const OverlayList& list) {
  if (!ok_ || list.quads.empty()) return;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, screenW_, screenH_);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  BlendOn();
  gl::UseProgram(overlay_.id);
  gl::Uniform2f(overlay_.Loc("uScreen"), static_cast<float>(screenW_), static_cast<float>(screenH_));
  BindDynamic();
  // Quads in order; runs that share texture, mode and clip go in one draw.
  const auto& q = list.quads;
  for (size_t start = 0; start < q.size();) {
    size_t end = start + 1;
    auto same = [&](const OverlayQuad& a, const OverlayQuad& b) {
      return a.texture == b.texture && a.alphaTexture == b.alphaTexture && a.clip == b.clip &&
             (!a.clip || (a.clipRect.x == b.clipRect.x && a.clipRect.y == b.clipRect.y &&
                          a.clipRect.width == b.clipRect.width && a.clipRect.height == b.clipRect.height));
    };
    while (end < q.size() && same(q[start], q[end])) ++end;
    scratch_.clear();
    for (size_t i = start; i < end; ++i) {
      const OverlayQuad& o = q[i];
      for (int k : {0, 1, 2, 0, 2, 3})
        scratch_.insert(scratch_.end(), {o.corners[k].x, o.corners[k].y, 0, o.uvs[k].x, o.uvs[k].y, o.color.r,
                                         o.color.g, o.color.b, o.color.a});
    }
    const OverlayQuad& head = q[start];
    if (head.clip) {
      gl::Enable(GL_SCISSOR_TEST);
      gl::Scissor(static_cast<int>(head.clipRect.x), static_cast<int>(head.clipRect.y),
                  std::max(0, static_cast<int>(head.clipRect.width)), std::max(0, static_cast<int>(head.clipRect.height)));
    } else {
      gl::Disable(GL_SCISSOR_TEST);
    }
    gl::Uniform1i(overlay_.Loc("uAlphaTex"), head.alphaTexture ? 1 : 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, TextureFor(head.texture, white_));
    DrawDynamic();
    start = end;
  }
  gl::Disable(GL_SCISSOR_TEST);
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
  gl::UseProgram(0);
}

}  // namespace engine
