/*
 * Draws cameras, projected textures and overlay quads with OpenGL. GPU copies of meshes, textures
 * and render targets sit in maps keyed by the address of the engine object; meshes and textures
 * are sent again when their version changes, and Released drops an entry when its object goes.
 * RenderCamera collects and sorts the visible items, draws the opaque ones, lays the projectors
 * over them and then draws the blended ones. The setters skip GL calls whose value is already
 * recorded in state_, which ClearScreen, RenderCamera and DrawOverlay reset at their start, so GL
 * state tracked there should be changed through the setters.
 */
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
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceHooks.h"
#include "engine/render/TexturePatterns.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

namespace {

// Attribute slots shared by the programs and the vertex arrays.
enum Attr : unsigned { kPos = 0, kNormal = 1, kTangent = 2, kUV = 3, kColor = 5 };
// The uLightDir and uLightColor arrays in the surface shader have this size written out as 4, so
// the three must change together.
constexpr int kMaxLights = 4;

// The normal goes through its own matrix, while the tangent lies in the surface and can use the
// model matrix directly; its w, the sign of the bitangent, passes through untouched. The
// object-space height is handed on because the height cut and the mix are measured on the unmoved
// mesh, and the world position serves the line dissolve.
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

// The numbers tested against uFeatures must agree with the bits of the C++ feature flags: 1
// lights, 2 scrolls, 4 cuts at a height, 8 reads the normal map, 16 mixes in the base texture and
// 64 dissolves along a line. Paint is laid on before the lighting so that it is shaded too, and
// the normal map counts only on lit surfaces. For the dissolve, a distance of 10 and an
// interpolation of 0.3 give a limit of 3: fragments less than 3 along the line vanish, or with
// uReverse those beyond 3.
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

// The projector's clip position is passed on undivided, since the division by w has to happen per
// fragment to be right under perspective. The vertex position takes the same steps as in the
// surface shader, so the depths line up with those already in the buffer.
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

// Fragments with w of zero or less lie behind a perspective projector and would otherwise receive
// a mirrored image after the division. Inside the volume, x and y from -1 to 1 become texture
// coordinates from 0 to 1, so x = 0.5 reads at u = 0.75.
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

// Positions arrive in pixels from the bottom-left corner. On a screen 800 wide, x = 200 becomes
// 0.25 * 2 - 1 = -0.5 in clip space.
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

// In alpha mode the texture's colour is replaced with white, so the quad's own colour shows and
// the texture only shapes its transparency.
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

// Returns 0 on failure, which GL never gives out as a shader name, so Link can test for it.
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

// Whether a world box may show through the clip space of viewProj: false only when all eight
// corners lie beyond one of its planes. Empty bounds (never calculated) always may.
bool MayBeInside(const Mat4& viewProj, const Bounds& b) {
  if (b.extents == Vec3(0)) return true;
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 8; ++k) {
    // The three low bits of k choose the signs: k = 5 is binary 101 and gives +x, -y, +z.
    Vec3 corner = b.center + b.extents * Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
    Vec4 c = viewProj * Vec4(corner, 1);
    // Each comparison adds 0 or 1. Comparing with w instead of dividing by it keeps the test
    // meaningful for corners behind the eye, where w is negative.
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  // The eight corners must all be beyond the same plane. A large box near a corner of the volume
  // can pass without touching it, which costs a needless draw but loses nothing.
  for (int o : outside)
    if (o == 8) return false;
  return true;
}

// No transposing is asked for, since glm stores matrices column by column as GL expects.
void SetMat4(int loc, const Mat4& m) { gl::UniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m)); }

// The matrix that carries model's normals into the world.
void SetNormalMatrix(int loc, const Mat4& model) {
  // The inverse transpose keeps normals perpendicular under uneven scale. With a scale of (2, 1,
  // 1) the normal (1, 1, 0) becomes (0.5, 1, 0), where the model matrix itself would tilt it the
  // wrong way to (2, 1, 0). The length is not kept, so the shaders normalize.
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
  gl::UniformMatrix3fv(loc, 1, GL_FALSE, glm::value_ptr(nm));
}

void SetColor(int loc, const Color& c) { gl::Uniform4f(loc, c.r, c.g, c.b, c.a); }

// Per vertex of the dynamic buffer (particles, overlay quads): position 3, uv 2, colour 4.
constexpr int kDynamicFloats = 9;

}  // namespace

// One draw: either a sub-mesh of a renderer or a whole particle system, in which case mesh and
// renderer are null and the bounds stay empty. The pointers are borrowed, so an item is good only
// while the camera that collected it is being rendered.
struct GlBackend::Item {
  int queue = 0;
  float depth = 0;  // along the camera's forward axis
  const GpuMesh* mesh = nullptr;
  int sub = 0;
  const Material* material = nullptr;
  const Renderer* renderer = nullptr;  // whose model matrix this is; null for particles
  Mat4 model{1};
  unsigned layerBit = 1;
  ParticleSystem* particles = nullptr;
  Bounds bounds;  // world
};

// -- State, set only when it changes ---------------------------------------------------------

void GlBackend::UseProgram(unsigned id) {
  // The assignment inside the call records the new name and passes it on in one step; the binders
  // below do the same.
  if (state_.program != id) gl::UseProgram(state_.program = id);
}

void GlBackend::BindVertexArray(unsigned vao) {
  if (state_.vao != vao) gl::BindVertexArray(state_.vao = vao);
}

void GlBackend::BindTexture(int unit, unsigned id) {
  if (state_.textures[unit] == id) return;
  // The texture units are consecutive constants, so unit 2 is GL_TEXTURE0 + 2. The active unit
  // changes only when a bind really follows.
  if (state_.unit != unit) gl::ActiveTexture(GL_TEXTURE0 + (state_.unit = unit));
  gl::BindTexture(GL_TEXTURE_2D, state_.textures[unit] = id);
}

namespace {
// known is compared as 0 or 1, so any other value in it lets the next call through to GL whichever
// way it switches.
void Toggle(int& known, bool on, GLenum cap) {
  if (known == static_cast<int>(on)) return;
  known = on;
  if (on)
    gl::Enable(cap);
  else
    gl::Disable(cap);
}
}  // namespace

void GlBackend::SetBlend(bool on) { Toggle(state_.blend, on, GL_BLEND); }
void GlBackend::SetCull(bool on) { Toggle(state_.cull, on, GL_CULL_FACE); }
void GlBackend::SetDepthTest(bool on) { Toggle(state_.depthTest, on, GL_DEPTH_TEST); }
void GlBackend::SetScissor(bool on) { Toggle(state_.scissor, on, GL_SCISSOR_TEST); }

void GlBackend::SetDepthMask(bool on) {
  if (state_.depthMask == static_cast<int>(on)) return;
  state_.depthMask = on;
  gl::DepthMask(on ? GL_TRUE : GL_FALSE);
}

// -- Programs and resources -------------------------------------------------------------------

unsigned GlBackend::Link(const char* vs, const char* fs) {
  unsigned v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  if (!v || !f) return 0;
  unsigned id = gl::CreateProgram();
  gl::AttachShader(id, v);
  gl::AttachShader(id, f);
  gl::LinkProgram(id);
  // GL only marks an attached shader for deletion and frees it together with the program, so the
  // names can be given up here whether or not the link succeeded.
  gl::DeleteShader(v);
  gl::DeleteShader(f);
  int ok = 0;
  gl::GetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    gl::GetProgramInfoLog(id, sizeof log, nullptr, log);
    Log::Error(std::string("shader link failed: ") + log);
    gl::DeleteProgram(id);
    return 0;
  }
  return id;
}

// Needs a current GL context with the function pointers already loaded. If one of the programs
// fails to build, ok_ stays false, the setup below is skipped, and RenderCamera and DrawOverlay
// return without drawing.
GlBackend::GlBackend() {
  surface_.id = Link(kSurfaceVS, kSurfaceFS);
  projector_.id = Link(kProjectorVS, kProjectorFS);
  overlay_.id = Link(kOverlayVS, kOverlayFS);
  ok_ = surface_.id && projector_.id && overlay_.id;
  if (!ok_) return;
  // A name the linked program does not use gives -1, and GL ignores uniform uploads to location
  // -1, so the results need no checking.
  auto loc = [](unsigned program, const char* name) { return gl::GetUniformLocation(program, name); };
  SurfaceProgram& s = surface_;
  s.model = loc(s.id, "uModel");
  s.viewProj = loc(s.id, "uViewProj");
  s.normalMat = loc(s.id, "uNormalMat");
  s.features = loc(s.id, "uFeatures");
  s.color = loc(s.id, "uColor");
  s.mainST = loc(s.id, "uMainST");
  s.time = loc(s.id, "uTime");
  s.speed = loc(s.id, "uSpeed");
  s.height = loc(s.id, "uHeight");
  s.baseColor = loc(s.id, "uBaseColor");
  s.baseST = loc(s.id, "uBaseST");
  s.interpolation = loc(s.id, "uInterpolation");
  s.origin = loc(s.id, "uOrigin");
  s.target = loc(s.id, "uTarget");
  s.distance = loc(s.id, "uDistance");
  s.reverse = loc(s.id, "uReverse");
  s.fromLine = loc(s.id, "uFromLine");
  s.hasPaint = loc(s.id, "uHasPaint");
  s.ambient = loc(s.id, "uAmbient");
  s.lightCount = loc(s.id, "uLightCount");
  // The bare name of an array gives the location of its first element, from which BindLights fills
  // the whole array in one call.
  s.lightDir = loc(s.id, "uLightDir");
  s.lightColor = loc(s.id, "uLightColor");
  ProjectorProgram& p = projector_;
  p.model = loc(p.id, "uModel");
  p.viewProj = loc(p.id, "uViewProj");
  p.projector = loc(p.id, "uProjector");
  p.normalMat = loc(p.id, "uNormalMat");
  p.color = loc(p.id, "uColor");
  p.direction = loc(p.id, "uDirection");
  overlay_.screen = loc(overlay_.id, "uScreen");
  overlay_.alphaTex = loc(overlay_.id, "uAlphaTex");

  const std::uint8_t whitePx[4] = {255, 255, 255, 255}, flatPx[4] = {128, 128, 255, 255};
  // One pixel each, used where a material has no texture of its own. White leaves the material's
  // colour unchanged in the shader's product, so no separate untextured program is needed.
  white_ = MakeTexture(1, 1, whitePx);
  flatNormal_ = MakeTexture(1, 1, flatPx);
  // Values of attributes a mesh does not have (generic attribute state is not per array).
  gl::VertexAttrib4f(kNormal, 0, 1, 0, 0);
  gl::VertexAttrib4f(kTangent, 1, 0, 0, 1);
  gl::VertexAttrib4f(kUV, 0, 0, 0, 1);
  // White, so that meshes without vertex colours are not tinted by the multiplication in the
  // surface shader.
  gl::VertexAttrib4f(kColor, 1, 1, 1, 1);
  // The dynamic array's layout is its own state: set once.
  gl::GenVertexArrays(1, &dynVao_);
  gl::GenBuffers(1, &dynVbo_);
  BindVertexArray(dynVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  // Nine floats make 36 bytes a vertex, with the uv at byte 12 and the colour at byte 20.
  // DrawParticles and DrawOverlay must write their vertices in exactly this order.
  const GLsizei stride = kDynamicFloats * sizeof(float);
  gl::EnableVertexAttribArray(kPos);
  gl::VertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl::EnableVertexAttribArray(kUV);
  gl::VertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  gl::EnableVertexAttribArray(kColor);
  gl::VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  // Unbound so that later attribute calls cannot change this layout by accident.
  BindVertexArray(0);
  // Samplers keep their units; blending is always the standard one (alpha only grows, so the
  // picture stays opaque where it was). Only whether it is on changes.
  UseProgram(surface_.id);
  // These are the unit numbers that BindMaterial binds its textures to. A sampler's unit is stored
  // in the program, so setting it once is enough, but the program must be in use at the time.
  gl::Uniform1i(loc(s.id, "uMainTex"), 0);
  gl::Uniform1i(loc(s.id, "uBumpMap"), 1);
  gl::Uniform1i(loc(s.id, "uBaseTex"), 2);
  gl::Uniform1i(loc(s.id, "uPaintTex"), 3);
  UseProgram(projector_.id);
  gl::Uniform1i(loc(p.id, "uMainTex"), 0);
  UseProgram(overlay_.id);
  gl::Uniform1i(loc(overlay_.id, "uTex"), 0);
  UseProgram(0);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  defaultParticles_.SetMainTexture(TexturePatterns::SoftDot(32));
  // The callback captures this and there is a single slot for it, so the destructor has to clear
  // it, and a second backend would take over the notices of the first.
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

// The callback goes first, because members such as defaultParticles_ are destroyed after this body
// and a release notice arriving then would reach a half-destroyed backend.
GlBackend::~GlBackend() {
  detail::Hooks().released = nullptr;
  for (auto& [k, m] : meshes_) m.Free();
  for (auto& [k, t] : textures_) t.Free();
  for (auto& [k, t] : targets_) t.Free();
  // Deleting program 0 is ignored by GL, so programs that failed to build need no check. What the
  // constructor makes after its early return is freed only when ok_ is set.
  gl::DeleteProgram(surface_.id);
  gl::DeleteProgram(projector_.id);
  gl::DeleteProgram(overlay_.id);
  if (!ok_) return;
  gl::DeleteTextures(1, &white_);
  gl::DeleteTextures(1, &flatNormal_);
  gl::DeleteVertexArrays(1, &dynVao_);
  gl::DeleteBuffers(1, &dynVbo_);
}

void GlBackend::SetScreenSize(int width, int height) {
  // At least one pixel each way, so the overlay shader never divides by zero, even for a minimized
  // window.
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

// The pointer does not tell what kind of object is going, so all three maps are tried. The entry
// must not outlive the object, or a new one at the same address would be drawn with the old data.
void GlBackend::Released(const void* r) {
  FreeEntry(meshes_, r);
  // This has to come before the entry is freed, since it needs the GL name stored there.
  if (auto it = textures_.find(r); it != textures_.end())
    for (unsigned& bound : state_.textures)
      if (bound == it->second.id) bound = ~0u;  // the name may be reused by the next texture
  FreeEntry(textures_, r);
  FreeEntry(targets_, r);
  // Deleting the bound vertex array makes GL fall back to 0, and its name may be given out again,
  // so the recorded one can no longer be relied on.
  state_.vao = ~0u;
}

// Returns null for a mesh without vertices, otherwise the entry in meshes_, which is rebuilt only
// when the mesh's version has moved on since the last upload.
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
  // Normals put off until drawn are worked out now; that changes no version.
  const_cast<Mesh&>(mesh).SettleNormals();
  g.version = mesh.version();
  // One buffer: positions, then each optional array that has one entry per vertex.
  struct Part {
    unsigned attr;
    int components;
    const void* data;
    size_t bytes;
  };
  std::vector<Part> parts = {{kPos, 3, mesh.vertices.data(), n * sizeof(Vec3)}};
  // An array whose length differs from the vertex count is left out as if absent, and the shader
  // then reads the constant set in the constructor.
  if (mesh.normals.size() == n) parts.push_back({kNormal, 3, mesh.normals.data(), n * sizeof(Vec3)});
  if (mesh.tangents.size() == n) parts.push_back({kTangent, 4, mesh.tangents.data(), n * sizeof(Vec4)});
  if (mesh.uv.size() == n) parts.push_back({kUV, 2, mesh.uv.data(), n * sizeof(Vec2)});
  if (mesh.colors.size() == n) parts.push_back({kColor, 4, mesh.colors.data(), n * sizeof(Color)});
  size_t total = 0;
  for (auto& p : parts) total += p.bytes;
  GLenum usage = mesh.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  BindVertexArray(g.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // Reserves room for all parts at once. With 100 vertices, normals and uvs that is 1200 + 1200 +
  // 800 = 3200 bytes, the parts starting at 0, 1200 and 2400.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, usage);
  // The vertex array remembers attributes from an earlier upload. A mesh that has since lost its
  // colours, say, would otherwise go on reading them at an offset that now belongs to something
  // else.
  for (unsigned a : {kPos, kNormal, kTangent, kUV, kColor}) gl::DisableVertexAttribArray(a);
  size_t offset = 0;
  for (auto& p : parts) {
    gl::BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(p.bytes), p.data);
    gl::EnableVertexAttribArray(p.attr);
    // A stride of 0 means tightly packed. The call also ties the attribute to the buffer bound at
    // this moment, so g.vbo must still be bound.
    gl::VertexAttribPointer(p.attr, p.components, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset));
    offset += p.bytes;
  }
  // Indices of all sub-meshes; triangles naming a missing vertex are left out.
  std::vector<std::uint32_t> indices;
  g.subs.clear();
  bool dropped = false;
  for (auto& s : mesh.subMeshes) {
    auto first = static_cast<std::uint32_t>(indices.size());
    // Whole triangles only: a list of 7 indices gives two triangles and its last index is ignored.
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      if (s[i] >= n || s[i + 1] >= n || s[i + 2] >= n) {
        dropped = true;
        continue;
      }
      indices.insert(indices.end(), {s[i], s[i + 1], s[i + 2]});
    }
    // Start and count are in indices, not bytes. An empty sub-mesh gets an entry too, which keeps
    // the positions in subs matched to the renderer's materials.
    g.subs.emplace_back(first, static_cast<std::uint32_t>(indices.size()) - first);
  }
  // The flag lives in the GPU entry, so a mesh that is edited every frame warns once instead of at
  // every upload.
  if (dropped && !g.warned) {
    Log::Warning("mesh '" + mesh.name + "' has triangles naming missing vertices; they are not drawn");
    g.warned = true;
  }
  // The index buffer binding is part of the vertex array's state, so g.vao must be bound here;
  // drawing later binds only the vertex array.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), usage);
  return &g;
}

// With null pixels the storage is allocated but left undefined, which is how TargetFor makes its
// colour texture.
unsigned GlBackend::MakeTexture(int w, int h, const std::uint8_t* rgba) {
  unsigned id = 0;
  gl::GenTextures(1, &id);
  BindTexture(0, id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // GL's default minifying filter expects mipmaps, and a texture that has only its first level
  // would count as incomplete and not sample properly.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return id;
}

// Returns the fallback for a null texture. Otherwise the GL name comes back, with the pixels sent
// first if the version has changed; unit is where that upload binds the texture.
unsigned GlBackend::TextureFor(const Texture2D* t, unsigned fallback, int unit) {
  if (!t) return fallback;
  GpuTexture& g = textures_[t];
  if (g.id && g.version == t->version()) return g.id;
  if (!g.id) gl::GenTextures(1, &g.id);
  g.version = t->version();
  BindTexture(unit, g.id);
  // Rows of one-byte pixels need not be multiples of four. A row of 5 would be read as 8 bytes
  // under GL's default alignment, and the picture would come out slanted.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t->format() == TextureFormat::Alpha8) {
    // One channel on the GPU too; sampled as white with that alpha, like the RGBA form.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width(), t->height(), 0, GL_RED, GL_UNSIGNED_BYTE, t->pixels().data());
    for (GLenum c : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
      gl::TexParameteri(GL_TEXTURE_2D, c, GL_ONE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  } else {
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t->pixels().data());
  }
  // Filter and wrap modes are read only during an upload, so a change to them takes effect when
  // the texture's version next changes.
  bool smooth = t->filterMode == FilterMode::Bilinear;
  if (smooth) gl::GenerateMipmap(GL_TEXTURE_2D);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.id;
}

// Built at first use with the size the render texture has then, and kept until it is released.
// Building leaves the new framebuffer bound, so callers bind the one they want afterwards.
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
  // Stored even when the check above failed, so the error is logged once and not on every frame.
  return &(targets_[&rt] = t);
}

void GlBackend::ClearScreen(const Color& c) {
  state_ = {};
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear obeys both the scissor box and the depth mask. The scissor must be off to reach the
  // whole window, and depth writes must be on or the old depths would stay.
  SetScissor(false);
  gl::Viewport(0, 0, screenW_, screenH_);
  SetDepthMask(true);
  gl::ClearColor(c.r, c.g, c.b, c.a);
  gl::ClearDepth(1.0);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// -- Drawing ------------------------------------------------------------------------------------

void GlBackend::SetModel(int modelLoc, int normalLoc, const Mat4& model) {
  SetMat4(modelLoc, model);
  SetNormalMatrix(normalLoc, model);
}

// Camera-wide values of the surface program: set once a camera, or not at all when unchanged.
void GlBackend::BeginSurfacePass(const Mat4& viewProj) {
  // Uniform calls act on the program in use, so this comes before all the uploads.
  UseProgram(surface_.id);
  SetMat4(surface_.viewProj, viewProj);
  float t = static_cast<float>(Time::time());
  // Uniform values stay in the program between passes, so time is sent once a frame however many
  // cameras are drawn.
  if (t != uploadedTime_) gl::Uniform1f(surface_.time, uploadedTime_ = t);
  Color a = RenderSettings::ambientLight();
  if (a != uploadedAmbient_) gl::Uniform3f(surface_.ambient, a.r, a.g, a.b);
  uploadedAmbient_ = a;
  // Materials are compared by address only, so forgetting the last one here lets edits made
  // between passes be uploaded. Edits to a bound material within a run of draws would not be
  // noticed.
  boundMaterial_ = nullptr;
  boundModelOf_ = nullptr;
  // No real selection has more than four bits set, so this value never matches one and the first
  // lit draw uploads its lights.
  boundLights_ = ~0u;
  passLights_.clear();
  if (RenderSystem* sys = system())
    for (Light* l : sys->lights) passLights_.push_back({l->direction(), Vec3(l->color) * l->intensity, l->cullingMask});
}

void GlBackend::BindLights(unsigned layerBit) {
  // Which of the pass's lights reach this layer: the first four that do.
  unsigned set = 0;
  int count = 0;
  // The selection is kept as a 32-bit mask, hence the limit of 32 lights. If lights 0 and 2 of
  // three reach the layer, set becomes binary 101 and count is 2.
  for (size_t i = 0; i < passLights_.size() && i < 32 && count < kMaxLights; ++i)
    if (passLights_[i].cullingMask & layerBit) {
      set |= 1u << i;
      ++count;
    }
  // The light list is fixed for the pass, so an equal mask means equal uniforms, and neighbouring
  // layers lit alike share one upload.
  if (set == boundLights_) return;
  boundLights_ = set;
  float dirs[kMaxLights * 3] = {}, colors[kMaxLights * 3] = {};
  int n = 0;
  for (size_t i = 0; i < passLights_.size() && n < count; ++i)
    if (set & (1u << i)) {
      // The chosen lights are packed to the front, because the shader loops over the first count
      // entries whatever their place in the list.
      std::memcpy(&dirs[n * 3], &passLights_[i].direction, sizeof(Vec3));
      std::memcpy(&colors[n * 3], &passLights_[i].color, sizeof(Vec3));
      ++n;
    }
  gl::Uniform1i(surface_.lightCount, count);
  gl::Uniform3fv(surface_.lightDir, kMaxLights, dirs);
  gl::Uniform3fv(surface_.lightColor, kMaxLights, colors);
}

// The material's uniforms and textures, unless the last draw already used it.
void GlBackend::BindMaterial(const Material& m, unsigned f) {
  // Only values used by the material's features are sent. The others may still hold those of an
  // earlier material, which does no harm because the shader reads them only behind the same
  // feature bits.
  if (&m == boundMaterial_) return;
  boundMaterial_ = &m;
  const Material::Resolved& r = m.resolved();
  const SurfaceProgram& p = surface_;
  gl::Uniform1i(p.features, static_cast<int>(f));
  SetColor(p.color, r.color);
  gl::Uniform4f(p.mainST, r.mainST.x, r.mainST.y, r.mainST.z, r.mainST.w);
  if (f & kScrollUV) gl::Uniform1f(p.speed, r.speed);
  if (f & (kHeightClip | kMix)) gl::Uniform1f(p.height, r.height);
  BindTexture(0, TextureFor(r.mainTex, white_, 0));
  if (f & kBumpMap) BindTexture(1, TextureFor(r.bumpMap, flatNormal_, 1));
  if (f & kMix) {
    SetColor(p.baseColor, r.baseColor);
    gl::Uniform4f(p.baseST, r.baseST.x, r.baseST.y, r.baseST.z, r.baseST.w);
    gl::Uniform1f(p.interpolation, r.interpolation);
    BindTexture(2, TextureFor(r.baseTex, white_, 2));
  }
  if (f & kLineDissolve) {
    Vec4 o = m.GetVector("_Origin"), t = m.GetVector("_Target");
    gl::Uniform3f(p.origin, o.x, o.y, o.z);
    gl::Uniform3f(p.target, t.x, t.y, t.z);
    gl::Uniform1f(p.distance, m.GetFloat("_Distance"));
    gl::Uniform1f(p.reverse, m.GetFloat("_Reverse"));
    gl::Uniform1f(p.fromLine, m.GetFloat("_FromLine"));
    // The mix above writes the same uniform, so with both features on this value would be the one
    // that counts.
    gl::Uniform1f(p.interpolation, m.GetFloat("_Interpolation"));
  }
  // Sent for every material, painted or not, since paint has no feature bit and the flag of the
  // previous material would otherwise remain.
  gl::Uniform1i(p.hasPaint, r.paintTex ? 1 : 0);
  if (r.paintTex) BindTexture(3, TextureFor(r.paintTex, white_, 3));
}

void GlBackend::DrawSurface(const Item& it) {
  unsigned f = it.material->shader()->features();
  BindMaterial(*it.material, f);
  // Sub-meshes of one renderer share its matrix.
  if (it.renderer != boundModelOf_) {
    SetModel(surface_.model, surface_.normalMat, it.model);
    boundModelOf_ = it.renderer;
  }
  if (f & kLit) BindLights(it.layerBit);
  // A surface cut open (at a height or along a line) shows its inside.
  SetCull(!(f & (kHeightClip | kLineDissolve)));
  DrawSubMesh(*it.mesh, it.sub);
}

void GlBackend::DrawSubMesh(const GpuMesh& mesh, int sub) {
  // first counts indices while GL wants a byte offset: a sub-mesh starting at index 6 begins at
  // byte 24.
  auto [first, count] = mesh.subs[static_cast<size_t>(sub)];
  if (count == 0) return;
  BindVertexArray(mesh.vao);
  gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(std::uint32_t)));
  ++drawCalls_;
}

void GlBackend::BindDynamic() {
  BindVertexArray(dynVao_);
  // The array buffer binding is not part of the vertex array, so it has to be set as well for
  // DrawDynamic's upload to reach the right buffer.
  gl::BindBuffer(GL_ARRAY_BUFFER, dynVbo_);
}

void GlBackend::DrawDynamic() {
  // Giving the buffer new storage for each draw lets the driver keep the old contents for draws
  // still under way instead of waiting for them. One quad is 54 floats, which makes 6 vertices.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size() / kDynamicFloats));
}

void GlBackend::DrawParticles(const Item& it, const Camera& camera) {
  ParticleSystem& ps = *it.particles;
  const Material& m = *it.material;
  Vec3 right = camera.transform()->right(), up = camera.transform()->up();
  Vec3 camPos = camera.transform()->position(), fwd = camera.transform()->forward();
  // Far particles first, so overlapping ones blend in order.
  std::vector<std::pair<float, const Particle*>> order;
  // Depth is measured along the view direction, not as the distance to the eye, the same measure
  // by which CollectItems sorts whole items.
  for (const Particle& p : ps.particles()) order.emplace_back(glm::dot(ps.WorldPosition(p) - camPos, fwd), &p);
  std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
  scratch_.clear();
  const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
  for (auto& [d, p] : order) {
    Vec3 centre = ps.WorldPosition(*p);
    // Half the size, because the corners run from -1 to 1. The same corner values, halved and
    // moved by 0.5, become the texture coordinates from 0 to 1.
    float h = p->startSize * 0.5f;
    for (auto& c : corners) {
      Vec3 v = centre + right * (c[0] * h) + up * (c[1] * h);
      scratch_.insert(scratch_.end(), {v.x, v.y, v.z, c[0] * 0.5f + 0.5f, c[1] * 0.5f + 0.5f, p->startColor.r,
                                       p->startColor.g, p->startColor.b, p->startColor.a});
    }
  }
  if (scratch_.empty()) return;
  // The surface program with the particle's own settings: what it leaves set is not a
  // material's, so the next surface sets its own again.
  const SurfaceProgram& pr = surface_;
  // The corners are already in world space, so the model matrix is the identity.
  SetModel(pr.model, pr.normalMat, Mat4(1));
  boundModelOf_ = nullptr;
  boundMaterial_ = nullptr;
  // Features such as clipping, scrolling and mixing are masked out, as their uniforms are not set
  // here and would still be those of the last surface.
  unsigned f = m.shader()->features() & (kLit | kVertexColor);
  gl::Uniform1i(pr.features, static_cast<int>(f));
  SetColor(pr.color, m.resolved().color);
  gl::Uniform4f(pr.mainST, 1, 1, 0, 0);
  gl::Uniform1i(pr.hasPaint, 0);
  // The dynamic array carries no normals, so lit particles are shaded with the constant upward
  // normal set in the constructor.
  if (f & kLit) BindLights(it.layerBit);
  BindTexture(0, TextureFor(m.resolved().mainTex, white_, 0));
  BindDynamic();
  SetCull(false);
  DrawDynamic();
  ++drawCalls_;
}

// Draws the opaque meshes again for each projector, blending its texture over what is already in
// the picture. It relies on opaque_ being complete, so RenderCamera calls it after the last opaque
// item.
void GlBackend::DrawProjectors(const Mat4& viewProj) {
  RenderSystem* sys = system();
  if (!sys || sys->projectors.empty()) return;
  UseProgram(projector_.id);
  SetBlend(true);
  SetDepthMask(false);
  // The surfaces are drawn a second time at the depth they already have, which a strict less-than
  // test would reject. The negative polygon offset pulls them slightly closer, so that rounding
  // does not leave speckles.
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(-1, -1);
  SetMat4(projector_.viewProj, viewProj);
  for (Projector* pj : sys->projectors) {
    if (!pj->material) continue;
    const Material::Resolved& r = pj->material->resolved();
    Mat4 projVP = pj->viewProjectionMatrix();
    SetMat4(projector_.projector, projVP);
    SetColor(projector_.color, r.color);
    Vec3 d = pj->transform()->forward();
    gl::Uniform3f(projector_.direction, d.x, d.y, d.z);
    BindTexture(0, TextureFor(r.mainTex, white_, 0));
    for (const Item* it : opaque_) {
      // Particles in an opaque queue have no mesh and receive nothing. The bounds test is made
      // against the projector's volume, not the camera's.
      if (!it->mesh || (pj->ignoreLayers & it->layerBit) || !MayBeInside(projVP, it->bounds)) continue;
      SetModel(projector_.model, projector_.normalMat, it->model);
      DrawSubMesh(*it->mesh, it->sub);
    }
  }
  // state_ does not track the offset and the depth function, so they are put back by hand; the
  // blended items drawn next expect the plain test.
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::DepthFunc(GL_LESS);
  // Back to the surface program: its model is still what it was, but unit 0 holds a cookie.
  UseProgram(surface_.id);
  boundMaterial_ = nullptr;
}

void GlBackend::CollectItems(const Camera& camera, const Vec3& camPos, const Vec3& fwd) {
  items_.clear();
  RenderSystem* sys = system();
  if (!sys) return;
  for (Renderer* r : sys->renderers) {
    // The mask keeps the shift within 32 bits, so layer 33 would share the bit of layer 1.
    unsigned bit = 1u << (r->gameObject()->layer & 31);
    if (!(camera.cullingMask & bit) || r->destroyRequested()) continue;
    const Mesh* mesh = r->MeshToDraw();
    if (!mesh) continue;
    const GpuMesh* g = Upload(*mesh);
    if (!g) continue;
    const auto& mats = r->sharedMaterials();
    const Mat4& model = r->transform()->localToWorldMatrix();
    // No culling against the view: game code edits vertices without always refreshing the
    // bounds, and a wrongly skipped mesh is worse than a wasted draw. Projectors use the bounds.
    Bounds world = TransformBounds(model, mesh->bounds);
    float depth = glm::dot(world.center - camPos, fwd);
    // Sub-meshes and materials are paired by position, and the shorter list decides: of three
    // sub-meshes with two materials the third is not drawn.
    for (size_t i = 0; i < g->subs.size() && i < mats.size(); ++i) {
      if (!mats[i]) continue;
      items_.push_back(
          {mats[i]->renderQueue(), depth, g, static_cast<int>(i), mats[i].get(), r, model, bit, nullptr, world});
    }
  }
  for (ParticleSystem* ps : sys->particleSystems) {
    unsigned bit = 1u << (ps->gameObject()->layer & 31);
    if (!(camera.cullingMask & bit) || ps->particleCount() == 0) continue;
    const Material* m = ps->material ? ps->material.get() : &defaultParticles_;
    float depth = glm::dot(ps->transform()->position() - camPos, fwd);
    items_.push_back({m->renderQueue(), depth, nullptr, 0, m, nullptr, Mat4(1), bit, ps, {}});
  }
  // Queues in order; opaque front to back, blended back to front; otherwise as collected.
  order_.resize(items_.size());
  // Indices are sorted in place of the items, which saves moving structures that each hold a
  // matrix and bounds.
  for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t ia, std::uint32_t ib) {
    const Item &a = items_[ia], &b = items_[ib];
    if (a.queue != b.queue) return a.queue < b.queue;
    // Both items are in the same queue by this point, so looking at one of them is enough.
    bool blended = a.queue > RenderQueue::LastOpaque;
    if (a.depth != b.depth) return blended ? a.depth > b.depth : a.depth < b.depth;
    // std::sort does not keep equal elements in order by itself. Sub-meshes of one renderer have
    // the same depth, and without this tie-break their order could change from frame to frame.
    return ia < ib;
  });
}

void GlBackend::RenderCamera(Camera& camera) {
  if (!ok_) return;
  drawCalls_ = 0;
  state_ = {};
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
  // At least one pixel each way; a rect of width 0.5 on a target 1280 wide gives 640.
  int vw = std::max(1, static_cast<int>(camera.rect.width * tw)),
      vh = std::max(1, static_cast<int>(camera.rect.height * th));
  gl::Viewport(vx, vy, vw, vh);
  // glClear ignores the viewport, so the scissor box is what confines a camera's clear to its own
  // part of the target.
  SetScissor(true);
  gl::Scissor(vx, vy, vw, vh);
  SetDepthMask(true);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    Color b = camera.backgroundColor;
    gl::ClearColor(b.r, b.g, b.b, b.a);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  }

  Mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  Vec3 camPos = camera.transform()->position(), fwd = camera.transform()->forward();
  // This may upload meshes and bind vertex arrays, which is settled before the drawing state is
  // set up below.
  CollectItems(camera, camPos, fwd);

  SetDepthTest(true);
  gl::DepthFunc(GL_LESS);
  gl::CullFace(GL_BACK);
  // Clockwise faces the viewer: the projection keeps the left-handed screen orientation.
  gl::FrontFace(GL_CW);
  BeginSurfacePass(viewProj);
  // Holds pointers into items_, which stay valid because nothing is added to items_ while the loop
  // runs.
  opaque_.clear();
  bool projected = false;
  for (std::uint32_t i : order_) {
    const Item& it = items_[i];
    bool blended = it.queue > RenderQueue::LastOpaque;
    // Projected textures belong on the opaque surfaces and beneath glass or smoke, so they go in
    // just before the first blended item.
    if (blended && !projected) {
      DrawProjectors(viewProj);
      projected = true;
    }
    SetBlend(blended);
    SetDepthMask(!blended);
    // Particles with an opaque queue are listed as well, and DrawProjectors passes over them.
    if (!blended) opaque_.push_back(&it);
    if (it.particles)
      DrawParticles(it, camera);
    else
      DrawSurface(it);
  }
  // With no blended item in view the loop never reached the projectors.
  if (!projected) DrawProjectors(viewProj);
  BindVertexArray(0);
  SetDepthMask(true);
  SetBlend(false);
  SetScissor(false);
  UseProgram(0);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlBackend::ReadPixels(const RenderTexture* source, const Rect& rect, Texture2D& dest, int destX, int destY) {
  if (dest.format() != TextureFormat::RGBA32) {
    Log::Error("ReadPixels: '" + dest.name + "' is not an RGBA texture");
    return false;
  }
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
  // The ranges stay in source pixels. With a rect at x = -10, 50 wide, and destX = 0, x0 is 0 and
  // x1 at most 40, and the first pixel read lands in column 10 of the destination, where it would
  // have gone without clipping.
  int x0 = std::max({x, 0, x - destX}), y0 = std::max({y, 0, y - destY});
  int x1 = std::min({x + w, sw, x + dest.width() - destX}), y1 = std::min({y + h, sh, y + dest.height() - destY});
  // Nothing is left after clipping, which also covers a rect of zero or negative size; the
  // destination is not touched.
  if (x1 <= x0 || y1 <= y0) return false;
  std::vector<std::uint8_t> buf(static_cast<size_t>(x1 - x0) * (y1 - y0) * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  auto& px = dest.pixels();
  for (int row = y0; row < y1; ++row) {
    // Rows are copied in GL's order, bottom row first, without flipping, and pixels of the
    // destination outside the clipped area keep their values.
    std::uint8_t* out = &px[(static_cast<size_t>(destY + row - y) * dest.width() + (destX + x0 - x)) * 4];
    std::memcpy(out, &buf[static_cast<size_t>(row - y0) * (x1 - x0) * 4], static_cast<size_t>(x1 - x0) * 4);
    if (!source)
      for (int i = 0; i < x1 - x0; ++i) out[i * 4 + 3] = 255;  // the screen has no transparency
  }
  return true;
}

void GlBackend::DrawOverlay(const OverlayList& list) {
  if (!ok_ || list.quads.empty()) return;
  state_ = {};
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, screenW_, screenH_);
  SetDepthTest(false);
  SetCull(false);
  SetBlend(true);
  UseProgram(overlay_.id);
  Vec2 screen(static_cast<float>(screenW_), static_cast<float>(screenH_));
  // The size stays in the program between calls, so it is sent again only after a resize.
  if (screen != overlayScreen_) gl::Uniform2f(overlay_.screen, screen.x, screen.y);
  overlayScreen_ = screen;
  BindDynamic();
  // Quads in order; runs that share texture, mode and clip go in one draw.
  const auto& q = list.quads;
  // The clip rectangles matter only when clipping is on, so two unclipped quads can share a draw
  // whatever their rectangles hold.
  auto same = [](const OverlayQuad& a, const OverlayQuad& b) {
    return a.texture == b.texture && a.alphaTexture == b.alphaTexture && a.clip == b.clip &&
           (!a.clip || (a.clipRect.x == b.clipRect.x && a.clipRect.y == b.clipRect.y &&
                        a.clipRect.width == b.clipRect.width && a.clipRect.height == b.clipRect.height));
  };
  for (size_t start = 0; start < q.size();) {
    // Only neighbours are joined, since later quads must cover earlier ones: textures A, A, B, A
    // take three draws, not two.
    size_t end = start + 1;
    while (end < q.size() && same(q[start], q[end])) ++end;
    scratch_.clear();
    for (size_t i = start; i < end; ++i) {
      const OverlayQuad& o = q[i];
      // The corners go around the quad, which is split along the diagonal from corner 0 to corner
      // 2.
      for (int k : {0, 1, 2, 0, 2, 3})
        scratch_.insert(scratch_.end(), {o.corners[k].x, o.corners[k].y, 0, o.uvs[k].x, o.uvs[k].y, o.color.r,
                                         o.color.g, o.color.b, o.color.a});
    }
    const OverlayQuad& head = q[start];
    // Set for every run, so an unclipped run after a clipped one switches the test off again.
    SetScissor(head.clip);
    if (head.clip)
      gl::Scissor(static_cast<int>(head.clipRect.x), static_cast<int>(head.clipRect.y),
                  std::max(0, static_cast<int>(head.clipRect.width)),
                  std::max(0, static_cast<int>(head.clipRect.height)));
    int alphaTex = head.alphaTexture ? 1 : 0;
    if (alphaTex != overlayAlphaTex_) gl::Uniform1i(overlay_.alphaTex, overlayAlphaTex_ = alphaTex);
    BindTexture(0, TextureFor(head.texture, white_, 0));
    DrawDynamic();
    start = end;
  }
  SetScissor(false);
  SetBlend(false);
  BindVertexArray(0);
  UseProgram(0);
}

}  // namespace engine
